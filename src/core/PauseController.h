/*
 * Exposes the four pause actions both as public methods and by name through Reflect, with an event
 * on either side of a pause for other code to join.
 */
#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/CallbackList.h"
#include "platform/object/Component.h"
#include "platform/ui/Button.h"

/// The pause screen: stops and restarts time, retries the level, quits.
class PauseController : public engine::Component {
public:
    // Raised at the start of Pause, before time stops.
    engine::CallbackList OnPause;
    engine::CallbackList OnResume;

    void Pause();
    void Resume();
    void Retry();
    void Exit();

    static void Reflect(engine::TypeBuilder<PauseController>& type);

protected:
    void Start() override;

private:
    // Any of these references may be unset: Start skips a missing button, and Pause and Resume
    // skip a missing screen.
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::Button> resumeBtn;
    engine::Ref<engine::Button> retryBtn;
    engine::Ref<engine::Button> exitBtn;
    engine::Ref<engine::Transform> pauseScreen;
};

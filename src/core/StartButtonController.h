#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/ui/Button.h"

/// The start button: its click raises the game start and hides the button.
class StartButtonController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StartButtonController>& type) {
        type.Field("startBtn", &StartButtonController::startBtn);
    }

protected:
    void Start() override;

private:
    void StartGame();

    engine::Ref<engine::Button> startBtn;
};

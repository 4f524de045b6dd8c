#pragma once

#include <functional>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"

/// A button click listener that can be switched off and on again. Buttons keep their code listeners for good,
/// so each button gets one listener, which runs the action only while this listens to that button and its
/// owner is alive. Held by the owning component.
class ButtonClickListener {
  public:
    /// Listens to `button` (stops listening when it is null), running `onClick` for each click.
    void Listen(engine::Button* button, const engine::Object& owner, std::function<void()> onClick);
    void Stop() { listening_ = false; }

  private:
    engine::Ref<engine::Button> listenedButton_;
    std::function<void()> onClick_;
    bool listening_ = false;
};

#include "ui/ButtonClickListener.h"

void ButtonClickListener::Listen(engine::Button* button, const engine::Object& owner,
                                 std::function<void()> onClick) {
    listening_ = button != nullptr;
    onClick_ = std::move(onClick);
    if (button == nullptr || listenedButton_ == button) return;
    listenedButton_ = button;
    button->onClick.AddListener(
        [this, alive = engine::Ref<const engine::Object>(owner), clicked = listenedButton_] {
            // The owner is tested first: once it is gone, this listener is gone with it.
            if (alive && listening_ && listenedButton_ == clicked) onClick_();
        });
}

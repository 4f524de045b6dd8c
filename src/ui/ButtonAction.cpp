#include "ui/ButtonAction.h"

void ButtonAction::OnValidate() {
    if (!button) button = GetComponent<engine::Button>();
}

void ButtonAction::OnEnable() {
    engine::Button* target = button.Get();
    if (target == nullptr) return;
    listening_ = true;
    if (listenedButton_ == target) return;
    listenedButton_ = target;
    target->onClick.AddListener([self = engine::Ref<ButtonAction>(this), clicked = button] {
        ButtonAction* action = self.Get();
        if (action != nullptr && action->listening_ && action->listenedButton_ == clicked) action->Execute();
    });
}

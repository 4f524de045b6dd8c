#include "ui/TabButtonController.h"

void TabButtonController::SetIsOn(bool isOn) {
    if (engine::Toggle* target = toggle.Get(); target != nullptr && target->isOn != isOn) target->SetIsOn(isOn);
}

void TabButtonController::Awake() {
    engine::Toggle* target = toggle.Get();
    if (target == nullptr) return;
    // Authored events keep their listeners for good, so the listener checks that both ends are still there.
    target->onValueChanged.AddListener([self = engine::Ref<TabButtonController>(this), target = toggle] {
        TabButtonController* button = self.Get();
        if (button != nullptr && target && target->isOn) button->OnSelect.Raise(button, {});
    });
}

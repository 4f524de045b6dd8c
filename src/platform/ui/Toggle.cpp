/*
 * Keeps a switch's value and its graphic in step: both setters store and refresh, and SetIsOn
 * raises the event afterwards, so listeners see the finished state.
 */
#include "platform/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    Refresh();
}

void Toggle::OnPointerClick() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Refresh() {
    Selectable::Refresh();
    // Refresh runs at each layout step, so the graphic is touched only on a difference.
    if (Graphic* shown = graphic.Get(); shown != nullptr && shown->IsEnabled() != isOn)
        shown->SetEnabled(isOn);
}

}  // namespace engine

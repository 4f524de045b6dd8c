/*
 * Passes a click on to onClick only while the button is both enabled and interactable.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::OnPointerClick() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace engine

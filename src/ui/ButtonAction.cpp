/*
 * Passes clicks to Execute; enabling without a button leaves it not listening.
 */
#include "ui/ButtonAction.h"

void ButtonAction::OnValidate() {
    if (!button) button = GetComponent<engine::Button>();
}

void ButtonAction::OnEnable() {
    click_.Listen(button.Get(), *this, [this] { Execute(); });
}

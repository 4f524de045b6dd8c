/*
 * Tracks whether a control is pressed and shows its state as a tint on the target graphic. Pointer
 * events change the flag and refresh the tint at once.
 */
#include "platform/ui/Selectable.h"

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(GetSceneObject());
}

void Selectable::OnPointerDown(glm::vec2) {
    pressed_ = true;
    Refresh();
}

void Selectable::OnPointerUp() {
    pressed_ = false;
    Refresh();
}

void Selectable::Refresh() {
    Graphic* target = targetGraphic.Get();
    if (target == nullptr) return;
    // Disabled wins over pressed, so a control that is locked while held shows the disabled tint.
    target->SetTint(!IsInteractable() ? colors.disabledColor
                    : pressed_        ? colors.pressedColor
                                      : colors.normalColor);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UiSystem::Of(GetWorld()).Register(*this);
    Refresh();
}

void Selectable::OnDisable() {
    // Cleared here so that a control disabled in mid-press does not come back pressed, as OnEnable
    // keeps the flag.
    pressed_ = false;
    if (Graphic* target = targetGraphic.Get()) target->SetTint(colors.normalColor);
    if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace engine

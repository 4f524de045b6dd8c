/*
 * Watches a rectangle's size for UI components. Enabling records the current size before
 * registering, so the hook reports later changes and not the size found at the start.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/object/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void UIBehaviour::OnEnable() {
    lastSize_ = CurrentSize();
    UiSystem::Of(GetWorld()).Register(*this);
}

void UIBehaviour::OnDisable() {
    if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
}

void UIBehaviour::CheckDimensions() {
    const glm::vec2 size = CurrentSize();
    if (size == lastSize_) return;
    // Stored before the hook runs, so a nested check does not report the same size again.
    lastSize_ = size;
    OnRectTransformDimensionsChange();
}

glm::vec2 UIBehaviour::CurrentSize() {
    if (!rect_) rect_ = GetComponent<RectTransform>();
    const RectTransform* rect = rect_.Get();
    return rect != nullptr ? rect->Size() : glm::vec2(0, 0);
}

void LayoutSelfController::Awake() {
    RectTransform::RefreshPartsOf(*this);
}

}  // namespace engine

/*
 * Sizes a rectangle to its preferred width or height during the layout passes. Both passes call
 * HandleSelfFittingAlongAxis, which acts only on the box's own axis, claims that size in the
 * tracker and then sets it. Enabling, disabling and a change of dimensions each queue a rebuild,
 * which is what brings the passes round again.
 */
#include "ui/LayoutBox.h"

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

void LayoutBox::CalculateLayoutInputHorizontal() {
    // Only the horizontal pass clears; clearing in the vertical one too would release the width a
    // horizontal box has just claimed.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(engine::Index(engine::RectAxis::Horizontal));
}

void LayoutBox::CalculateLayoutInputVertical() {
    HandleSelfFittingAlongAxis(engine::Index(engine::RectAxis::Vertical));
}

void LayoutBox::HandleSelfFittingAlongAxis(int axis) {
    engine::RectTransform* rect = rectTransform();
    if (axis != engine::Index(axis_) || rect == nullptr) return;
    const bool horizontal = axis_ == engine::RectAxis::Horizontal;
    m_Tracker.Add(*this, *rect,
                  horizontal ? engine::DrivenTransformProperties::SizeDeltaX
                             : engine::DrivenTransformProperties::SizeDeltaY);
    const float preferred = horizontal ? engine::LayoutUtility::GetPreferredWidth(*rect)
                                       : engine::LayoutUtility::GetPreferredHeight(*rect);
    rect->SetSizeWithCurrentAnchors(axis_, preferred);
}

void LayoutBox::SetDirty() {
    if (!IsActiveAndEnabled()) return;
    if (engine::RectTransform* rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutBox::OnEnable() {
    LayoutSelfController::OnEnable();
    SetDirty();
}

void LayoutBox::OnDisable() {
    m_Tracker.Clear();
    // Marked directly, since the active check in SetDirty could swallow the request while the box
    // is being disabled.
    if (engine::RectTransform* rect = rectTransform()) engine::LayoutRebuilder::MarkLayoutForRebuild(*rect);
    LayoutSelfController::OnDisable();
}

engine::RectTransform* LayoutBox::rectTransform() {
    if (!m_Rect) m_Rect = GetComponent<engine::RectTransform>();
    return m_Rect.Get();
}

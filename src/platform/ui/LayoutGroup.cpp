/*
 * Gives layout groups their common ground: registration with the UI system, queueing of rebuilds,
 * and the arithmetic that turns padding and alignment into child positions. Enabling or disabling
 * a group queues the layout it belongs to. Results are written straight into the child's anchors,
 * sizeDelta and anchoredPosition.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/object/World.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UiSystem.h"

namespace engine {

bool LayoutGroup::TakeChildCountChange() {
    const size_t count = GetTransform().ChildCount();
    if (count == watchedChildCount_) return false;
    watchedChildCount_ = count;
    return true;
}

void LayoutGroup::Awake() {
    RectTransform::RefreshPartsOf(*this);
}

void LayoutGroup::OnEnable() {
    // Children already present are the baseline, so TakeChildCountChange reports only later
    // changes.
    watchedChildCount_ = GetTransform().ChildCount();
    UiSystem::Of(GetWorld()).Register(*this);
    if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->Unregister(*this);
    if (RectTransform* rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

size_t LayoutGroup::CountChildren() const {
    size_t count = 0;
    ForEachChild([&](const RectTransform&, size_t) { ++count; });
    return count;
}

float LayoutGroup::OwnSize(RectAxis axis) const {
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr ? rect->Size()[Index(axis)] : 0;
}

float LayoutGroup::PaddingStart(RectAxis axis) const {
    return static_cast<float>(axis == RectAxis::Horizontal ? padding.left : padding.top);
}

float LayoutGroup::PaddingTotal(RectAxis axis) const {
    return static_cast<float>(axis == RectAxis::Horizontal ? padding.left + padding.right
                                                           : padding.top + padding.bottom);
}

float LayoutGroup::AlignmentOn(RectAxis axis) const {
    // AnchorY counts up from the bottom while layout runs down from the top, hence the flip.
    return axis == RectAxis::Horizontal ? AnchorX(childAlignment) : 1 - AnchorY(childAlignment);
}

float LayoutGroup::StartOffset(RectAxis axis, float requiredSpace) const {
    // With size 200, padding 10 on both sides and 100 required, the surplus is 80, and an
    // alignment of 0.5 starts the block at 10 + 40 = 50. A negative surplus at 0.5 overflows both
    // ends equally.
    const float surplus = OwnSize(axis) - (requiredSpace + PaddingTotal(axis));
    return PaddingStart(axis) + surplus * AlignmentOn(axis);
}

// Anchors go to the parent's top-left corner, so x grows right from the left edge and y grows down from the
// top.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float position, float size) {
    const int i = Index(axis);
    const float corner = axis == RectAxis::Horizontal ? 0.0f : 1.0f;
    child.anchorMin[i] = corner;
    child.anchorMax[i] = corner;
    child.sizeDelta[i] = size;
    // For position 10, size 40 and pivot 0.5 this gives 30 horizontally and -30 vertically.
    child.anchoredPosition[i] = axis == RectAxis::Horizontal ? position + size * child.pivot[i]
                                                             : -position - size * (1 - child.pivot[i]);
}

}  // namespace engine

/*
 * Lines children up along the main axis and fits each one to the group across it. LayoutSizesAlong
 * sums the children's sizes on the main axis and takes the largest on the other. PlaceAlong shares
 * out the room from those same totals, so both must keep reading children through ChildSizes. Each
 * placement ends in PlaceInCell, which either resizes the child to its cell or keeps its size and
 * aligns it there.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace engine {
namespace {

// Below the minimum gives the minimum even when the maximum is smaller.
float ClampToRange(float value, float min, float max) {
    // std::clamp would not do, as its behaviour is undefined when the maximum is below the
    // minimum.
    return value < min ? min : std::min(value, max);
}

}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::LayoutSizesAlong(RectAxis axis) const {
    const float pad = PaddingTotal(axis);
    const bool along = IsMainAxis(axis);
    LayoutSizes total{pad, pad, 0};
    size_t count = 0;
    ForEachChild([&](const RectTransform& child, size_t) {
        const LayoutSizes sizes = ChildSizes(child, axis);
        if (along) {
            total = {total.min + sizes.min, total.preferred + sizes.preferred,
                     total.flexible + sizes.flexible};
        } else {
            total = {std::max(total.min, sizes.min + pad), std::max(total.preferred, sizes.preferred + pad),
                     std::max(total.flexible, sizes.flexible)};
        }
        ++count;
    });
    // Three children have two gaps. The test also keeps the unsigned count - 1 from wrapping round
    // in an empty group.
    if (along && count > 1) {
        const float gaps = spacing * static_cast<float>(count - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    // Keeps preferred from falling below the minimum, so the difference PlaceAlong divides by
    // cannot be negative.
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlong(RectAxis axis) {
    IsMainAxis(axis) ? PlaceAlong(axis) : PlaceAcross(axis);
}

bool HorizontalOrVerticalLayoutGroup::ControlsSize(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, RectAxis axis) const {
    LayoutSizes sizes;
    if (ControlsSize(axis)) {
        sizes = LayoutUtility::GetSizes(child, axis);
    } else {
        sizes.min = sizes.preferred = child.sizeDelta[Index(axis)];
    }
    const bool forceExpand = axis == RectAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    // Gives the child a share of at least 1 and leaves a larger one alone.
    if (forceExpand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::PlaceAcross(RectAxis axis) {
    const float size = OwnSize(axis);
    const float inner = size - PaddingTotal(axis);
    ForEachChild([&](RectTransform& child, size_t) {
        const LayoutSizes sizes = ChildSizes(child, axis);
        // In a group of 200 with 20 of padding, a child with minimum 50 and preferred 80 gets 80,
        // or the full inner 180 when it is flexible.
        const float cell = ClampToRange(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
        PlaceInCell(child, axis, StartOffset(axis, cell), cell);
    });
}

// Room beyond the preferred sizes goes to the flexible children, or to the alignment when none is flexible;
// room short of them shrinks every child from its preferred toward its minimum size by the same fraction.
void HorizontalOrVerticalLayoutGroup::PlaceAlong(RectAxis axis) {
    const float size = OwnSize(axis);
    const LayoutSizes total = LayoutSizesAlong(axis);
    float position = PaddingStart(axis);
    float flexibleUnit = 0;
    // With size 300, preferred 200 and flexible shares of 1 and 3, each share is worth 25, so the
    // children grow by 25 and 75.
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0)
            position = StartOffset(axis, total.preferred - PaddingTotal(axis));
        else
            flexibleUnit = surplus / total.flexible;
    }
    // Despite the name, 1 means full preferred size and 0 the minimum: totals of 100 and 200 in a
    // size of 150 give 0.5. Equal totals are set apart to avoid dividing by zero.
    const float shrink = total.min != total.preferred
                             ? std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f)
                             : 0;
    ForEachChild([&](RectTransform& child, size_t) {
        const LayoutSizes sizes = ChildSizes(child, axis);
        const float cell = sizes.min + (sizes.preferred - sizes.min) * shrink + sizes.flexible * flexibleUnit;
        PlaceInCell(child, axis, position, cell);
        position += cell + spacing;
    });
}

void HorizontalOrVerticalLayoutGroup::PlaceInCell(RectTransform& child, RectAxis axis, float position,
                                                  float cellSize) const {
    if (ControlsSize(axis)) {
        SetChildAlongAxis(child, axis, position, cellSize);
        return;
    }
    const float own = child.sizeDelta[Index(axis)];
    // The spare room is split by the alignment: a child of 40 in a cell of 100 starts 30 in when
    // the alignment is 0.5.
    SetChildAlongAxis(child, axis, position + (cellSize - own) * AlignmentOn(axis), own);
}

}  // namespace engine

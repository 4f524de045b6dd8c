/*
 * Puts an element's own layout numbers over the sizes measured from its other parts, and has its
 * RectTransform look those parts up again on creation.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/ui/RectTransform.h"

namespace engine {

LayoutSizes LayoutElement::Override(RectAxis axis, LayoutSizes sizes) const {
    const bool horizontal = axis == RectAxis::Horizontal;
    const float min = horizontal ? minWidth : minHeight;
    const float preferred = horizontal ? preferredWidth : preferredHeight;
    const float flexible = horizontal ? flexibleWidth : flexibleHeight;
    // Zero counts as set: a flexibleWidth of 0 cancels a measured share.
    if (min >= 0) sizes.min = min;
    if (preferred >= 0) sizes.preferred = preferred;
    if (flexible >= 0) sizes.flexible = flexible;
    return sizes;
}

void LayoutElement::Awake() {
    RectTransform::RefreshPartsOf(*this);
}

}  // namespace engine

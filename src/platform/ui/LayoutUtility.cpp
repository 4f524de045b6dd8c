/*
 * Merges what an element's parts ask for into one set of sizes, and decides whether a group places
 * the element at all. Disabled parts are passed over in both answers.
 */
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/object/SceneObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Each field is compared by itself, so the result can mix the minimum of one with the preferred
// size of the other.
LayoutSizes Larger(LayoutSizes a, LayoutSizes b) {
    return {std::max(a.min, b.min), std::max(a.preferred, b.preferred), std::max(a.flexible, b.flexible)};
}

}  // namespace

LayoutSizes LayoutUtility::GetSizes(const RectTransform& rect, RectAxis axis) {
    LayoutSizes sizes;
    if (const Graphic* graphic = rect.GetGraphic(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
        sizes = Larger(sizes, graphic->LayoutSizesAlong(axis));
    }
    if (const LayoutGroup* group = rect.GetLayoutGroup(); group != nullptr && group->IsActiveAndEnabled()) {
        sizes = Larger(sizes, group->LayoutSizesAlong(axis));
    }
    if (const LayoutElement* element = rect.GetLayoutElement();
        element != nullptr && element->IsActiveAndEnabled()) {
        // This comes after the merge because an override may lower a size as well as raise it.
        sizes = element->Override(axis, sizes);
    }
    // If the parts prefer 120 and the element sets only a minimum of 150, the preferred size
    // becomes 150.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

bool LayoutUtility::TakesPart(const RectTransform& rect) {
    if (!rect.GetSceneObject().ActiveInHierarchy()) return false;
    const LayoutElement* element = rect.GetLayoutElement();
    return element == nullptr || !element->IsActiveAndEnabled() || !element->ignoreLayout;
}

}  // namespace engine

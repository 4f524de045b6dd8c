/*
 * Combines opacity and raycast blocking from the canvas down, but settles interactability the
 * other way, climbing from an object to the root.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/object/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void CanvasGroup::SetVisible(bool visible) {
    alpha = visible ? 1.0f : 0.0f;
    interactable = visible;
    blocksRaycasts = visible;
}

GroupEffect CanvasGroup::Combine(GroupEffect above) const {
    // Going back to the defaults cuts off the outer groups: alpha 0.5 under 0.5 gives 0.25, but
    // 0.5 with this set.
    if (ignoreParentGroups) above = {};
    return {above.alpha * alpha, above.blocksRaycasts && blocksRaycasts};
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        const auto* group = at->GetSceneObject().GetComponent<CanvasGroup>();
        if (group == nullptr || !group->IsActiveAndEnabled()) continue;
        if (!group->interactable) return false;
        // Tested after interactable, so this group can still refuse before the climb ends.
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

void CanvasGroup::Awake() {
    RectTransform::RefreshPartsOf(*this);
}

}  // namespace engine

/*
 * Finds which layout a change affects and carries out the rebuild. Marking climbs through parents
 * with active groups and queues the last one reached with the UI system. The rebuild itself walks
 * down from a rectangle once per axis, handling each parent before its children.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

LayoutGroup* ActiveGroup(const RectTransform& rect) {
    LayoutGroup* group = rect.GetLayoutGroup();
    return group != nullptr && group->IsActiveAndEnabled() ? group : nullptr;
}

void FitSelf(const RectTransform& rect, RectAxis axis) {
    LayoutSelfController* fitter = rect.GetLayoutSelfController();
    if (fitter == nullptr || !fitter->IsActiveAndEnabled()) return;
    if (axis == RectAxis::Horizontal) {
        fitter->CalculateLayoutInputHorizontal();
    } else {
        fitter->CalculateLayoutInputVertical();
    }
}

// Parents go first because a group sets the sizes that the groups below it then divide. The self
// controller runs ahead of the group on the same object, so the group works with any size it has
// set. An inactive object ends the walk for its whole subtree.
void ApplyAlong(RectTransform& rect, RectAxis axis) {
    if (!rect.GetSceneObject().ActiveInHierarchy()) return;
    FitSelf(rect, axis);
    if (LayoutGroup* group = ActiveGroup(rect)) group->SetLayoutAlong(axis);
    for (Transform* child : rect.GetTransform().Children()) {
        if (auto* childRect = child->GetSceneObject().GetComponent<RectTransform>())
            ApplyAlong(*childRect, axis);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (rect.GetWorld().IsShuttingDown()) return;
    RectTransform* root = &rect;
    // The first parent without an active group ends the climb, even if groups exist higher up. An
    // element in group B inside group A queues A.
    for (RectTransform* parent = root->ParentRect(); parent != nullptr && ActiveGroup(*parent) != nullptr;
         parent = parent->ParentRect()) {
        root = parent;
    }
    UiSystem::Of(rect.GetWorld()).QueueLayout(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    ApplyAlong(rect, RectAxis::Horizontal);
    ApplyAlong(rect, RectAxis::Vertical);
}

void LayoutRebuilder::MarkParentLayout(RectTransform& rect) {
    if (rect.GetWorld().IsShuttingDown()) return;
    RectTransform* parent = rect.ParentRect();
    if (parent != nullptr && ActiveGroup(*parent) != nullptr) MarkLayoutForRebuild(*parent);
}

}  // namespace engine

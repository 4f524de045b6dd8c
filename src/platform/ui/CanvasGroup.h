#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

namespace engine {

/// What the canvas groups above an element do to it, combined from the canvas down.
struct GroupEffect {
    float alpha = 1;
    bool blocksRaycasts = true;
};

/// Fades, locks or lets clicks through a whole subtree at once.
class CanvasGroup : public Component {
  public:
    /// Multiplies the opacity of every graphic below, and of the groups below.
    float alpha = 1;
    /// Off, no selectable below reacts (they show their disabled look).
    bool interactable = true;
    /// Off, hit tests pass through every element below to whatever lies under them.
    bool blocksRaycasts = true;
    /// On, the groups above this one have no effect on it or below it.
    bool ignoreParentGroups = false;

    /// Shown: alpha 1, interactable and blocking raycasts; hidden: alpha 0 and none of them.
    void SetVisible(bool visible);
    GroupEffect Combine(GroupEffect above) const;
    /// Whether every enabled group on `object` or above it lets its selectables react.
    static bool AllowsInteraction(const SceneObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& type) {
        type.Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
            .Method("SetVisible", &CanvasGroup::SetVisible);
    }

  protected:
    void Awake() override;
};

}  // namespace engine

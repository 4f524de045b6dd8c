#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "resources/ResourceController.h"
#include "resources/StackController.h"

/// A stack of resource items held under a container. The plain stack has no layout: its items stay where they
/// were parented. Layouts re-apply every physics step, so they follow items and a container that move.
class ResourceStackController : public StackController<ResourceController> {
  public:
    int Size() const override { return size; }
    /// Sets the capacity; the items already held stay.
    virtual void SetSize(int newSize) { size = newSize; }
    /// Where the next item arrives.
    virtual engine::Transform* GetNextPositionTransform() { return stackContainer.Get(); }

    engine::Transform* StackContainer() const { return stackContainer.Get(); }
    void SetStackContainer(engine::Transform* container) { stackContainer = container; }

    static void Reflect(engine::TypeBuilder<ResourceStackController>& type) {
        type.Field("size", &ResourceStackController::size)
            .Field("stackContainer", &ResourceStackController::stackContainer);
    }

  protected:
    void Awake() override;
    void FixedUpdate() override { UpdateStack(); }
    void OnAddItem(ResourceController* item) override;
    void OnRemoveItem(ResourceController* item) override;

    /// Calls `place(item, index)` for every live item from the bottom up, `index` counting live items only,
    /// so a destroyed item leaves no gap.
    template <class Place>
    void ForEachLiveItem(Place place) const {
        int index = 0;
        for (const auto& entry : items) {
            if (ResourceController* item = entry.Get()) place(*item, index++);
        }
    }

    int size = -1;
    /// The parent of the items and the origin of the layouts.
    engine::Ref<engine::Transform> stackContainer;
};

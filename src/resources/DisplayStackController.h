#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "resources/ResourceController.h"
#include "resources/StackController.h"

/// A stack that shows its items in authored slots. An arriving item first reserves a slot
/// (GetNextPositionTransform), then snaps into it when pushed; leaving frees the slot.
class DisplayStackController : public BaseStackController<ResourceController> {
  public:
    /// The display slots in order.
    std::vector<engine::Ref<engine::Transform>> positions;

    int Size() const override { return static_cast<int>(positions.size()); }

    /// Reserves the first free slot for `resource` and returns it; null when every slot is reserved.
    engine::Transform* GetNextPositionTransform(ResourceController* resource);

    static void Reflect(engine::TypeBuilder<DisplayStackController>& type) {
        type.Field("positions", &DisplayStackController::positions);
    }

  protected:
    void Awake() override;
    /// Snaps the item into the slot it reserved. An item that reserved none takes the first free slot, so
    /// items may also leave from the middle of the display without two sharing a slot.
    void OnAddItem(ResourceController* item) override;
    void OnRemoveItem(ResourceController* item) override;

  private:
    /// The first free slot; the number of slots when none is free.
    size_t GetAvailablePositionIndex() const;
    /// The slot `item` reserved; the number of slots when it holds none.
    size_t SlotOf(const ResourceController* item) const;

    /// One entry per slot: the item that reserved it, or empty (unset or destroyed) while the slot is free.
    std::vector<engine::Ref<ResourceController>> available;
};

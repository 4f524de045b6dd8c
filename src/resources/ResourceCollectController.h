#pragma once

#include "resources/CollectController.h"

/// Collects resource items handed to it directly.
class ResourceCollectController : public CollectController<ResourceController> {
  public:
    bool CanCollect() override { return HasCapacity(); }
    bool CanCollect(ResourceController* resource) override {
        return resource != nullptr && CanCollect() && resource->IsResourceType(resourceType.Get());
    }
    /// Tests the capacity only: callers that filter by kind ask CanCollect(resource) first. In the Generate
    /// mode the item is removed, its value living on in the generated items.
    bool TryCollect(ResourceController* resource) override;

    static void Reflect(engine::TypeBuilder<ResourceCollectController>& type) {
        type.Base<CollectController<ResourceController>>();
    }
};

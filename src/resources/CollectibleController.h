#pragma once

#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"
#include "resources/CollectEventArgs.h"
#include "resources/ResourceController.h"

namespace engine {
class Transform;
}

/// A scene object lying around (a dropped coin, a loose brick) that a collector picks up when it comes near.
/// It carries a resource item and refuses to be picked up for `collectDelay` seconds after it was made.
class CollectibleController : public engine::Component {
  public:
    /// The item the collectible carries, usually a child of it.
    engine::Ref<ResourceController> resource;
    /// Seconds after its creation during which it cannot be picked up.
    float collectDelay = 1;

    engine::GuardedEvent<CollectEventArgs> OnCollect;

    /// Its pickup delay has run out. Answered from the clock, so the first physics step at or after the end
    /// of the delay already sees it.
    bool Collectable() const;
    bool Collected() const { return collected; }

    /// Marks the collectible collected and raises OnCollect, once; `target` is not used. Whether it is
    /// collectable yet is for the sensor to ask.
    virtual void Collect(engine::Transform* target);

    /// Collects every enabled collectible, then takes them off the list. Handlers may destroy or disable
    /// collectibles meanwhile: the pass walks a copy and skips the ones that are gone.
    static void CollectAll(engine::Transform* target);
    /// The enabled collectibles, in the order they were enabled.
    static std::vector<CollectibleController*> GetAllCollectibles();

    static void Reflect(engine::TypeBuilder<CollectibleController>& type) {
        type.Field("resource", &CollectibleController::resource)
            .Field("collectDelay", &CollectibleController::collectDelay);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool collected = false;

  private:
    /// The scaled time from which it may be picked up. The delay counts from creation rather than from the
    /// first frame: a collectible made during a frame meets a physics step before its first frame.
    double collectableFrom = 0;

    /// Every enabled collectible, of every world; held by handle so a collectible of a world that is gone
    /// reads as null.
    inline static std::vector<engine::Ref<CollectibleController>> collectibles;
};

#pragma once

#include <array>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Layers.h"
#include "platform/object/Ref.h"
#include "resources/CollectEventArgs.h"
#include "resources/CollectibleController.h"

namespace engine {
class Collider;
}

/// The collector's sensor: every physics step it looks for collectibles within `radius` on the layers of
/// `layerMask` and announces each that may be picked up; collecting through it reports the pickup again.
class CollectibleTriggerController : public engine::Component {
  public:
    /// At most this many colliders are seen per physics step; the rest wait for a later step.
    static constexpr int kBufferSize = 10;

    /// A collectible that may be picked up is within reach; sender = the sensor.
    engine::GuardedEvent<CollectEventArgs> OnCollectIntent;
    /// A collectible was collected through this sensor; sender = the sensor.
    engine::GuardedEvent<CollectEventArgs> OnCollect;

    /// Collects `collectible` and re-raises its OnCollect as this sensor's; nothing when it is collected
    /// already.
    virtual void Collect(CollectibleController* collectible);

    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    engine::LayerMask GetLayerMask() const { return layerMask; }
    void SetLayerMask(engine::LayerMask mask) { layerMask = mask; }

    static void Reflect(engine::TypeBuilder<CollectibleTriggerController>& type) {
        type.Field("radius", &CollectibleTriggerController::radius)
            .Field("layerMask", &CollectibleTriggerController::layerMask);
    }

  protected:
    void FixedUpdate() override;

    /// The collectible found last.
    engine::Ref<CollectibleController> collectible;
    std::array<engine::Collider*, kBufferSize> results{};
    /// How many slots of `results` the last query filled.
    int numResults = 0;

  private:
    float radius = 1;
    engine::LayerMask layerMask = engine::Layers::kEverything;
};

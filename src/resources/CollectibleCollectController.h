#pragma once

#include "platform/object/GuardedEvent.h"
#include "resources/CollectController.h"
#include "resources/CollectibleController.h"
#include "resources/CollectibleTriggerController.h"

/// Collects the collectibles its sensor announces: it accepts those it can take, has the sensor collect them,
/// treats their resource items by its mode and removes the collectibles.
class CollectibleCollectController : public CollectController<CollectibleController> {
  public:
    /// The sensor it listens to while it is enabled.
    engine::Ref<CollectibleTriggerController> trigger;

    bool CanCollect() override { return HasCapacity(); }
    bool CanCollect(CollectibleController* collectible) override;
    /// Treats the collectible's resource item and removes the collectible at the end of the frame.
    bool TryCollect(CollectibleController* collectible) override;

    static void Reflect(engine::TypeBuilder<CollectibleCollectController>& type) {
        type.Base<CollectController<CollectibleController>>().Field("trigger",
                                                                    &CollectibleCollectController::trigger);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnCollectIntent(const CollectEventArgs& args);
    void OnCollect(const CollectEventArgs& args);

    /// The sensor subscribed to, kept so that the subscriptions are dropped from the same one.
    engine::Ref<CollectibleTriggerController> subscribed_;
    engine::GuardedEvent<CollectEventArgs>::Subscription intentSubscription_ = 0;
    engine::GuardedEvent<CollectEventArgs>::Subscription collectSubscription_ = 0;
};

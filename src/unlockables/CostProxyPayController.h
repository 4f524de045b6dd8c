#pragma once

#include "platform/object/Ref.h"
#include "unlockables/CostProxyController.h"
#include "unlockables/SpendingStepController.h"

/// Drains the player's money into the cost proxy on the same object while the player stands in its trigger.
/// After each completed payment the ramp starts slow again.
class CostProxyPayController : public SpendingStepController {
  public:
    static void Reflect(engine::TypeBuilder<CostProxyPayController>& type) {
        type.Base<SpendingStepController>();
    }

  protected:
    engine::Ref<CostProxyController> accumulator;

    void Awake() override;
    void OnInteractionBegin() override;
    void OnInteractionEnd() override;
    bool CanStepInteraction() override;
    void OnStepInteraction() override;

  private:
    void OnDestroy() override { UnsubscribeComplete(); }
    void UnsubscribeComplete();

    engine::GuardedEvent<engine::EventArgs>::Subscription completeSubscription = 0;
    /// The proxy that was subscribed to, so that a proxy replaced mid-interaction is still unsubscribed.
    engine::Ref<CostProxyController> subscribed;
};

#pragma once

#include "economy/idle/UpgradeController.h"
#include "platform/object/Ref.h"
#include "unlockables/CostProxyController.h"

/// Sells the next level of an upgrade: its one cost is the upgrade's current price, and a completed payment
/// levels the upgrade up. At the maximum level the zone is inert: nothing to pay, nothing completes.
class UpgradeCostProxyController : public CostProxyController {
  public:
    engine::Ref<IdleFramework::UpgradeController> upgrade;

    bool CanPayAnyAmount() override;
    void TryPayAmount(float amount) override;

    static void Reflect(engine::TypeBuilder<UpgradeCostProxyController>& type) {
        type.Base<CostProxyController>().Field("upgrade", &UpgradeCostProxyController::upgrade);
    }

  protected:
    void UpdateCosts() override;
    void OnCostPayed() override;

  private:
    void OnEnable() override;
    void OnDisable() override;
    bool CanLevelUp() const;
    /// A new price starts the payment over; an invalidation that leaves the price as it is (the upgrade
    /// validating when it is enabled or starts) keeps a half-paid remainder, which may just have been loaded.
    void OnUpgradeInvalidate();

    engine::GuardedEvent<engine::EventArgs>::Subscription subscription = 0;
    engine::Ref<IdleFramework::UpgradeController> subscribedUpgrade;
};

#pragma once

#include "economy/currency/CurrencyAmountEventArgs.h"
#include "economy/idle/UpgradeController.h"
#include "interaction/TimerInteractionController.h"
#include "platform/object/GuardedEvent.h"

/// A stand-in for the upgrade pay zone: every time-out while the player stands in it, it buys one level of
/// `upgrade` at its current price when the balance covers it. The real pay zone, which collects the price
/// piece by piece and keeps a part-payment, replaces this zone in the scene once it exists.
class UpgradeBuyZone : public TimerInteractionController {
  public:
    engine::Ref<IdleFramework::UpgradeController> upgrade;

    /// Raised after each level bought, with the price paid; sender = the zone.
    engine::GuardedEvent<CurrencyAmountEventArgs> OnBuy;

    static void Reflect(engine::TypeBuilder<UpgradeBuyZone>& type) {
        type.Base<TimerInteractionController>().Field("upgrade", &UpgradeBuyZone::upgrade);
    }

  protected:
    void OnTimeout() override;
};

#pragma once

#include "economy/currency/CurrencyAmountEventArgs.h"
#include "interaction/TimerInteractionController.h"
#include "platform/object/GuardedEvent.h"
#include "resources/DisplayStackController.h"
#include "resources/ResourceGenerator.h"
#include "resources/ResourceStackController.h"

/// A zone that buys what the actor standing in it carries: every time-out it takes the top item off the
/// actor's collector stack, shows it in `display` (the oldest shown item making room when the display is
/// full), credits the item's amount and flies a coin from `coins` to where the generator points.
class SellZoneController : public TimerInteractionController {
  public:
    engine::Ref<DisplayStackController> display;
    engine::Ref<ResourceGenerator> coins;

    /// Raised after each sale has been credited; sender = the zone.
    engine::GuardedEvent<CurrencyAmountEventArgs> OnSell;

    static void Reflect(engine::TypeBuilder<SellZoneController>& type) {
        type.Base<TimerInteractionController>()
            .Field("display", &SellZoneController::display)
            .Field("coins", &SellZoneController::coins);
    }

  protected:
    /// Per-actor instances sell through the maker's display, coins and event.
    InteractionController* GetInstance() override;
    void OnTimeout() override;

  private:
    /// The stack of the collector the current actor belongs to; null when it carries none.
    ResourceStackController* CarriedStack() const;
    void Show(ResourceController& item);
    void Credit(const IdleFramework::CurrencyAmount& amount);

    engine::Ref<SellZoneController> maker_;
};

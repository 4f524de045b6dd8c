/*
 * Declares a price display that finds its unlockable in Awake(), listens to it while enabled and
 * draws its current costs into authored slots. Subclasses can replace the reaction to a payment or
 * the drawing itself.
 */
#pragma once

#include <vector>

#include "platform/object/Ref.h"
#include "unlockables/CostSlots.h"
#include "unlockables/UnlockableController.h"

/// Shows the remaining price of the unlockable on the same object, refreshed after every portion.
class UnlockableUIController : public engine::Component {
  public:
    UnlockableController* Unlockable() const { return unlockable.Get(); }

    static void Reflect(engine::TypeBuilder<UnlockableUIController>& type) {
        type.Field("costs", &UnlockableUIController::costs);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { UpdateState(); }
    virtual void Unlockable_OnSpend(engine::Object* sender, const CurrencyAmountEventArgs& arguments);
    virtual void UpdateState();

  private:
    std::vector<CostSlot> costs;
    engine::Ref<UnlockableController> unlockable;
    // Meaningful only together with `subscribed`, the object it came from.
    engine::GuardedEvent<CurrencyAmountEventArgs>::Subscription subscription = 0;
    engine::Ref<UnlockableController> subscribed;
    // Kept between refreshes and passed to each CostSlots::Show() call.
    bool shortReported = false;
};

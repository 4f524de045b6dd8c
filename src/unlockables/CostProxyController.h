#pragma once

#include <string>
#include <vector>

#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyAmountEventArgs.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "save/ISavedEntityListener.h"

/// A pay zone's account: takes money for its costs in portions and, when everything is paid, announces it and
/// starts over with the full costs. The remaining costs persist under Prefix() + "_cost_" + currency id +
/// "_value". A plain proxy has no costs; subclasses fill them in UpdateCosts().
class CostProxyController : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
  public:
    /// The remaining costs changed; empty arguments.
    engine::GuardedEvent<engine::EventArgs> OnUpdate;
    /// Everything was paid; empty arguments.
    engine::GuardedEvent<engine::EventArgs> OnComplete;
    /// One portion was taken from one entry.
    engine::GuardedEvent<CurrencyAmountEventArgs> OnSpend;

    /// The full price.
    const std::vector<IdleFramework::CurrencyAmount>& Costs() const { return costs; }
    /// The remaining price, one entry per entry of Costs().
    const std::vector<IdleFramework::CurrencyAmount>& CurrentCosts() const { return currentCosts; }

    virtual bool CanPayAnyAmount();
    /// Takes up to `amount` from every remaining cost; completes when nothing is left.
    virtual void TryPayAmount(float amount);

    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<CostProxyController>& type) {
        type.Field("prefix", &CostProxyController::prefix);
    }

  protected:
    virtual const std::string& Prefix() const { return prefix; }
    void Awake() override;
    virtual void UpdateCosts();
    /// Called after OnComplete; the base starts over with the full costs.
    virtual void OnCostPayed();

    void ResetCurrentCosts();
    float CurrentTotalCost() const;

    std::vector<IdleFramework::CurrencyAmount> costs;
    std::vector<IdleFramework::CurrencyAmount> currentCosts;

  private:
    std::string prefix;
};

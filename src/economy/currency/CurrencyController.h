#pragma once

#include <string>
#include <string_view>

#include "economy/currency/CurrencyData.h"
#include "economy/currency/IdleEntityController.h"
#include "save/ISavedEntityListener.h"

namespace IdleFramework {

/// Holds one balance of a currency. Every change mirrors into the currency's data asset, raises OnInvalidate
/// and marks the saved entity dirty; the balance persists under prefix + "_amount".
class CurrencyController : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
  public:
    std::string_view EntityType() const override { return "Currency"; }

    IdleFramework::CurrencyData* CurrencyData() const { return currencyData.Get(); }
    const std::string& Title() const;
    const std::string& Icon() const;

    float Amount() const { return amount; }
    /// Sets the balance; a non-finite value is refused and logged. The saved entity is marked dirty even when
    /// the value is the current one.
    void SetAmount(float value);
    void AddAmount(float value);
    /// Removes `value` when the balance covers it; a negative or NaN value is refused (it would credit).
    bool TryRemoveAmount(float value);

    void Validate() override;
    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    /// A missing, mistyped or non-finite stored value keeps the current balance.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<CurrencyController>& type) {
        type.Base<IdleEntityController>()
            .Field("currencyData", &CurrencyController::currencyData)
            .Field("amount", &CurrencyController::amount);
    }

  protected:
    void Awake() override;

    engine::Ref<IdleFramework::CurrencyData> currencyData;

  private:
    std::string AmountKey() const { return prefix + "_amount"; }

    /// −1 means "not set" and becomes 0 on creation.
    float amount = -1;
};

}  // namespace IdleFramework

#pragma once

#include "economy/currency/CurrencyData.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

class CurrencyController;

/// A value of a named currency, as costs and starting balances author it. Every movement goes through the
/// currency component, so it raises the currency's events and marks its save record dirty.
class CurrencyAmount {
  public:
    CurrencyAmount() = default;
    explicit CurrencyAmount(IdleFramework::CurrencyData* currencyData) : currencyData(currencyData) {}

    IdleFramework::CurrencyData* CurrencyData() const { return currencyData.Get(); }
    float Value() const { return value; }
    void SetValue(float newValue) { value = newValue; }

    /// The resolved currency component, cached while it lives; null when the amount names no listed currency.
    CurrencyController* Currency();
    /// Adds the value to the currency's balance.
    void AddToCurrency();
    /// The balance covers the value; an unresolved currency reads as 0.
    bool CanRemoveFromCurrency();
    /// Removes the value when the balance covers it; a negative or NaN value is refused.
    bool TryRemoveFromCurrency();

    /// An independent copy that resolves its currency anew.
    CurrencyAmount Clone() const;
    CurrencyAmount Clone(float newValue) const;
    /// Takes `amount`'s value and currency data.
    void Clone(const CurrencyAmount& amount);

    static void Reflect(engine::TypeBuilder<CurrencyAmount>& type) {
        type.Field("currencyData", &CurrencyAmount::currencyData).Field("value", &CurrencyAmount::value);
    }

  private:
    engine::Ref<IdleFramework::CurrencyData> currencyData;
    float value = 0;
    engine::Ref<CurrencyController> currency;
    bool missingReported = false;
};

}  // namespace IdleFramework

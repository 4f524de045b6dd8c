/*
 * Turns an authored value into movements of a live balance. Adding, checking and removing each
 * resolve their target through Currency(), which asks the data asset and keeps the answer, so the
 * balance changes only inside the component. Copies made by Clone take the data and the value but
 * not the resolved component.
 */
#include "economy/currency/CurrencyAmount.h"

#include "economy/currency/CurrencyController.h"
#include "platform/log/Log.h"

namespace IdleFramework {

CurrencyController* CurrencyAmount::Currency() {
    if (CurrencyController* cached = currency.Get()) return cached;
    if (IdleFramework::CurrencyData* data = currencyData.Get()) {
        currency = data->Currency();
    } else if (!missingReported) {
        // The asset logs its own failed lookup, so this flag covers only an amount without an
        // asset.
        missingReported = true;
        engine::Log::Error("[CurrencyAmount] an amount of {} names no currency data", value);
    }
    return currency.Get();
}

void CurrencyAmount::AddToCurrency() {
    if (CurrencyController* target = Currency()) target->AddAmount(value);
}

bool CurrencyAmount::CanRemoveFromCurrency() {
    const CurrencyController* source = Currency();
    return (source != nullptr ? source->Amount() : 0.0f) >= value;
}

bool CurrencyAmount::TryRemoveFromCurrency() {
    CurrencyController* source = Currency();
    return source != nullptr && source->TryRemoveAmount(value);
}

CurrencyAmount CurrencyAmount::Clone() const {
    return Clone(value);
}

CurrencyAmount CurrencyAmount::Clone(float newValue) const {
    CurrencyAmount copy(currencyData.Get());
    copy.value = newValue;
    return copy;
}

void CurrencyAmount::Clone(const CurrencyAmount& amount) {
    value = amount.value;
    // The cached component belongs to the old data; keeping it would move the wrong currency.
    if (!(currencyData == amount.currencyData)) currency.Reset();
    // Must follow the comparison above; assigned earlier, both references would match and the
    // stale component would stay cached.
    currencyData = amount.currencyData;
}

}  // namespace IdleFramework

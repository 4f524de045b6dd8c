/*
 * Links a currency asset with the scene component that carries it, in both directions: the
 * component pushes its balance in through Validate, and Currency() finds the component through the
 * scene's directory.
 */
#include "economy/currency/CurrencyData.h"

#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyDirectory.h"
#include "platform/log/Log.h"

namespace IdleFramework {

CurrencyController* CurrencyData::Currency() {
    if (CurrencyController* cached = controller.Get()) return cached;
    const CurrencyDirectory* directory = CurrencyDirectory::Current();
    controller = directory != nullptr ? directory->GetCurrency(this) : nullptr;
    if (controller) {
        // Rearms the report, so losing the component later is logged once more.
        missingReported = false;
    } else if (!missingReported) {
        missingReported = true;
        engine::Log::Error("[CurrencyData] '{}': no currency of the idle manager carries this asset{}", Id(),
                           directory != nullptr ? "" : " (the scene has no idle manager)");
    }
    return controller.Get();
}

void CurrencyData::Validate(CurrencyController& currency) {
    TrySetProperty(amount, currency.Amount());
    Validate();
}

}  // namespace IdleFramework

/*
 * Holds a balance and funnels additions and removals through SetAmount, which stores a real
 * change, runs the validation cascade and then marks the save record dirty. Validation hands the
 * balance to the data asset before raising the event. Loading writes the field directly and
 * validates, so it does not go through the dirty mark in SetAmount.
 */
#include "economy/currency/CurrencyController.h"

#include <cmath>

#include "platform/log/Log.h"
#include "save/SaveManager.h"
#include "save/SavedEntityData.h"

namespace IdleFramework {

namespace {
const std::string kNoText;
}  // namespace

const std::string& CurrencyController::Title() const {
    const IdleFramework::CurrencyData* data = currencyData.Get();
    return data != nullptr ? data->Title() : kNoText;
}

const std::string& CurrencyController::Icon() const {
    const IdleFramework::CurrencyData* data = currencyData.Get();
    return data != nullptr ? data->Icon() : kNoText;
}

void CurrencyController::Awake() {
    IdleEntityController::Awake();
    if (!currencyData) engine::Log::Error("[Currency] '{}': no currency data is set", id);
    EntitySaveSystem::SaveManager::AddListener(*this);
    if (amount == -1) amount = 0;
}

void CurrencyController::SetAmount(float value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("[Currency] '{}': refused the balance {}; it stays {}", id, value, amount);
        return;
    }
    // The cascade runs inside this call, so dependents have recomputed before the record is marked
    // dirty.
    SetProperty(amount, value);
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void CurrencyController::AddAmount(float value) {
    // A sum that overflows to infinity is refused by SetAmount and the old balance stays.
    SetAmount(amount + value);
}

bool CurrencyController::TryRemoveAmount(float value) {
    // Written as a negation because NaN fails every comparison; a plain value < 0 would let it
    // through.
    if (!(value >= 0)) {
        engine::Log::Error("[Currency] '{}': refused to remove {}", id, value);
        return false;
    }
    // Spending the exact balance is allowed: 10 - 10 leaves 0, while 10 - 10.5 gives -0.5 and
    // changes nothing.
    if (amount - value < 0) return false;
    SetAmount(amount - value);
    return true;
}

void CurrencyController::Validate() {
    // The asset is updated first, so listeners that read the balance from it during the event see
    // the current one.
    if (IdleFramework::CurrencyData* data = currencyData.Get()) data->Validate(*this);
    Invalidate();
}

void CurrencyController::SaveState(EntitySaveSystem::SavedEntityData& data) {
    data.SetValue(AmountKey(), amount);
}

void CurrencyController::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    const float stored = data.GetValue(AmountKey(), amount);
    if (std::isfinite(stored)) {
        amount = stored;
    } else {
        engine::Log::Error("[Currency] '{}': the stored balance {} is not a number; it keeps {}", id, stored,
                           amount);
    }
    Validate();
}

}  // namespace IdleFramework

/*
 * Answers for the scene's economy: money is the first listed currency, other currencies and
 * upgrades are found by scanning their lists in order, and speed is a capped product of
 * multipliers unless fast forward replaces it. The money methods go through MoneyCurrency() and
 * leave balance rules and save marks to the currency component.
 */
#include "economy/idle/IdleManager.h"

#include <algorithm>

#include "economy/idle/FirstListed.h"
#include "platform/log/Log.h"
#include "save/SaveManager.h"

namespace IdleFramework {

void IdleManager::Awake() {
    EntitySaveSystem::SaveManager::AddListener(*this);
}

CurrencyController* IdleManager::MainCurrency() const {
    // Only the first slot counts: if its currency is gone the result is null, even when later
    // entries are alive.
    return currencies.empty() ? nullptr : currencies.front().Get();
}

CurrencyController* IdleManager::MoneyCurrency() const {
    CurrencyController* money = MainCurrency();
    if (money != nullptr) {
        missingMoneyReported = false;
    } else if (!missingMoneyReported) {
        missingMoneyReported = true;
        engine::Log::Error(
            "[IdleManager] there is no main currency: the currency list is empty or its first entry is gone");
    }
    return money;
}

float IdleManager::CurrentMoney() const {
    const CurrencyController* money = MoneyCurrency();
    return money != nullptr ? money->Amount() : 0.0f;
}

void IdleManager::AddMoney(float value) {
    if (CurrencyController* money = MoneyCurrency()) money->AddAmount(value);
}

bool IdleManager::HasEnoughMoney(float value) const {
    // A NaN value compares false, so it never counts as affordable.
    return value <= CurrentMoney();
}

bool IdleManager::TryRemoveMoney(float value) {
    CurrencyController* money = MoneyCurrency();
    return money != nullptr && money->TryRemoveAmount(value);
}

CurrencyController* IdleManager::GetCurrency(std::string_view currencyId) const {
    return FirstListedWithId(currencies, currencyId);
}

CurrencyController* IdleManager::GetCurrency(const CurrencyData* currencyData) const {
    // Without this check null would match a listed currency that has no data asset set.
    if (currencyData == nullptr) return nullptr;
    return FirstListed(currencies, [currencyData](const CurrencyController& currency) {
        return currency.CurrencyData() == currencyData;
    });
}

bool IdleManager::TryGetUpgrade(std::string_view upgradeId, UpgradeController*& upgrade) const {
    // Written on failure too, so the caller's earlier pointer is replaced by null.
    upgrade = FirstListedWithId(upgrades, upgradeId);
    return upgrade != nullptr;
}

float IdleManager::GetCurrentSpeedMultiplier() const {
    float multiplier = baseSpeedMultiplier;
    for (const engine::Ref<UpgradeModifierController>& modifier : speedMultipliers) {
        // A modifier that is gone is skipped, which equals a factor of 1.
        if (const UpgradeModifierController* alive = modifier.Get()) multiplier *= alive->CurrentModifier();
    }
    // The cap applies to the whole product: base 2 with modifiers 1.5 and 2 gives 6, and a cap of
    // 5 returns 5.
    return std::min(multiplier, maxAnimationSpeedMultiplier);
}

float IdleManager::CurrentSpeed() const {
    // Fast forward bypasses both the modifiers and the cap.
    return fastForward ? fastForwardSpeedMultiplier : GetCurrentSpeedMultiplier();
}

void IdleManager::Validate() {
    OnInvalidate.Raise(this, {});
}

}  // namespace IdleFramework

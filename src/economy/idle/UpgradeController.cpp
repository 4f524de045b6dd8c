/*
 * Keeps an upgrade's level and derives from it the effective level, the unlock state and the
 * price, optionally building on a base upgrade. `Validate` caches these results, and the purchase
 * checks read the cache rather than recomputing. `Upgrade` takes the cached price from the
 * authored currency or the manager's money and only then calls `LevelUp`, which marks the save
 * dirty and raises `OnUpgrade`. Only the upgrade's own level is saved; the rest is derived again
 * after loading.
 */
#include "economy/idle/UpgradeController.h"

#include <algorithm>
#include <cmath>

#include "economy/idle/Extensions.h"
#include "economy/idle/FirstListed.h"
#include "economy/idle/IdleManager.h"
#include "economy/idle/UpgradeModifierController.h"
#include "platform/log/Log.h"
#include "save/SaveManager.h"
#include "save/SavedEntityData.h"

namespace IdleFramework {

namespace {
/// `level` capped by a positive maximum.
int Capped(int level, int maxLevel) {
    // Capped(7, 5) is 5, while Capped(7, -1) and Capped(7, 0) stay 7.
    return maxLevel > 0 ? std::min(level, maxLevel) : level;
}

/// The scene's idle manager; null, with a logged error, when there is none.
IdleManager* Manager(std::string_view upgradeId) {
    IdleManager* manager = IdleManager::Instance();
    if (manager == nullptr)
        engine::Log::Error("[Upgrade] '{}': the scene has no idle manager to pay the upgrade from",
                           upgradeId);
    return manager;
}
}  // namespace

void UpgradeController::Awake() {
    IdleEntityController::Awake();
    EntitySaveSystem::SaveManager::AddListener(*this);
    if (level == -1) level = 0;
    // The base's cached level and prices feed `Validate`, so this upgrade has to follow its
    // changes.
    if (UpgradeController* base = baseUpgrade.Get()) DependOn(*base);
}

const std::string& UpgradeController::Title() const {
    const IdleFramework::UpgradeData* data = upgradeData.Get();
    return data != nullptr ? data->Title() : title;
}

const std::string& UpgradeController::Icon() const {
    const IdleFramework::UpgradeData* data = upgradeData.Get();
    return data != nullptr ? data->Icon() : icon;
}

// The authored currency wins; otherwise the main currency's data is used, and the result is null
// when there is no manager or no main currency.
CurrencyData* UpgradeController::Currency() const {
    if (CurrencyData* authored = currency.Get()) return authored;
    const IdleManager* manager = IdleManager::Instance();
    const CurrencyController* money = manager != nullptr ? manager->MainCurrency() : nullptr;
    return money != nullptr ? money->CurrencyData() : nullptr;
}

UpgradeModifierController* UpgradeController::MainModifier() const {
    // The first listed modifier is the main one; the result is null when the list is empty or that
    // entry is gone.
    return modifiers.empty() ? nullptr : modifiers.front().Get();
}

UpgradeModifierController* UpgradeController::GetModifier(std::string_view modifierId) const {
    return FirstListedWithId(modifiers, modifierId);
}

bool UpgradeController::TryGetModifier(std::string_view modifierId,
                                       UpgradeModifierController*& modifier) const {
    modifier = GetModifier(modifierId);
    return modifier != nullptr;
}

// A model, when set, replaces the formula entirely. Otherwise a base price of 100 at level 2 gives
// 132.25 with Percent 0.15 and 150 with Value 25; level 0 costs the base price. The formula reads
// `currentBasePrice`, so that must be up to date before the call.
float UpgradeController::GetPriceAtLevel(int atLevel) const {
    if (const AbstractUpgradeModel* model = upgradeModel.Get()) return model->GetPriceAtLevel(*this, atLevel);
    switch (increaseMethod) {
        case IdleFramework::IncreaseMethod::Percent:
            // Unlike a modifier's factor, the growth here is always 1 + the increase: 0.15 is +15 % a level.
            return currentBasePrice *
                   static_cast<float>(std::pow(static_cast<double>(1 + priceIncrease), atLevel));
        case IdleFramework::IncreaseMethod::Value:
            return currentBasePrice + priceIncrease * static_cast<float>(atLevel);
    }
    return currentBasePrice;
}

std::string UpgradeController::CurrentPriceText() const {
    return Extensions::FormatCoins(currentPrice);
}

bool UpgradeController::CanLevelUp() const {
    // A negative maximum means no limit. The test uses the effective level, so levels inherited
    // from the base upgrade use up the maximum too.
    return (maxLevel < 0 || currentLevel < maxLevel) && unlockedInHierarchy;
}

float UpgradeController::Balance() const {
    if (const CurrencyData* authored = currency.Get()) return authored->Amount();
    // Read by interfaces every frame, so a missing manager is reported by Upgrade() alone.
    const IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->CurrentMoney() : 0.0f;
}

bool UpgradeController::CanUpgrade() const {
    return CanLevelUp() && Balance() >= currentPrice;
}

// Payment comes before the level change, so a failed removal returns false with the level
// untouched. The balance is not compared here, as the removal call itself reports whether the
// price was paid. The price is the one cached for the current level.
bool UpgradeController::Upgrade() {
    if (!CanLevelUp()) return false;
    if (CurrencyData* authored = currency.Get()) {
        CurrencyController* wallet = authored->Currency();
        if (wallet == nullptr || !wallet->TryRemoveAmount(currentPrice)) return false;
    } else {
        IdleManager* manager = Manager(id);
        if (manager == nullptr || !manager->TryRemoveMoney(currentPrice)) return false;
    }
    LevelUp();
    return true;
}

// Takes no payment and does not consult `CanLevelUp`; `Upgrade` does both before calling it. The
// event comes last, so handlers see the raised level.
void UpgradeController::LevelUp() {
    SetLevel(level + 1);
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
    OnUpgrade.Raise(this, {});
}

bool UpgradeController::BaseUnlocks(const UpgradeController& base) const {
    const int threshold =
        unlocksAtBaseUpgradeLevelMethod == UnlockMethod::MaxLevel ? base.maxLevel : unlocksAtBaseUpgradeLevel;
    // Compares the base's effective level, which is capped and may include levels the base
    // inherits itself. With a threshold of 5, a base at level 4 keeps this upgrade locked and
    // level 5 opens it.
    return base.currentLevel >= threshold;
}

// Both inheriting methods read the base's cached prices: CurrentPrice takes the price at the
// base's level, the other its price before level growth, which may itself be inherited. Percent is
// the whole factor, so 200 with 1.5 gives 300; Value adds, so 200 with 50 gives 250.
float UpgradeController::InheritedBasePrice(const UpgradeController& base) const {
    if (inheritPriceMethod == InheritPriceMethod::None) return basePrice;
    const float inherited =
        inheritPriceMethod == InheritPriceMethod::CurrentPrice ? base.currentPrice : base.currentBasePrice;
    switch (baseUpgradeIncreaseMethod) {
        case IdleFramework::IncreaseMethod::Percent:
            return inherited * baseUpgradeIncrease;
        case IdleFramework::IncreaseMethod::Value:
            return inherited + baseUpgradeIncrease;
    }
    return basePrice;
}

// The order matters: the price needs both the effective level and the base price, and the upgrade
// data is handed this object only once all of them are set.
void UpgradeController::Validate() {
    const UpgradeController* base = baseUpgrade.Get();
    // With own level 3, a base at level 4 and a maximum of 5, the sum 7 is capped to an effective
    // level of 5, while the relative level stays 3.
    const int effectiveLevel = base != nullptr && inheritLevel ? level + base->currentLevel : level;
    currentLevel = Capped(effectiveLevel, maxLevel);
    currentRelativeLevel = Capped(level, maxLevel);
    // The upgrade's own flag and the base's level must both agree; without a base the flag alone
    // decides.
    unlockedInHierarchy = unlocked && (base == nullptr || BaseUnlocks(*base));
    currentBasePrice = base != nullptr ? InheritedBasePrice(*base) : basePrice;
    currentPrice = GetPriceAtLevel(currentLevel);
    if (IdleFramework::UpgradeData* data = upgradeData.Get()) data->Validate(*this);
    IdleEntityController::Validate();
}

void UpgradeController::SaveState(EntitySaveSystem::SavedEntityData& data) {
    data.SetValue(LevelKey(), level);
}

void UpgradeController::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    const int stored = data.GetValue(LevelKey(), level);
    if (stored >= 0) {
        level = stored;
    } else if (data.HasKey(LevelKey())) {
        engine::Log::Error("[Upgrade] '{}': the stored level {} is negative; it keeps {}", id, stored, level);
    }
    // Runs even when the stored level was refused, so the cached level, lock state and price match
    // the level that was kept.
    Validate();
}

void UpgradeController::Reflect(engine::TypeBuilder<UpgradeController>& type) {
    type.Base<IdleEntityController>()
        .Field("title", &UpgradeController::title)
        .Field("icon", &UpgradeController::icon)
        .Field("upgradeData", &UpgradeController::upgradeData)
        .Field("baseUpgrade", &UpgradeController::baseUpgrade)
        .Field("currency", &UpgradeController::currency)
        .Field("baseUpgradeIncreaseMethod", &UpgradeController::baseUpgradeIncreaseMethod)
        .Field("baseUpgradeIncrease", &UpgradeController::baseUpgradeIncrease)
        .Field("basePrice", &UpgradeController::basePrice)
        .Field("inheritLevel", &UpgradeController::inheritLevel)
        .Field("inheritPriceMethod", &UpgradeController::inheritPriceMethod)
        .Field("upgradeModel", &UpgradeController::upgradeModel)
        .Field("increaseMethod", &UpgradeController::increaseMethod)
        .Field("priceIncrease", &UpgradeController::priceIncrease)
        .Field("level", &UpgradeController::level)
        .Field("maxLevel", &UpgradeController::maxLevel)
        .Field("unlocked", &UpgradeController::unlocked)
        .Field("unlocksAtBaseUpgradeLevelMethod", &UpgradeController::unlocksAtBaseUpgradeLevelMethod)
        .Field("unlocksAtBaseUpgradeLevel", &UpgradeController::unlocksAtBaseUpgradeLevel)
        .Field("modifiers", &UpgradeController::modifiers);
}

}  // namespace IdleFramework

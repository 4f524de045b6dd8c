#pragma once

#include <string_view>
#include <vector>

#include "core/SceneSingleton.h"
#include "economy/currency/CurrencyController.h"
#include "economy/currency/CurrencyDirectory.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/UpgradeModifierController.h"
#include "platform/data/Reflection.h"
#include "platform/object/GuardedEvent.h"
#include "save/ISavedEntityListener.h"

namespace IdleFramework {

/// The scene's registry of the economy: its currencies (the first is the money), upgrades and the player's
/// level; moves money and computes the economy's speed.
class IdleManager : public SceneSingleton<IdleManager>,
                    public CurrencyDirectory,
                    public EntitySaveSystem::ISavedEntityListener {
  public:
    LevelController* PlayerLevel() const { return playerLevel.Get(); }
    const std::vector<engine::Ref<CurrencyController>>& Currencies() const { return currencies; }
    const std::vector<engine::Ref<UpgradeController>>& Upgrades() const { return upgrades; }

    /// The first listed currency, or null.
    CurrencyController* MainCurrency() const;
    /// The main balance; 0, with one logged error, while there is no main currency.
    float CurrentMoney() const;
    void AddMoney(float value);
    bool HasEnoughMoney(float value) const;
    /// Removes `value` from the main balance when it covers it; a negative or NaN value is refused.
    bool TryRemoveMoney(float value);

    /// The first listed currency with this id (case-sensitive), or null.
    CurrencyController* GetCurrency(std::string_view currencyId) const;
    CurrencyController* GetCurrency(const CurrencyData* currencyData) const override;
    /// The first listed upgrade with this id; true when it is set and alive.
    bool TryGetUpgrade(std::string_view upgradeId, UpgradeController*& upgrade) const;

    /// The fast-forward speed while fast-forward is on, otherwise the product of the speed modifiers.
    float CurrentSpeed() const;
    bool FastForward() const { return fastForward; }
    void SetFastForward(bool on) { fastForward = on; }

    /// Raised by Validate(); sender = the manager.
    engine::GuardedEvent<engine::EventArgs> OnInvalidate;
    void Validate();

    /// The manager is a save listener with no keys.
    void SaveState(EntitySaveSystem::SavedEntityData& /*data*/) override {}
    void LoadSavedState(EntitySaveSystem::SavedEntityData& /*data*/) override {}

    static void Reflect(engine::TypeBuilder<IdleManager>& type) {
        type.Field("playerLevel", &IdleManager::playerLevel)
            .Field("currencies", &IdleManager::currencies)
            .Field("upgrades", &IdleManager::upgrades)
            .Field("baseSpeedMultiplier", &IdleManager::baseSpeedMultiplier)
            .Field("maxAnimationSpeedMultiplier", &IdleManager::maxAnimationSpeedMultiplier)
            .Field("speedMultipliers", &IdleManager::speedMultipliers)
            .Field("fastForwardSpeedMultiplier", &IdleManager::fastForwardSpeedMultiplier);
    }

  protected:
    void Awake() override;
    void Start() override { Validate(); }

  private:
    /// The base multiplier times every speed modifier, capped at the maximum.
    float GetCurrentSpeedMultiplier() const;
    /// The main currency; logs once while there is none.
    CurrencyController* MoneyCurrency() const;

    engine::Ref<LevelController> playerLevel;
    std::vector<engine::Ref<CurrencyController>> currencies;
    std::vector<engine::Ref<UpgradeController>> upgrades;
    float baseSpeedMultiplier = 1;
    /// Upper bound of the computed speed.
    float maxAnimationSpeedMultiplier = 10;
    std::vector<engine::Ref<UpgradeModifierController>> speedMultipliers;
    float fastForwardSpeedMultiplier = 10;
    bool fastForward = false;
    mutable bool missingMoneyReported = false;
};

}  // namespace IdleFramework

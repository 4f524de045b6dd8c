#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/currency/CurrencyData.h"
#include "economy/currency/EconomyEnums.h"
#include "economy/currency/IdleEntityController.h"
#include "economy/idle/AbstractUpgradeModel.h"
#include "economy/idle/UpgradeData.h"
#include "platform/data/EnumReflection.h"
#include "platform/object/Ref.h"
#include "save/ISavedEntityListener.h"

namespace IdleFramework {

class UpgradeModifierController;

/// Something the player buys level by level. Its price grows with the level and can derive from a base
/// upgrade, whose level it can also add to its own and which can hold it locked until a level. Only the level
/// bought persists (prefix + "_level"); everything else is recomputed from it.
class UpgradeController : public IdleEntityController, public EntitySaveSystem::ISavedEntityListener {
  public:
    /// Which price of the base upgrade this one's base price derives from.
    enum class InheritPriceMethod : int32_t { None = 0, CurrentPrice = 1, BasePrice = 2 };

    std::string_view EntityType() const override { return "Upgrade"; }
    /// Created, loaded and validated ahead of the components that read upgrades.
    int ExecutionOrder() const override { return -10; }

    IdleFramework::UpgradeData* UpgradeData() const { return upgradeData.Get(); }
    const std::string& Title() const;
    const std::string& Icon() const;
    UpgradeController* BaseUpgrade() const { return baseUpgrade.Get(); }

    float BasePrice() const { return basePrice; }
    void SetBasePrice(float value) { SetProperty(basePrice, value); }
    float PriceIncrease() const { return priceIncrease; }
    void SetPriceIncrease(float value) { SetProperty(priceIncrease, value); }
    /// The level bought.
    int Level() const { return level; }
    void SetLevel(int value) { SetProperty(level, value); }
    int MaxLevel() const { return maxLevel; }
    void SetMaxLevel(int value) { SetProperty(maxLevel, value); }
    /// A base upgrade is set and alive and its level adds to this one's.
    bool InheritLevel() const { return baseUpgrade && inheritLevel; }

    /// The effective level, including an inherited one, capped.
    int CurrentLevel() const { return currentLevel; }
    /// The own level, capped.
    int CurrentRelativeLevel() const { return currentRelativeLevel; }
    /// The price at level 0.
    float CurrentBasePrice() const { return currentBasePrice; }
    /// The price of the next level.
    float CurrentPrice() const { return currentPrice; }
    /// The price of the next level as price labels show it.
    std::string CurrentPriceText() const;
    /// The currency paid: the authored one, or the main currency's data.
    CurrencyData* Currency() const;

    bool UnlockedSelf() const { return unlocked; }
    void SetUnlockedSelf(bool value) { SetProperty(unlocked, value); }
    /// Unlocked by itself and by its base upgrade's level.
    bool Unlocked() const { return unlockedInHierarchy; }

    const std::vector<engine::Ref<UpgradeModifierController>>& Modifiers() const { return modifiers; }
    /// The first modifier, or null.
    UpgradeModifierController* MainModifier() const;
    UpgradeModifierController* GetModifier(std::string_view modifierId) const;
    bool TryGetModifier(std::string_view modifierId, UpgradeModifierController*& modifier) const;

    float GetPriceAtLevel(int atLevel) const;
    /// Below the maximum (a maximum of 0 allows nothing) and unlocked.
    bool CanLevelUp() const;
    /// CanLevelUp() and the balance covers the price.
    bool CanUpgrade() const;
    /// Charges the price and levels up; false, charging nothing, when it cannot level up or the balance is
    /// short.
    bool Upgrade();
    /// One level more, without charging (a pay zone that collected the price calls this). Past the maximum
    /// the level bought keeps rising while the current level stays capped.
    void LevelUp();

    /// Raised after each LevelUp(); sender = the upgrade.
    engine::GuardedEvent<engine::EventArgs> OnUpgrade;

    void Validate() override;
    void SaveState(EntitySaveSystem::SavedEntityData& data) override;
    /// Restores the level bought and revalidates, so prices and modifiers are right before the first frame. A
    /// negative stored level keeps the current one.
    void LoadSavedState(EntitySaveSystem::SavedEntityData& data) override;

    static void Reflect(engine::TypeBuilder<UpgradeController>& type);

  protected:
    void Awake() override;

    engine::Ref<IdleFramework::UpgradeData> upgradeData;

  private:
    std::string LevelKey() const { return prefix + "_level"; }
    bool BaseUnlocks(const UpgradeController& base) const;
    float InheritedBasePrice(const UpgradeController& base) const;
    float Balance() const;

    std::string title;
    std::string icon;
    engine::Ref<UpgradeController> baseUpgrade;
    engine::Ref<CurrencyData> currency;
    IdleFramework::IncreaseMethod baseUpgradeIncreaseMethod = IdleFramework::IncreaseMethod::Value;
    float baseUpgradeIncrease = 1;
    float basePrice = 0;
    bool inheritLevel = false;
    InheritPriceMethod inheritPriceMethod = InheritPriceMethod::None;
    engine::Ref<AbstractUpgradeModel> upgradeModel;
    IdleFramework::IncreaseMethod increaseMethod = IdleFramework::IncreaseMethod::Value;
    float priceIncrease = 0;
    /// −1 means "not set" and becomes 0 on creation.
    int level = -1;
    /// 1 or more caps the current level; 0 or less caps nothing.
    int maxLevel = -1;
    bool unlocked = true;
    UnlockMethod unlocksAtBaseUpgradeLevelMethod = UnlockMethod::Level;
    int unlocksAtBaseUpgradeLevel = -1;
    std::vector<engine::Ref<UpgradeModifierController>> modifiers;

    int currentLevel = 0;
    int currentRelativeLevel = 0;
    float currentBasePrice = 0;
    float currentPrice = 0;
    bool unlockedInHierarchy = true;
};

}  // namespace IdleFramework

template <>
struct engine::EnumReflection<IdleFramework::UpgradeController::InheritPriceMethod> {
    using E = IdleFramework::UpgradeController::InheritPriceMethod;
    static constexpr std::array members{EnumMember<E>{E::None, "None"},
                                        EnumMember<E>{E::CurrentPrice, "CurrentPrice"},
                                        EnumMember<E>{E::BasePrice, "BasePrice"}};
};

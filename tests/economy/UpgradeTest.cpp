/*
 * Buys and levels upgrades in a small two-currency scene and checks price, level, lock state and
 * balance afterwards. An upgrade can stand alone or take its price, its level or its unlocking
 * from a base upgrade, and the inheritance tests change the base to see the dependent values
 * follow. Upgrade is the paid route, which can be refused, while LevelUp raises the level directly
 * and is used where payment does not matter. The last test checks that a data asset receives the
 * derived values and announces a change once.
 */
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/UpgradeData.h"

namespace economytest {
namespace {

using IdleFramework::UpgradeController;
using IdleFramework::UpgradeData;

/// A scene whose main currency "coins" holds 1000 and whose second currency "gems" holds 30.
class UpgradeTest : public EconomyFixture {
  protected:
    // Both currencies are made before the manager that lists them. The manager is needed because
    // upgrades without a currency of their own pay with its main one.
    UpgradeTest()
        : coins(AddCurrency(&Data("coins"), {{"amount", 1000}})),
          gemData(Data("gems")),
          gems(AddCurrency(&gemData, {{"amount", 30}})) {
        AddIdleManager({&coins, &gems});
    }

    UpgradeController& Upgrade(const engine::Json& fields, const std::vector<engine::Object*>& objects = {}) {
        return AddEntity<UpgradeController>("upgrade", fields, objects);
    }
    // The fields are taken by value because the base reference is written into them; the base is
    // the sole object passed, hence reference 1.
    UpgradeController& Inheriting(UpgradeController& base, engine::Json fields) {
        fields["baseUpgrade"] = 1;
        return Upgrade(fields, {&base});
    }

    CurrencyController& coins;
    // Members are initialised in the order of declaration, so this has to stay above gems, whose
    // initialiser uses it.
    CurrencyData& gemData;
    CurrencyController& gems;
};

TEST_F(UpgradeTest, PricesGrowByFactorOrStepAndTheirLabelsShowThem) {
    // Percent multiplies by 1 + increase per level: 100, 115, 132.25, then 152.0875, which the
    // label rounds to 152.09. Value adds a fixed step: 50, 75, 100, 125.
    const struct {
        const char* method;
        float basePrice;
        float increase;
        std::vector<std::string> labels;
    } cases[] = {
        {"Percent", 100, 0.15f, {"100", "115", "132.25", "152.09"}},
        {"Value", 50, 25, {"50", "75", "100", "125"}},
    };
    for (const auto& c : cases) {
        // The cases share one balance, so it is refilled for the final sum to start from 1000.
        coins.SetAmount(1000);
        UpgradeController& upgrade = Upgrade(
            {{"increaseMethod", c.method}, {"basePrice", c.basePrice}, {"priceIncrease", c.increase}});
        std::vector<std::string> shown;
        float paid = 0;
        for (size_t i = 0; i < c.labels.size(); ++i) {
            shown.push_back(upgrade.CurrentPriceText());
            // The price has to be read before the purchase, since the purchase raises the level
            // and with it the price.
            paid += upgrade.CurrentPrice();
            ASSERT_TRUE(upgrade.Upgrade());
        }
        EXPECT_EQ(shown, c.labels) << c.method;
        EXPECT_EQ(upgrade.Level(), 4);
        // The sum uses the unrounded prices, not the labels, and is compared with a float
        // tolerance because it is built up by repeated addition.
        EXPECT_FLOAT_EQ(coins.Amount(), 1000 - paid);
    }
}

TEST_F(UpgradeTest, BuyingIsRefusedAtTheCapWhileLockedAndWhenShort) {
    UpgradeController& capped = Upgrade({{"basePrice", 10}, {"maxLevel", 2}});
    int upgrades = 0;
    // Counts completed purchases; the refused third attempt must not raise the event.
    capped.OnUpgrade.Subscribe([&](engine::Object*, const engine::EventArgs&) { ++upgrades; });
    EXPECT_TRUE(capped.Upgrade());
    // With no price increase authored, both levels cost 10, which leaves 1000 - 20 = 980.
    EXPECT_TRUE(capped.Upgrade());
    EXPECT_FALSE(capped.CanUpgrade());
    EXPECT_FALSE(capped.Upgrade());
    EXPECT_EQ(coins.Amount(), 980) << "nothing is charged at the cap";
    EXPECT_EQ(capped.Level(), 2);
    EXPECT_EQ(upgrades, 2);

    UpgradeController& locked = Upgrade({{"basePrice", 10}, {"unlocked", false}});
    EXPECT_FALSE(locked.Upgrade());
    EXPECT_EQ(coins.Amount(), 980);

    // One more than the 980 left, so the shortage alone refuses it.
    UpgradeController& dear = Upgrade({{"basePrice", 981}});
    EXPECT_FALSE(dear.CanUpgrade());
    EXPECT_FALSE(dear.Upgrade());
    EXPECT_EQ(dear.Level(), 0);
    dear.SetBasePrice(980);
    EXPECT_TRUE(dear.CanUpgrade()) << "a balance equal to the price covers it";
    EXPECT_TRUE(dear.Upgrade());
    EXPECT_EQ(coins.Amount(), 0);
}

TEST_F(UpgradeTest, AnAuthoredCurrencyPaysInsteadOfTheMainOne) {
    // The currency field names the data asset, not the controller that holds the balance, yet the
    // payment is taken from that controller.
    UpgradeController& upgrade = Upgrade({{"basePrice", 20}, {"currency", 1}}, {&gemData});
    EXPECT_EQ(upgrade.Currency(), &gemData);
    EXPECT_TRUE(upgrade.CanUpgrade());
    // One above the balance of 30, although the 1000 coins would cover it.
    EXPECT_FALSE(Upgrade({{"basePrice", 31}, {"currency", 1}}, {&gemData}).CanUpgrade());
    ASSERT_TRUE(upgrade.Upgrade());
    EXPECT_EQ(gems.Amount(), 10);
    EXPECT_EQ(coins.Amount(), 1000);
    // Without an authored currency the upgrade reports the data asset of the main currency.
    EXPECT_EQ(Upgrade({}).Currency(), coins.CurrencyData());
}

TEST_F(UpgradeTest, LevellingUpPastTheMaximumKeepsTheCurrentLevelCapped) {
    UpgradeController& upgrade = Upgrade({{"maxLevel", 2}, {"basePrice", 5}, {"priceIncrease", 5}});
    // LevelUp does not stop at the maximum: Level counts on to 4 while CurrentLevel stays at 2.
    // The price follows the capped level, 5 + 2 × 5 = 15.
    for (int i = 0; i < 4; ++i) upgrade.LevelUp();
    EXPECT_EQ(upgrade.Level(), 4);
    EXPECT_EQ(upgrade.CurrentLevel(), 2);
    EXPECT_EQ(upgrade.CurrentPrice(), 15);

    UpgradeController& zero = Upgrade({{"maxLevel", 0}, {"level", 7}});
    EXPECT_EQ(zero.CurrentLevel(), 7) << "a maximum of 0 caps nothing";
    EXPECT_FALSE(zero.CanLevelUp()) << "but allows no purchase";
}

TEST_F(UpgradeTest, AnInheritedPriceFollowsTheBaseUpgrade) {
    UpgradeController& base = Upgrade({{"basePrice", 10}, {"priceIncrease", 10}});
    // Takes the base's current price times 2: 10 × 2 = 20 at first, and 20 × 2 = 40 once a
    // purchase has raised the base's price to 20.
    UpgradeController& current = Inheriting(base, {{"inheritPriceMethod", "CurrentPrice"},
                                                   {"baseUpgradeIncreaseMethod", "Percent"},
                                                   {"baseUpgradeIncrease", 2}});
    // Takes the base's authored price plus 3, so it stays at 13 whatever the base's level is.
    UpgradeController& fromBase = Inheriting(base, {{"inheritPriceMethod", "BasePrice"},
                                                    {"baseUpgradeIncreaseMethod", "Value"},
                                                    {"baseUpgradeIncrease", 3}});
    // Naming a base upgrade is not enough to inherit its price; without an inherit method the own
    // 7 counts.
    UpgradeController& none = Inheriting(base, {{"basePrice", 7}});
    EXPECT_EQ(current.CurrentBasePrice(), 20);
    EXPECT_EQ(fromBase.CurrentBasePrice(), 13);
    EXPECT_EQ(none.CurrentBasePrice(), 7);
    ASSERT_TRUE(base.Upgrade());
    EXPECT_EQ(current.CurrentBasePrice(), 40);
    EXPECT_EQ(fromBase.CurrentBasePrice(), 13);
}

TEST_F(UpgradeTest, AnInheritedLevelAddsTheBaseLevelAndBothAreCapped) {
    UpgradeController& base = Upgrade({{"level", 3}});
    // The sum 3 + 2 = 5 is capped to 4. The relative level leaves the base's part out and remains
    // 2.
    UpgradeController& upgrade = Inheriting(base, {{"inheritLevel", true}, {"level", 2}, {"maxLevel", 4}});
    EXPECT_TRUE(upgrade.InheritLevel());
    EXPECT_EQ(upgrade.CurrentLevel(), 4);
    EXPECT_EQ(upgrade.CurrentRelativeLevel(), 2);
    EXPECT_FALSE(upgrade.CanLevelUp());
}

TEST_F(UpgradeTest, ABaseUpgradeUnlocksAtALevelOrAtItsMaximum) {
    const struct {
        const char* method;
        int threshold;
        int baseMax;
        bool unlockedAtFirst;
        bool unlockedAfterOnePurchase;
    } cases[] = {
        {"Level", -1, 3, true, true},  // the default threshold is always reached
        {"Level", 1, 3, false, true},
        {"MaxLevel", -1, 1, false, true},
        {"MaxLevel", -1, -1, true, true},  // no maximum: unlocked at once
    };
    for (const auto& c : cases) {
        // The base starts at level 0, so a threshold of 1 and a maximum of 1 are both reached by
        // the single LevelUp below.
        UpgradeController& base = Upgrade({{"maxLevel", c.baseMax}});
        UpgradeController& upgrade = Inheriting(base, {{"unlocksAtBaseUpgradeLevelMethod", c.method},
                                                       {"unlocksAtBaseUpgradeLevel", c.threshold}});
        EXPECT_EQ(upgrade.Unlocked(), c.unlockedAtFirst)
            << c.method << " " << c.threshold << " " << c.baseMax;
        base.LevelUp();
        EXPECT_EQ(upgrade.Unlocked(), c.unlockedAfterOnePurchase) << c.method << " " << c.threshold;
        // The base's condition and the upgrade's own switch must both hold, so turning the switch
        // off locks it even with the base's condition met.
        upgrade.SetUnlockedSelf(false);
        EXPECT_FALSE(upgrade.Unlocked()) << "its own switch still counts";
    }
}

TEST_F(UpgradeTest, TheDataAssetMirrorsTheDerivedValuesAndAnnouncesChanges) {
    auto& data = GetWorld().CreateAsset<UpgradeData>("speed");
    Author(data, {{"id", "speed"}, {"title", "Speed"}});
    int announced = 0;
    // Subscribed before the upgrade exists, so that the first announcement, made when the upgrade
    // fills in the asset, is counted.
    data.OnInvalidate.Subscribe([&](engine::Object*, const engine::EventArgs&) { ++announced; });
    // The title in the data asset wins over the one authored on the upgrade.
    UpgradeController& upgrade =
        Upgrade({{"upgradeData", 1}, {"title", "unused"}, {"basePrice", 10}, {"priceIncrease", 5}}, {&data});
    EXPECT_EQ(upgrade.Title(), "Speed");
    EXPECT_EQ(announced, 1);
    upgrade.Validate();
    EXPECT_EQ(announced, 1) << "nothing changed";
    // One level raises the current price to 10 + 5 = 15 and leaves the base price at 10. Several
    // values change, but they are announced together, once.
    upgrade.LevelUp();
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.CurrentPrice(), 15);
    EXPECT_EQ(data.CurrentBasePrice(), 10);
}

}  // namespace
}  // namespace economytest

/*
 * Checks how an idle manager finds its currencies and upgrades, moves money and sets the game
 * speed. The tests author assets and components through the fixture, hand them to a manager, and
 * then call either the manager itself or code that reaches it indirectly: CurrencyAmount resolves
 * its asset to a currency through the manager, and Extensions scales times by its speed. Error
 * counts are checked beside the values, because a failed lookup that is repeated logs just one
 * error.
 */
#include <limits>

#include "EconomyFixture.h"
#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyAmountEventArgs.h"
#include "economy/idle/Extensions.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/UpgradeModifierController.h"

namespace economytest {
namespace {

using IdleFramework::CurrencyAmount;
using IdleFramework::Extensions;
using IdleFramework::UpgradeController;
using IdleFramework::UpgradeModifierController;

/// A speed modifier with a fixed number.
class FixedModifier : public UpgradeModifierController {
  public:
    // 1 is the neutral factor: a modifier left as created does not change a product.
    float number = 1;
    float CurrentModifier() const override { return number; }
};

class IdleManagerTest : public EconomyFixture {
  protected:
    CurrencyData& coins = Data("coins");
    CurrencyData& stone = Data("stone");

    /// A manager whose speed modifiers have these numbers.
    IdleManager& WithSpeedModifiers(std::initializer_list<float> numbers,
                                    engine::Json fields = engine::Json::object()) {
        std::vector<engine::Object*> modifiers;
        fields["speedMultipliers"] = engine::Json::array();
        for (float number : numbers) {
            auto& modifier = Create("modifier").AddComponent<FixedModifier>();
            modifier.number = number;
            modifiers.push_back(&modifier);
            // References in authored fields are one-based positions in the object list handed over
            // with them. The size is read after the push, so the first modifier gets 1 and the
            // second gets 2.
            fields["speedMultipliers"].push_back(modifiers.size());
        }
        return AddIdleManager({}, fields, modifiers);
    }
};

TEST_F(IdleManagerTest, GetCurrencyFindsTheFirstListedMatchByIdAndByDataIdentity) {
    CurrencyData& otherStone = Data("stone");  // same id, another asset
    CurrencyController& money = AddCurrency(&coins, {{"id", "coins"}});
    CurrencyController& firstStone = AddCurrency(&otherStone, {{"id", "stone"}});
    CurrencyController& secondStone = AddCurrency(&stone, {{"id", "stone"}});
    CurrencyController& sharing = AddCurrency(&stone, {{"id", "bricks"}});
    IdleManager& manager = AddIdleManager({&money, &firstStone, &secondStone, &sharing});

    // The id lookup stops at the first listed match, so secondStone, which has the same id, is not
    // reached.
    EXPECT_EQ(manager.GetCurrency("stone"), &firstStone);
    EXPECT_EQ(manager.GetCurrency("Stone"), nullptr) << "ids are case-sensitive";
    // Here the asset object decides, not its id. firstStone is listed earlier but holds
    // otherStone, so it is passed over; sharing holds the right asset but is listed later.
    EXPECT_EQ(manager.GetCurrency(&stone), &secondStone);
    EXPECT_EQ(manager.GetCurrency(&otherStone), &firstStone);
    // The cast makes the null a data asset pointer, so this exercises the lookup by identity and
    // not the one by id.
    EXPECT_EQ(manager.GetCurrency(static_cast<const CurrencyData*>(nullptr)), nullptr);
    EXPECT_EQ(manager.MainCurrency(), &money);
    EXPECT_EQ(stone.Currency(), &secondStone);
    EXPECT_EQ(IdleManager::Instance(), &manager);
}

TEST_F(IdleManagerTest, AnAmountKeepsItsResolvedCurrencyWhileItLivesAndItsClonesResolveAnew) {
    CurrencyController& first = AddCurrency(&stone, {{"amount", 10}});
    CurrencyController& second = AddCurrency(&stone, {{"amount", 20}});
    IdleManager& manager = AddIdleManager({&first, &second});
    CurrencyAmount amount(&stone);
    amount.SetValue(4);
    ASSERT_EQ(amount.Currency(), &first);

    // Only the manager's scene object goes; first lives on, so the amount can keep using it
    // although no manager is left to ask.
    GetWorld().DestroyImmediate(manager.GetSceneObject());
    EXPECT_EQ(amount.Currency(), &first) << "cached, no lookup";
    EXPECT_TRUE(amount.TryRemoveFromCurrency());
    EXPECT_EQ(first.Amount(), 6);
    CurrencyAmount copy = amount.Clone();
    EXPECT_EQ(copy.Value(), 4);
    EXPECT_EQ(copy.CurrencyData(), &stone);

    // The new manager lists only second, yet the copy still gets first, by way of the asset they
    // share.
    AddIdleManager({&second});
    EXPECT_EQ(copy.Currency(), &first) << "the data asset's own cache still lives";
    // With first gone, neither the amount nor the asset has a living currency cached, so the
    // lookup runs again and the current manager gives second.
    GetWorld().DestroyImmediate(first.GetSceneObject());
    EXPECT_EQ(amount.Currency(), &second);
    EXPECT_EQ(copy.Clone(9).Currency(), &second);
}

TEST_F(IdleManagerTest, SpendArgumentsCarryTheirOwnCopyOfTheAmount) {
    CurrencyController& currency = AddCurrency(&stone);
    AddIdleManager({&currency});
    CurrencyAmount spent(&stone);
    spent.SetValue(3);
    const CurrencyAmountEventArgs args(spent, CurrencyAmountEventArgs::EventType::Spend);
    // Changed after the arguments were built: they must still read 3, or a listener would see a
    // later value than the one spent.
    spent.SetValue(8);
    EXPECT_EQ(args.amount.Value(), 3);
    EXPECT_EQ(args.amount.CurrencyData(), &stone);
    EXPECT_EQ(args.type, CurrencyAmountEventArgs::EventType::Spend);
}

TEST_F(IdleManagerTest, AnAmountMovesItsValueThroughTheCurrency) {
    CurrencyController& currency = AddCurrency(&stone, {{"amount", 5}});
    AddIdleManager({&currency});
    CurrencyAmount amount(&stone);
    amount.SetValue(5);
    amount.AddToCurrency();
    EXPECT_EQ(currency.Amount(), 10);
    EXPECT_TRUE(amount.CanRemoveFromCurrency());
    // A balance of 10 covers two removals of 5, the second down to exactly 0. The third is refused
    // and leaves the balance alone.
    EXPECT_TRUE(amount.TryRemoveFromCurrency());
    EXPECT_TRUE(amount.TryRemoveFromCurrency());
    EXPECT_EQ(currency.Amount(), 0);
    EXPECT_FALSE(amount.CanRemoveFromCurrency());
    EXPECT_FALSE(amount.TryRemoveFromCurrency());
    amount.SetValue(-5);
    EXPECT_FALSE(amount.TryRemoveFromCurrency()) << "a negative removal would credit";
    EXPECT_EQ(currency.Amount(), 0);

    CurrencyAmount other(&coins);
    // Clone with an amount as its argument writes into other itself: its asset changes from coins,
    // which this manager does not list, to stone, which it does.
    other.Clone(amount);
    EXPECT_EQ(other.Currency(), &currency) << "taking another amount's data drops the old cache";
}

TEST_F(IdleManagerTest, AnUnresolvableCurrencyReadsAsZeroRefusesRemovalAndLogsOnce) {
    CurrencyController& currency = AddCurrency(&coins);
    AddIdleManager({&currency});
    // Two different failures: missing names an asset that no listed currency has, while unnamed
    // has no asset at all. Each has its own error text.
    CurrencyAmount missing(&stone);
    CurrencyAmount unnamed;
    // Repeating the calls over three frames shows that the error is held back across frames too,
    // not just within one.
    for (int frame = 0; frame < 3; ++frame) {
        missing.AddToCurrency();
        EXPECT_EQ(missing.Currency(), nullptr);
        EXPECT_TRUE(missing.CanRemoveFromCurrency()) << "a balance of 0 covers 0";
        // Refused although the amount is 0 and the check above passes: with no currency to take
        // from, a removal cannot succeed.
        EXPECT_FALSE(missing.TryRemoveFromCurrency());
        EXPECT_FALSE(unnamed.TryRemoveFromCurrency());
        StepFrames(1);
    }
    // From here the value is above the balance of 0 that an unresolved currency reads as, so the
    // check fails as well.
    missing.SetValue(1);
    EXPECT_FALSE(missing.CanRemoveFromCurrency());
    EXPECT_EQ(Errors("no currency of the idle manager carries this asset"), 1u);
    EXPECT_EQ(Errors("names no currency data"), 1u);
}

TEST_F(IdleManagerTest, MoneyMovesThroughTheMainCurrency) {
    CurrencyController& money = AddCurrency(&coins, {{"amount", 10}});
    CurrencyController& other = AddCurrency(&stone, {{"amount", 3}});
    IdleManager& manager = AddIdleManager({&money, &other});
    manager.AddMoney(5);
    EXPECT_EQ(manager.CurrentMoney(), 15);
    // 10 + 5 = 15, and a balance equal to the price is enough.
    EXPECT_TRUE(manager.HasEnoughMoney(15));
    EXPECT_FALSE(manager.HasEnoughMoney(15.5f));
    // Three refusals, for too much, a negative sum and NaN. None of them may touch the balance, or
    // the removal of the full 15 below would fail.
    EXPECT_FALSE(manager.TryRemoveMoney(16));
    EXPECT_FALSE(manager.TryRemoveMoney(-1));
    EXPECT_FALSE(manager.TryRemoveMoney(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(manager.TryRemoveMoney(15));
    EXPECT_EQ(money.Amount(), 0);
    EXPECT_EQ(other.Amount(), 3);
}

TEST_F(IdleManagerTest, WithoutAMainCurrencyMoneyReadsAsZeroAndLogsOnce) {
    IdleManager& manager = AddIdleManager({});
    for (int i = 0; i < 3; ++i) {
        manager.AddMoney(5);
        EXPECT_EQ(manager.CurrentMoney(), 0);
        // Even removing nothing is refused without a main currency. The three rounds make nine
        // calls that need one, and together they log a single error.
        EXPECT_FALSE(manager.TryRemoveMoney(0));
    }
    EXPECT_EQ(manager.MainCurrency(), nullptr);
    EXPECT_EQ(Errors("there is no main currency"), 1u);
}

TEST_F(IdleManagerTest, TryGetUpgradeFindsTheFirstLivingUpgradeWithTheId) {
    std::vector<engine::Object*> upgrades;
    // Both upgrades get the same id, so that list order alone decides which is found.
    for (const char* id : {"speed", "speed"}) {
        auto& upgrade = Create(id).AddComponent<UpgradeController>();
        Author(upgrade, {{"id", id}});
        upgrades.push_back(&upgrade);
    }
    IdleManager& manager = AddIdleManager({}, {{"upgrades", {1, 2}}}, upgrades);
    UpgradeController* found = nullptr;
    EXPECT_TRUE(manager.TryGetUpgrade("speed", found));
    EXPECT_EQ(found, upgrades[0]);
    EXPECT_FALSE(manager.TryGetUpgrade("power", found));
    // A failed lookup also clears the result, so the upgrade found before does not linger in the
    // caller's variable.
    EXPECT_EQ(found, nullptr);
    // The manager's list still has an entry for the destroyed upgrade; the lookup skips it and
    // reaches the second.
    GetWorld().DestroyImmediate(*upgrades[0]);
    EXPECT_TRUE(manager.TryGetUpgrade("speed", found));
    EXPECT_EQ(found, upgrades[1]);
}

TEST_F(IdleManagerTest, TheSpeedIsTheCappedProductOfTheModifiersOrTheFastForwardSpeed) {
    const struct {
        std::initializer_list<float> modifiers;
        float base;
        float expected;
    } cases[] = {
        {{}, 1, 1}, {{2, 3}, 1, 6}, {{2, 3}, 1.5f, 9}, {{4, 3}, 1, 10}, {{0.5f}, 1, 0.5f},
    };
    for (const auto& c : cases) {
        IdleManager& manager = WithSpeedModifiers(c.modifiers, {{"baseSpeedMultiplier", c.base}});
        EXPECT_FLOAT_EQ(manager.CurrentSpeed(), c.expected)
            << c.base << " × " << c.modifiers.size() << " modifiers";
        manager.SetFastForward(true);
        EXPECT_EQ(manager.CurrentSpeed(), 10);
        // Removed before the next manager is made, so that two are never alive together in this
        // test.
        GetWorld().DestroyImmediate(manager.GetSceneObject());
    }
    // A cap of 20 lets the full 4 × 3 = 12 through. Fast forward then replaces the product instead
    // of multiplying it or taking the larger, so the speed drops to 3.
    IdleManager& capped =
        WithSpeedModifiers({4, 3}, {{"maxAnimationSpeedMultiplier", 20}, {"fastForwardSpeedMultiplier", 3}});
    EXPECT_EQ(capped.CurrentSpeed(), 12);
    capped.SetFastForward(true);
    EXPECT_EQ(capped.CurrentSpeed(), 3);
}

TEST_F(IdleManagerTest, ScaledTimeAndDelayFollowTheSpeed) {
    WithSpeedModifiers({4});
    // This modifier is not in the manager's list, so the speed stays 4 and the 2 counts only where
    // the modifier is passed in.
    auto& modifier = Create("modifier").AddComponent<FixedModifier>();
    modifier.number = 2;
    const engine::Ref<UpgradeModifierController> set(modifier);
    // Time is multiplied by speed and modifier, and delay is divided by them: 1 / (4 × 2) = 0.125.
    // An empty reference counts as 1, which leaves 1 × 4 = 4.
    EXPECT_EQ(Extensions::ScaledDelay(1, 2), 0.125f);
    EXPECT_EQ(Extensions::ScaledTime(1, engine::Ref<UpgradeModifierController>()), 4);
    EXPECT_EQ(Extensions::ScaledTime(1, set), 8);
    EXPECT_EQ(Extensions::ScaledDelay(1, set), 0.125f);
    GetWorld().DestroyImmediate(modifier);
    EXPECT_EQ(Extensions::ScaledDelay(1, set), 0.25f) << "a gone modifier counts as 1";
}

TEST_F(IdleManagerTest, ScaledTimeWithoutAManagerRunsAtSpeedOneAndLogsOnce) {
    // With speed 1 only the given modifier acts: 2 × 3 = 6 and 6 / 3 = 2. Both calls miss the
    // manager, but one error is logged.
    EXPECT_EQ(Extensions::ScaledTime(2, 3), 6);
    EXPECT_EQ(Extensions::ScaledDelay(6, 3), 2);
    EXPECT_EQ(Errors("the scene has no idle manager"), 1u);
}

TEST_F(IdleManagerTest, TheManagerValidatesOnceBeforeItsFirstFrame) {
    IdleManager& manager = AddIdleManager({});
    int raised = 0;
    // Subscribed once the manager exists, so the count covers what is raised from here on: one
    // event over three frames.
    manager.OnInvalidate.Subscribe([&](engine::Object* sender, const engine::EventArgs&) {
        EXPECT_EQ(sender, &manager);
        ++raised;
    });
    StepFrames(3);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace economytest

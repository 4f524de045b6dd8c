/*
 * Checks how a price is paid off in portions: how they grow while the player stays in the zone,
 * what a short balance does, how the remainder is saved and reloaded, and how a paid price raises
 * an upgrade's level. Some tests walk the player to the origin and step frames, so the pay
 * controller on the zone decides the amounts; others call TryPayAmount to fix the amount
 * themselves. Both ways report through OnSpend and OnComplete, which the fixture records. A wallet
 * is built before the proxy that refers to its currency, and saved state needs a frame to load.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>

#include "UnlockablesFixture.h"
#include "economy/idle/UpgradeController.h"
#include "unlockables/CostProxyPayController.h"
#include "unlockables/UpgradeCostProxyController.h"

namespace unlockabletest {
namespace {

using IdleFramework::UpgradeController;
using ::testing::ElementsAre;
using ::testing::FloatNear;

// The recorded portions and completions belong to the fixture, not to the world, so they outlive
// RestartWorld; a test that compares a second round clears the portions itself.
class CostProxyTest : public UnlockablesFixture {
  protected:
    struct Portion {
        std::string currency;
        float value;
        // Frame count at the moment of the spend, turned into seconds at 60 frames per second.
        uint64_t frame;
    };

    /// A pay zone at the origin whose costs are `price` (references n name data[n - 1]).
    AuthoredCostProxy& PayZone(const engine::Json& price, const std::vector<engine::Object*>& data) {
        engine::SceneObject& object = SavedObject("zone", "zone");
        auto& proxy = object.AddComponent<AuthoredCostProxy>();
        Author(proxy, {{"prefix", "zone"}, {"price", price}}, data);
        AddTrigger(object, object.AddComponent<CostProxyPayController>());
        // Activation comes last, once the price, the pay controller and the trigger are all in
        // place.
        object.SetActive(true);
        Listen(proxy);
        return proxy;
    }
    void Listen(CostProxyController& proxy) {
        proxy.OnSpend.Subscribe([this](engine::Object*, const CurrencyAmountEventArgs& arguments) {
            portions.push_back({arguments.amount.CurrencyData()->Id(), arguments.amount.Value(),
                                GetWorld().GetTime().frameCount});
        });
        proxy.OnComplete.Subscribe([this](engine::Object*, const engine::EventArgs&) { ++completions; });
    }
    /// The player, after a first trip into the zone at the origin: the next visit starts its ramp at the
    /// minimum.
    InteractionActor& WarmPlayer() {
        InteractionActor& player = Player();
        StepFrames(1);
        WarmUp(player, {0, 0, 0});
        return player;
    }
    std::vector<float> Values() const {
        std::vector<float> values;
        for (const Portion& portion : portions) values.push_back(portion.value);
        return values;
    }

    std::vector<Portion> portions;
    int completions = 0;
};

TEST_F(CostProxyTest, PortionsGrowWithTheRampAndTheLastOneIsExactlyTheRemainder) {
    CurrencyController& stone = *Wallet({{"stone", 1000}})[0];
    AuthoredCostProxy& proxy = PayZone(engine::Json::array({Cost(250)}), {&DataOf(stone)});
    InteractionActor& player = WarmPlayer();
    // The warm-up trip must not have paid anything, or the portions below would start from less
    // than 250.
    ASSERT_TRUE(portions.empty());

    MoveTo(player, {0, 0, 0});
    StepFrames(1);
    // The expected times count from two frames after the one just stepped. The loop below gives up
    // after 180 frames, or 3 seconds, so a stalled payment fails instead of hanging.
    const uint64_t rampStart = GetWorld().GetTime().frameCount + 2;
    while (completions == 0 && GetWorld().GetTime().frameCount < rampStart + 180) StepFrames(1);

    // The first three portions add up to about 187, so 63 remain. That is less than the growing
    // ramp would take next, and the last portion is cut to it.
    EXPECT_THAT(Values(),
                ElementsAre(FloatNear(42, 1), FloatNear(67, 1), FloatNear(78, 1), FloatNear(63, 1)));
    EXPECT_FLOAT_EQ(Values()[0] + Values()[1] + Values()[2] + Values()[3], 250);
    // The gaps shrink as well (0.55, 0.33, 0.24 and 0.16 seconds), so portions come faster as they
    // grow. The tolerance of 0.04 seconds is a little over two frames.
    const double expectedSeconds[] = {0.55, 0.88, 1.12, 1.28};
    for (size_t i = 0; i < 4 && i < portions.size(); ++i) {
        EXPECT_NEAR((portions[i].frame - rampStart) / 60.0, expectedSeconds[i], 0.04) << "portion " << i;
    }
    EXPECT_FLOAT_EQ(stone.Amount(), 750);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), 250) << "a plain proxy starts over with the full costs";

    while (portions.size() < 5 && GetWorld().GetTime().frameCount < rampStart + 300) StepFrames(1);
    // The player has not left the zone, so paying the renewed 250 begins without another visit.
    // The assertion stops the test before index 4 is read from a shorter list.
    ASSERT_EQ(portions.size(), 5u);
    EXPECT_NEAR(portions[4].value, 42, 1) << "after a completed payment the ramp starts slow again";
}

TEST_F(CostProxyTest, AnEmptyBalanceStopsThePaymentAndTheRemainderIsSavedAfterThePortion) {
    CurrencyController& stone = *Wallet({{"stone", 100}})[0];
    AuthoredCostProxy& proxy = PayZone(engine::Json::array({Cost(250)}), {&DataOf(stone)});
    InteractionActor& player = WarmPlayer();
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), "") << "nothing is written before the first payment";

    MoveTo(player, {0, 0, 0});
    while (portions.empty()) SettleFrames(1);
    // Leaving right after the first portion keeps the visit to a single payment of 42.
    MoveTo(player, kOutside);
    Settle(2.1);
    // The stored balance is 100 - 42 = 58 and the stored cost 250 - 42 = 208, so one record holds
    // both sides of the same payment.
    EXPECT_EQ(StoredPreference(), R"({"entities":{"wallet_stone":{"data":{"stone_amount":58.0}},)"
                                  R"("zone":{"data":{"zone_cost_stone_value":208.0}}}})");

    MoveTo(player, {0, 0, 0});
    StepFrames(1);
    const uint64_t rampStart = GetWorld().GetTime().frameCount + 2;
    StepSeconds(3);
    // The first 42 belongs to the earlier visit. The second visit finds 58 stone, pays 42, and
    // then has just 16 left for its next portion.
    EXPECT_THAT(Values(), ElementsAre(FloatNear(42, 1), FloatNear(42, 1), FloatNear(16, 1)));
    ASSERT_EQ(portions.size(), 3u);
    // The second visit ramps up from the slowest steps again; the balance cuts its second portion short.
    EXPECT_NEAR((portions[1].frame - rampStart) / 60.0, 0.55, 0.04);
    EXPECT_NEAR((portions[2].frame - rampStart) / 60.0, 0.88, 0.04);
    EXPECT_FLOAT_EQ(stone.Amount(), 0);
    // The whole balance of 100 went into the cost: 250 - 100 = 150 stays due, and the payment is
    // not complete.
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), 150);
    EXPECT_FALSE(proxy.CanPayAnyAmount());
    EXPECT_EQ(completions, 0);
}

TEST_F(CostProxyTest, AHalfPaidCostSurvivesARestartBeforeTheFirstFrame) {
    // Builds the same entities under the same names in each world, so the record written by the
    // first can be matched in the second.
    const auto build = [this](float balance) {
        CurrencyController& stone = *Wallet({{"stone", balance}})[0];
        return &PayZone(engine::Json::array({Cost(250)}), {&DataOf(stone)});
    };
    AuthoredCostProxy* before = build(100);
    StepFrames(1);
    before->TryPayAmount(90);
    Settle(2.5);

    // This ends the world that `before` points into, so the pointer must not be used from here on.
    RestartWorld();
    AuthoredCostProxy* proxy = build(1000);
    EXPECT_FLOAT_EQ(proxy->CurrentCosts()[0].Value(), 250) << "not before the manager has loaded";
    StepFrames(1);
    // 250 - 90 = 160: the saved remainder replaces the authored cost during the first frame.
    EXPECT_FLOAT_EQ(proxy->CurrentCosts()[0].Value(), 160);
}

TEST_F(CostProxyTest, EachEntryPaysItsOwnPortionAndAnEmptyCurrencyDoesNotStallTheOther) {
    struct Case {
        float gemBalance;
        std::vector<float> spent;  // stone, gem
        float stoneLeft, gemLeft;
    };
    // The amount of 30 applies to each entry separately. Stone pays 30 of 100 and leaves 70; gem
    // pays no more than its cost of 10, or nothing when its balance is 0, and then still owes 10.
    for (const Case& c : {Case{100, {30, 10}, 70, 0}, Case{0, {30, 0}, 70, 10}}) {
        SCOPED_TRACE(c.gemBalance);
        // Both cases build entities with the same names, so each needs a world of its own.
        RestartWorld();
        portions.clear();
        const auto wallet = Wallet({{"stone", 1000}, {"gem", c.gemBalance}});
        AuthoredCostProxy& proxy =
            PayZone(engine::Json::array({Cost(100), {{"currencyData", 2}, {"value", 10}}}),
                    {&DataOf(*wallet[0]), &DataOf(*wallet[1])});
        // One payable entry is enough, so this holds in the second case too, where the gem balance
        // is 0.
        ASSERT_TRUE(proxy.CanPayAnyAmount());
        proxy.TryPayAmount(30);
        EXPECT_EQ(Values(), c.spent) << "one OnSpend per entry, 0 for an entry that could not pay";
        EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), c.stoneLeft);
        EXPECT_FLOAT_EQ(proxy.CurrentCosts()[1].Value(), c.gemLeft);
        EXPECT_FLOAT_EQ(wallet[0]->Amount(), 970);
    }
}

TEST_F(CostProxyTest, ANegativeBalanceOrDamagedRecordNeverRaisesACost) {
    CurrencyController& stone = *Wallet({{"stone", 0}})[0];
    AuthoredCostProxy& proxy = PayZone(engine::Json::array({Cost(250)}), {&DataOf(stone)});
    // Taking the smaller of 30 and the balance without a lower bound of 0 would spend -50, raising
    // the cost to 300 and the balance to 0.
    stone.SetAmount(-50);
    EXPECT_FALSE(proxy.CanPayAnyAmount());
    proxy.TryPayAmount(30);
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), 250);
    EXPECT_FLOAT_EQ(stone.Amount(), -50);

    SavedEntityData record;
    // NaN fails every ordered comparison and infinity is not below zero, so a test for negative
    // values alone would let both through. A rejected value leaves the full 250 in place.
    for (float damaged :
         {-5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        record.SetValue("zone_cost_stone_value", damaged);
        proxy.LoadSavedState(record);
        EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), 250) << damaged;
    }
    EXPECT_TRUE(Logged("zone_cost_stone_value"));
}

TEST_F(CostProxyTest, LeavingKeepsTheRemainderAndTheNextVisitStartsSlow) {
    CurrencyController& stone = *Wallet({{"stone", 1000}})[0];
    AuthoredCostProxy& proxy = PayZone(engine::Json::array({Cost(250)}), {&DataOf(stone)});
    InteractionActor& player = WarmPlayer();
    MoveTo(player, {0, 0, 0});
    while (portions.size() < 2) StepFrames(1);
    MoveTo(player, kOutside);
    StepFrames(5);
    const float left = proxy.CurrentCosts()[0].Value();
    // Two portions of about 42 and 67 leave about 141; the tolerance is 2 because each may be off
    // by 1.
    EXPECT_NEAR(left, 250 - 42 - 67, 2);

    portions.clear();
    MoveTo(player, {0, 0, 0});
    while (portions.empty()) StepFrames(1);
    // Had the ramp carried on from the first visit, this portion would be nearer 78.
    EXPECT_NEAR(portions[0].value, 42, 1) << "the ramp starts over";
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), left - portions[0].value);
}

// Takes the cost from an upgrade's current price instead of an authored list. These zones get no
// trigger or pay controller, so payments come from direct TryPayAmount calls.
class UpgradeCostProxyTest : public CostProxyTest {
  protected:
    // The restart test relies on the first price being the base price of 100.
    UpgradeController& Upgrade(CurrencyController& money, int maxLevel) {
        return AddEntity<UpgradeController>("speed",
                                            {{"prefix", "speed"},
                                             {"basePrice", 100},
                                             {"priceIncrease", 50},
                                             {"maxLevel", maxLevel},
                                             {"currency", 1}},
                                            {&DataOf(money)}, "speed");
    }
    UpgradeCostProxyController& Proxy(UpgradeController& upgrade) {
        engine::SceneObject& object = SavedObject("zone", "zone");
        auto& proxy = object.AddComponent<UpgradeCostProxyController>();
        Author(proxy, {{"prefix", "zone"}, {"upgrade", 1}}, {&upgrade});
        object.SetActive(true);
        Listen(proxy);
        return proxy;
    }
};

TEST_F(UpgradeCostProxyTest, APaidPriceLevelsUpAndAPriceChangeStartsThePaymentOver) {
    CurrencyController& coins = *Wallet({{"coins", 1000}})[0];
    UpgradeController& upgrade = Upgrade(coins, 5);
    UpgradeCostProxyController& proxy = Proxy(upgrade);
    StepFrames(1);
    // Level and price are read rather than assumed, so the checks below compare against the state
    // before payment.
    const int level = upgrade.Level();
    const float price = upgrade.CurrentPrice();
    ASSERT_GT(price, 0);
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), price);

    proxy.TryPayAmount(price);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(upgrade.Level(), level + 1);
    // The proxy has moved on to the next level's price by the time TryPayAmount returns.
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), upgrade.CurrentPrice());

    proxy.TryPayAmount(20);
    // The level rises without the proxy paying for it. The 20 already paid do not count towards
    // the new price, so the full price is due again.
    upgrade.LevelUp();
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), upgrade.CurrentPrice()) << "a new price, a new payment";
}

TEST_F(UpgradeCostProxyTest, AtTheMaximumLevelTheZoneIsInert) {
    CurrencyController& coins = *Wallet({{"coins", 1000}})[0];
    UpgradeController& upgrade = Upgrade(coins, 1);
    UpgradeCostProxyController& proxy = Proxy(upgrade);
    StepFrames(1);
    while (upgrade.CanLevelUp()) upgrade.LevelUp();
    const int level = upgrade.Level();
    // With no level left to buy the cost is 0. That must not count as a finished payment, or
    // TryPayAmount would report a completion without taking any coins.
    EXPECT_FLOAT_EQ(proxy.CurrentCosts()[0].Value(), 0);
    EXPECT_FALSE(proxy.CanPayAnyAmount());
    proxy.TryPayAmount(30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(upgrade.Level(), level);
    EXPECT_FLOAT_EQ(coins.Amount(), 1000);
}

TEST_F(UpgradeCostProxyTest, AHalfPaidLevelSurvivesARestart) {
    const auto build = [this] {
        CurrencyController& coins = *Wallet({{"coins", 1000}})[0];
        return &Proxy(Upgrade(coins, 5));
    };
    UpgradeCostProxyController* before = build();
    StepFrames(1);
    before->TryPayAmount(30);
    Settle(2.5);
    RestartWorld();
    UpgradeCostProxyController* proxy = build();
    StepFrames(2);
    // Loading the upgrade must not be taken for a price change, which would discard the 30 already
    // paid and show 100 again.
    EXPECT_FLOAT_EQ(proxy->CurrentCosts()[0].Value(), 100 - 30);
}

}  // namespace
}  // namespace unlockabletest

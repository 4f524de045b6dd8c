/*
 * Checks the decisions of the autoplay bot on hand-built input, mostly without a running world.
 * Gate labels are parsed into effects, and these effects, together with enemies and shop offers,
 * form the sights from which a policy picks a lane, a gate or a purchase. Expected values follow
 * from small numbers in the tables, so a changed rule shows up as a different lane or index. The
 * last tests cover the soak's helpers: the per-frame transform check, which does need a world, and
 * the memory reading.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "autoplay/Soak.h"
#include "support/WorldFixture.h"

namespace autoplay {
namespace {

TEST(GateEffectTest, ReadsWhatTheLabelsShowAndRefusesWhatNoPlayerCouldRead) {
    struct Case {
        const char* number;
        const char* description;
        float powerAfterTen;  // NaN: the labels are refused
        float rollerGrowth;
    };
    // NaN marks the rows whose labels must be refused. It compares unequal even to itself, so the
    // loop has to recognise it with `std::isnan` rather than with `==`.
    const float refused = std::numeric_limits<float>::quiet_NaN();
    // A Power gate changes the power and leaves the roller alone; a Size gate does the reverse.
    // Size numbers are percentages, so +25 grows the roller by 0.25, while x2 adds one whole width
    // and gives 1. Power may go below zero: 10 with -20 gives -10. The label "+1O" ends in a
    // letter, so a parser that stops at the first bad character would wrongly read it as +1.
    const Case cases[] = {
        {"+10", "Power", 20, 0},
        {"-20", "Power", -10, 0},
        {"x2", "Power", 20, 0},
        {"/2", "Power", 5, 0},
        {"/0", "Power", 10, 0},  // the game refuses to divide by 0, so nothing changes
        {"x1.234568E+07", "Power", 1.234568E+08f, 0},
        {"+25", "Size", 10, 0.25f},
        {"-20", "Size", 10, -0.2f},
        {"x2", "Size", 10, 1},
        {"", "Power", refused, 0},
        {"+", "Power", refused, 0},
        {"*2", "Power", refused, 0},
        {"+1O", "Power", refused, 0},
        {"+inf", "Power", refused, 0},
        {"+10", "", refused, 0},
        {"+10", "Speed", refused, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.number) + " " + test.description);
        const std::optional<GateEffect> effect = GateEffect::Read(test.number, test.description);
        if (std::isnan(test.powerAfterTen)) {
            EXPECT_FALSE(effect.has_value());
            // A refused label has no effect to inspect, so the checks below, which dereference the
            // optional, must be skipped.
            continue;
        }
        ASSERT_TRUE(effect.has_value());
        EXPECT_FLOAT_EQ(effect->PowerAfter(10), test.powerAfterTen);
        EXPECT_FLOAT_EQ(effect->RollerGrowth(), test.rollerGrowth);
    }
}

// Builds one gate of a row from its labels. The result of `Read` is dereferenced unchecked, so
// pass only labels that it accepts.
GateSight Gate(float lane, const char* number, const char* description = "Power") {
    return {lane, *GateEffect::Read(number, description)};
}

constexpr LaneBounds kBounds{-2, 2};

TEST(TargetLaneTest, TheGoodBotTakesTheStrongestGateAndTheBadOneTheWeakest) {
    Sight sight;
    sight.power = 10;
    // Starting from power 10, the three gates leave 10, 20 and 5. The Size gate does not count as
    // a gain in power, so the good bot takes x2 in lane 0 and the bad one takes -5 in lane 1.6.
    sight.gateRows = {{20, {Gate(-1.6f, "+25", "Size"), Gate(0, "x2"), Gate(1.6f, "-5")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 0);
    EXPECT_FLOAT_EQ(TargetLane(sight, BadPolicy(), kBounds), 1.6f);

    // Equal power: the wider roller is the better gate.
    sight.gateRows = {{20, {Gate(-1.6f, "-20", "Size"), Gate(1.6f, "+20", "Size")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 1.6f);
    EXPECT_FLOAT_EQ(TargetLane(sight, BadPolicy(), kBounds), -1.6f);

    // Gates beyond the reach of the swipe are driven at from as near as it goes.
    sight.gateRows = {{20, {Gate(-3, "x3"), Gate(3, "+1")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), -2);
}

TEST(TargetLaneTest, EnemiesAreMetOrAvoidedByThePowerTheyShow) {
    Sight sight;
    sight.power = 30;
    sight.lane = 0.5f;
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 0.5f) << "nothing ahead: stay";

    // Each entry holds distance, lane and power. With power 30 the bot beats 20 and ties with 30,
    // so the good policy heads for 1.8, while the bad one seeks out the 45 it cannot beat.
    sight.enemies = {{10, -1.8f, 20}, {11, 1.8f, 30}, {12, 0, 45}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 1.8f) << "the strongest it beats (a tie wins)";
    EXPECT_FLOAT_EQ(TargetLane(sight, BadPolicy(), kBounds), 0) << "the strongest of all";

    sight.power = 15;
    // Power 15 beats neither enemy. Lane 2 lies 3.8 and 2 away from them, whereas lane -2 would
    // pass only 0.2 from the first.
    sight.enemies = {{10, -1.8f, 20}, {11, 0, 45}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), 2)
        << "none it beats: as far from them as it goes";

    // What comes first decides: an enemy group past a gate row waits for the row.
    sight.gateRows = {{5, {Gate(-1.6f, "+10"), Gate(1.6f, "-10")}}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), -1.6f);
    sight.gateRows[0].distance = 30;
    sight.enemies = {{10, -1.8f, 5}, {40, 1.8f, 5}};
    EXPECT_FLOAT_EQ(TargetLane(sight, GoodPolicy(), kBounds), -1.8f) << "the far enemy is not of this group";
}

constexpr WeaponSight kHammer{60};
constexpr WeaponSight kArcCannon{20, 0.6f, false, 0.4f, 0.4f};
constexpr WeaponSight kBlaster{7, 0.3f, true, 0.5f, 0.4f};

/// A boss 4 s away that walks 5 a second; its hurt zone reaches `reach` behind it.
ShopSight BossIn(float seconds, float reach = 1) {
    ShopSight shop;
    shop.bossArrival = seconds;
    shop.bossSpeed = 5;
    shop.bossReach = reach;
    return shop;
}

TEST(PowerTakenFromBossTest, MeleeStrikesOnceFlatShotsHitAllTheWayArcingShellsOnlyIfTheyFallOnTheBoss) {
    struct Case {
        WeaponSight weapon;
        ShopSight shop;
        float taken;
        const char* why;
    };
    // The shot counts match the whole firing intervals that fit before the boss arrives: 4 / 0.3
    // gives 13 bolts and 4 / 0.6 gives 6 shells, while 0.2 s is shorter than one bolt interval. A
    // shell flies 0.4 s, in which a boss at speed 5 walks 2. A reach of 1.5 plus the shell's 0.4
    // makes 1.9 and misses; 1.7 plus 0.4 makes 2.1 and hits.
    const Case cases[] = {
        {kHammer, BossIn(4), 60, "one blow"},
        {kHammer, BossIn(0.5f), 60, "the boss walks into it however soon it comes"},
        {kBlaster, BossIn(4), 7 * 13, "only the shots fired before the blow"},
        {kBlaster, BossIn(0.2f), 0, "no time for a shot"},
        {kBlaster, BossIn(INFINITY), 0, "a boss that never comes is never shot"},
        {kArcCannon, BossIn(4, 1.5f), 0, "the boss walks 2 while a shell flies, out of the 1.9 it reaches"},
        {kArcCannon, BossIn(4, 1.7f), 20 * 6, "the zone and the shell reach past where the boss walks"},
    };
    for (const Case& test : cases) EXPECT_FLOAT_EQ(PowerTakenFromBoss(test.weapon, test.shop), test.taken) << test.why;
}

TEST(PickOfferTest, TheGoodBotBuysTheAffordableWeaponThatTakesMostAndTheBadOneNothing) {
    ShopSight shop = BossIn(4);
    shop.offers = {{"Hammer Offer", 10, true, kHammer},
                   {"Arc Cannon Offer", 25, true, kArcCannon},
                   {"Blaster Offer", 40, true, kBlaster}};
    struct Case {
        float bricks;
        float arrival;
        std::optional<size_t> good;
    };
    // `good` is an index into `shop.offers`. With the boss 4 s away the hammer takes 60, the arc
    // cannon 0 (1 + 0.4 is short of the 2 the boss walks) and the blaster 7 * 13 = 91. At 2 s the
    // blaster has time for 6 bolts, so its 42 loses to the hammer.
    const Case cases[] = {
        {45, 4.0f, 2},            // the blaster's bolts take more than the hammer's one blow
        {40, 4.0f, 2},            // the price exactly covered
        {39, 4.0f, 0},            // the blaster out of reach: the hammer beats the arc cannon
        {9, 4.0f, std::nullopt},  // nothing affordable
        {45, 2.0f, 0},            // a boss that comes soon leaves the blaster too little time
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.bricks << " bricks, boss in " << test.arrival << " s");
        shop.bricks = test.bricks;
        shop.bossArrival = test.arrival;
        EXPECT_EQ(GoodPolicy().PickOffer(shop), test.good);
        EXPECT_EQ(BadPolicy().PickOffer(shop), std::nullopt);
    }

    // 39 bricks keep the blaster out of reach, and a reach of 3 lets the shells land, so the arc
    // cannon takes 20 * 6 = 120 against the hammer's 60.
    shop.bricks = 39;
    shop.bossArrival = 4;
    shop.bossReach = 3;
    EXPECT_EQ(GoodPolicy().PickOffer(shop), 1u) << "shells that land on the boss beat the hammer's one blow";
    // Back to the short reach, so that the arc cannon takes nothing again and the hammer is the
    // expected choice once the blaster is locked.
    shop.bossReach = 1;

    // An offer the shop shows locked is not bought, whatever the counter says.
    shop.bricks = 45;
    shop.offers[2].interactable = false;
    EXPECT_EQ(GoodPolicy().PickOffer(shop), 0u);
    for (OfferSight& offer : shop.offers) offer.interactable = false;
    EXPECT_EQ(GoodPolicy().PickOffer(shop), std::nullopt) << "after a purchase the bot goes to the fight";
    EXPECT_EQ(GoodPolicy().PickOffer(ShopSight{}), std::nullopt) << "no shop on the screen";
}

// Each run is played wholly one way, both ways come up, and the same seed draws the same runs.
TEST(MixedPolicyTest, PlaysEachRunToWinOrToLoseAsTheSeedDraws) {
    // The situation separates the two ways of playing: the hammer costs exactly the bricks at
    // hand, so playing to win buys it. From power 10 the gates leave 20 and 5, so winning picks
    // index 0 and losing index 1.
    ShopSight shop;
    shop.bricks = 10;
    shop.offers = {{"Hammer Offer", 10, true, kHammer}};
    GateRowSight row{20, {Gate(-1.6f, "x2"), Gate(1.6f, "-5")}};
    // Each call starts from a fresh generator and a fresh policy, so the returned sequence depends
    // on the seed alone and two calls with the same seed can be compared.
    const auto draws = [&](uint64_t seed) {
        engine::Random random(seed);
        MixedPolicy policy;
        std::vector<bool> toWin;
        for (int run = 0; run < 40; ++run) {
            policy.BeginRun(random);
            EXPECT_EQ(policy.PickOffer(shop).has_value(), policy.PlaysToWin());
            EXPECT_EQ(policy.PickGate(row, 10), policy.PlaysToWin() ? 0u : 1u);
            toWin.push_back(policy.PlaysToWin());
        }
        return toWin;
    };
    const std::vector<bool> runs = draws(7);
    EXPECT_NE(std::count(runs.begin(), runs.end(), true), 0);
    EXPECT_NE(std::count(runs.begin(), runs.end(), false), 0);
    EXPECT_EQ(draws(7), runs);
}

TEST(MakePolicyTest, KnowsTheGoodTheBadAndTheMixedPolicyOnly) {
    // An empty name stands for the good policy, while an unknown name yields null instead of
    // falling back to a default.
    EXPECT_NE(dynamic_cast<GoodPolicy*>(MakePolicy("").get()), nullptr);
    EXPECT_NE(dynamic_cast<GoodPolicy*>(MakePolicy("good").get()), nullptr);
    EXPECT_NE(dynamic_cast<BadPolicy*>(MakePolicy("bad").get()), nullptr);
    EXPECT_NE(dynamic_cast<MixedPolicy*>(MakePolicy("mixed").get()), nullptr);
    EXPECT_EQ(MakePolicy("worse"), nullptr);
}

using CheckFrameTest = engine::testing::WorldFixture;

TEST_F(CheckFrameTest, NamesTheFirstObjectWhoseTransformIsNotFinite) {
    engine::SceneObject& object = Create("Wheel");
    EXPECT_EQ(CheckFrame(GetWorld()), "");
    // NaN and infinity are tried on different axes, so a check that looks for NaN alone or at one
    // coordinate alone fails here.
    for (const glm::vec3 bad : {glm::vec3(NAN, 0, 0), glm::vec3(0, INFINITY, 0)}) {
        object.GetTransform().SetLocalPosition(bad);
        EXPECT_EQ(CheckFrame(GetWorld()), "'Wheel' has a transform that is not finite");
    }
    // The position is made finite again so that the scale by itself has to trigger the message.
    object.GetTransform().SetLocalPosition({});
    object.GetTransform().SetLocalScale({1, -INFINITY, 1});
    EXPECT_EQ(CheckFrame(GetWorld()), "'Wheel' has a transform that is not finite");
}

TEST(ResidentBytesTest, ReadsTheResidentMemoryOfThisProcess) {
    // Only a lower bound of 1 MiB is checked, since the exact amount varies between runs and
    // platforms.
    EXPECT_GT(ResidentBytes(), 1024u * 1024u);
}

}  // namespace
}  // namespace autoplay

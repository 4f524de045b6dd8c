#include <iterator>
#include <ostream>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Soak.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace e2e {
namespace {

struct AutoplayCase {
    int level;
    const char* policy;
    bool wins;
    /// The offer the bot buys at the boss, empty for none.
    const char* buys = "";
};

void PrintTo(const AutoplayCase& play, std::ostream* out) {
    *out << play.policy << " bot on level " << play.level + 1;
}

class AutoplayTest : public GameFixture, public ::testing::WithParamInterface<AutoplayCase> {};

// Every shipped level, played by the good bot and by the bad one from the start screen to the end panel and
// through its button, checked every frame as the long soak checks them. The good bot rides the whole road,
// buys the weapon that beats the boss and wins; the bad one dies on the road before any fight.
TEST_P(AutoplayTest, TheGoodBotArmsItselfAndBeatsTheBossAndTheBadBotDiesOnTheRoad) {
    const AutoplayCase& play = GetParam();
    StartOnLevel(play.level);
    auto input = std::make_unique<autoplay::AutoplayInput>(GetWorld(), autoplay::MakePolicy(play.policy));
    const autoplay::AutoplayInput& bot = *input;
    GetWorld().SetInputSource(std::move(input));

    const autoplay::SoakReport report = autoplay::RunSoak(GetWorld(), bot, 1, 60 * 60);
    EXPECT_EQ(report.failure, "");
    EXPECT_EQ(report.outcomes.Played(), 1u);
    EXPECT_EQ(report.outcomes.won, play.wins ? 1u : 0u);
    if (play.wins) {
        ASSERT_EQ(bot.PowerAtFights().size(), 1u) << "the bot tapped the attack button once";
        EXPECT_GT(bot.PowerAtFights().front(), 0) << "the bot saw itself reach the fight with power left";
        EXPECT_EQ(bot.Purchases(), std::vector<std::string>{play.buys});
    } else {
        EXPECT_TRUE(bot.PowerAtFights().empty()) << "the bot reached a fight it should have lost before";
        EXPECT_TRUE(bot.Purchases().empty());
    }
    StepFrames(3);
    EXPECT_TRUE(IsShown("Start Button")) << "the button the bot tapped loaded the next try";
}

/// The weapon each shipped level needs (docs/levels.md), which is what the good bot can afford and buys.
std::vector<AutoplayCase> EveryLevelByBothBots() {
    const char* const weapons[] = {"Hammer Offer",  "Arc Cannon Offer", "Arc Cannon Offer", "Arc Cannon Offer",
                                   "Blaster Offer", "Blaster Offer",    "Blaster Offer",    "Blaster Offer",
                                   "Blaster Offer", "Blaster Offer"};
    std::vector<AutoplayCase> cases;
    for (int level = 0; level < static_cast<int>(std::size(weapons)); ++level)
        cases.push_back({level, "good", true, weapons[level]});
    for (int level = 0; level < static_cast<int>(std::size(weapons)); ++level) cases.push_back({level, "bad", false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, AutoplayTest, ::testing::ValuesIn(EveryLevelByBothBots()),
                         [](const ::testing::TestParamInfo<AutoplayCase>& info) {
                             return std::string(info.param.policy) + "Level" +
                                    std::to_string(info.param.level + 1);
                         });

using ShopSightTest = GameFixture;

// The first level's weak lane to the shop: the bot reads the offers, their prices and locks, the brick
// counter and the boss the way they show.
TEST_F(ShopSightTest, TheEyesReadTheShopAsItShows) {
    autoplay::Eyes eyes;
    Play("0 tapon Start Button\n20 drag 270 480 130 480 10\n");
    StepFrames(60);
    ASSERT_NE(eyes.Look(GetWorld()), nullptr);
    EXPECT_TRUE(eyes.Look(GetWorld())->shop.offers.empty()) << "no shop on the road";
    for (int frame = 0; frame < 60 * 30 && !IsShown("Shop"); ++frame) StepFrames(1);
    ASSERT_TRUE(IsShown("Shop"));

    const autoplay::Sight* sight = eyes.Look(GetWorld());
    ASSERT_NE(sight, nullptr);
    const autoplay::ShopSight& shop = sight->shop;
    EXPECT_EQ(fmt::format("{}", shop.bricks), Find("Brick Count")->GetComponent<engine::Text>()->text);
    EXPECT_GE(shop.bricks, 10);
    // The boss stands about 19 units off and walks 5 a second.
    EXPECT_NEAR(shop.bossArrival, 3.9f, 0.3f);
    ASSERT_EQ(shop.offers.size(), 3u);
    const struct {
        const char* button;
        float price;
        autoplay::WeaponSight weapon;
    } expected[] = {{"Hammer Offer", 10, {60, 0, false, 0, 0}},
                    {"Arc Cannon Offer", 25, {20, 0.6f, false, 0.4f, 0.4f}},
                    {"Blaster Offer", 40, {12, 0.3f, true, 0.5f, 0.4f}}};
    for (size_t index = 0; index < 3; ++index) {
        const autoplay::OfferSight& offer = shop.offers[index];
        SCOPED_TRACE(offer.button);
        EXPECT_EQ(offer.button, expected[index].button);
        EXPECT_EQ(offer.price, expected[index].price);
        EXPECT_EQ(offer.interactable, Find(offer.button)->GetComponent<engine::Button>()->interactable);
        EXPECT_EQ(offer.interactable, shop.bricks >= offer.price);
        EXPECT_FLOAT_EQ(offer.weapon.hitPower, expected[index].weapon.hitPower);
        EXPECT_FLOAT_EQ(offer.weapon.shotInterval, expected[index].weapon.shotInterval);
        EXPECT_EQ(offer.weapon.flatShots, expected[index].weapon.flatShots);
        EXPECT_FLOAT_EQ(offer.weapon.flightSeconds, expected[index].weapon.flightSeconds);
        EXPECT_FLOAT_EQ(offer.weapon.shotRadius, expected[index].weapon.shotRadius);
    }
    // The hurt zone reaches well behind the boss, so the arc cannon's shells fall on it as it walks.
    EXPECT_FLOAT_EQ(shop.bossSpeed, 5);
    EXPECT_GT(shop.bossReach + 0.4f, shop.bossSpeed * 0.4f);

    Play("0 tapon Hammer Offer\n");
    StepFrames(3);
    const autoplay::ShopSight& locked = eyes.Look(GetWorld())->shop;
    for (const autoplay::OfferSight& offer : locked.offers) EXPECT_FALSE(offer.interactable);
    EXPECT_EQ(locked.bricks, 0) << "the counter hides at the purchase";
}

using LevelReloadTest = GameFixture;

// The meshes, materials and state transitions a level's objects make for themselves go with them.
TEST_F(LevelReloadTest, ReloadingALevelLeavesNothingOfTheOldOneBehind) {
    autoplay::ObjectCounts counts;
    for (int load = 0; load < 3; ++load) {
        SCOPED_TRACE(load);
        EXPECT_EQ(counts.CheckLevelStart(GetWorld()), "");
        EXPECT_EQ(autoplay::CheckFrame(GetWorld()), "");
        ASSERT_TRUE(GetWorld().LoadScene(0));
        StepFrames(2);
    }
}

}  // namespace
}  // namespace e2e

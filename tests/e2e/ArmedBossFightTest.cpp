#include <ostream>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "combat/BossHurtController.h"
#include "combat/EnemyController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace e2e {
namespace {

struct Purchase {
    const char* offer;
    const char* weapon;
    bool wins;
};

void PrintTo(const Purchase& purchase, std::ostream* out) {
    *out << purchase.offer;
}

/// The third level, driven lane by lane as a player would to its boss of 100, mining enough for the arc cannon
/// but not the blaster. The arc cannon's shells, falling on the boss as it walks in, take 100 before its blow;
/// the hammer strikes once for 60.
class ArmedBossFightTest : public GameFixture, public ::testing::WithParamInterface<Purchase> {
  protected:
    ArmedBossFightTest() { StartOnLevel(2); }

    void DriveToTheShop() {
        TapStart();
        // Where along the road to steer, and to which lane: the better gates, the beatable enemies and the
        // weak stones.
        constexpr std::pair<double, float> kRoute[] = {
            {0.0, -1.75}, {0.195, 1.8}, {0.25, -2.0}, {0.36, -1.6}, {0.43, 1.75}, {0.50, 1.6}, {0.545, 0},
            {0.59, -1.6}, {0.64, -2.3}, {0.70, 1.8},  {0.77, 1.6},  {0.86, 1.75}, {0.905, 0}};
        for (const auto& [percent, lane] : kRoute) {
            DriveTo(percent);
            SteerTo(lane);
        }
        for (int frame = 0; frame < 60 * 20 && !IsShown("Shop"); ++frame) StepFrames(1);
    }
    std::string TextOf(const std::string& label) { return Find(label)->GetComponent<engine::Text>()->text; }
    bool Interactable(const std::string& offer) {
        return Find(offer)->GetComponent<engine::Button>()->interactable;
    }
};

TEST_P(ArmedBossFightTest, TheWeaponBoughtWithTheMinedBricksDecidesTheFight) {
    const Purchase& purchase = GetParam();
    int wins = 0;
    Manager().OnGameWon.Add([&wins] { ++wins; });
    DriveToTheShop();
    ASSERT_TRUE(IsShown("Shop"));
    ASSERT_TRUE(Player().IsAlive());
    const float bricks = Bricks();
    ASSERT_GE(bricks, 25) << "the route mined enough for the arc cannon";
    EXPECT_EQ(TextOf("Brick Count"), fmt::format("{}", bricks));
    EXPECT_EQ(TextOf("Hammer Offer Price"), "10");
    EXPECT_EQ(TextOf("Arc Cannon Offer Price"), "25");
    EXPECT_EQ(TextOf("Blaster Offer Price"), "40");
    EXPECT_TRUE(Interactable("Hammer Offer"));
    EXPECT_TRUE(Interactable("Arc Cannon Offer"));
    EXPECT_EQ(Interactable("Blaster Offer"), bricks >= 40);
    const RunnerBuilder::EnemyController& boss = *GetWorld().FindObjectOfType<BossHurtController>()->Boss();
    EXPECT_EQ(boss.Power(), 100);

    // The bricks fly off the piles one after another before the attack.
    Play(fmt::format("0 tapon {}\n360 tapon Attack Button\n", purchase.offer));
    StepFrames(3);
    EXPECT_TRUE(IsShown(purchase.weapon));
    EXPECT_FALSE(IsShown("Roller"));
    EXPECT_FALSE(IsShown("Brick Counter"));
    for (const char* offer : {"Hammer Offer", "Arc Cannon Offer", "Blaster Offer"})
        EXPECT_FALSE(Interactable(offer));
    StepSeconds(6);
    EXPECT_EQ(Stacked(), 0) << "every brick left the vehicle";
    EXPECT_TRUE(Manager().fightStarted);

    for (int frame = 0; frame < 60 * 20 && !IsShown("Completed Panel") && !IsShown("Fail Panel"); ++frame)
        StepFrames(1);
    EXPECT_EQ(IsShown("Completed Panel"), purchase.wins);
    EXPECT_EQ(IsShown("Fail Panel"), !purchase.wins);
    EXPECT_EQ(wins, purchase.wins ? 1 : 0);
    EXPECT_EQ(boss.Power() == 0, purchase.wins);
}

INSTANTIATE_TEST_SUITE_P(Offers, ArmedBossFightTest,
                         ::testing::Values(Purchase{"Arc Cannon Offer", "Arc Cannon", true},
                                           Purchase{"Hammer Offer", "Hammer", false}),
                         [](const ::testing::TestParamInfo<Purchase>& info) {
                             std::string name = info.param.weapon;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace e2e

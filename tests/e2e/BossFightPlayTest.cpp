/*
 * Plays the first level into its boss fight and checks how the fight ends with a ranged weapon and
 * without one. The fixture's constructor drives to the fight, so a test body only has to arm the
 * vehicle, tap the attack button and let frames run. A fight is over when the completed or the
 * fail panel shows, and the tests then compare the panels with the powers left.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "combat/BossHurtController.h"
#include "combat/EnemyController.h"
#include "core/GameLevelsController.h"
#include "platform/ui/Text.h"
#include "runner/VehicleController.h"

namespace e2e {
namespace {

/// The first level played to its boss: the vehicle is driven down the road's centre to the fight.
class BossFightPlayTest : public GameFixture {
  protected:
    BossFightPlayTest() {
        TapStart();
        // Gives up after 2400 frames without failing, so the tests assert isfighting first.
        for (int frame = 0; frame < 60 * 40 && !Manager().isfighting; ++frame) StepFrames(1);
    }

    RunnerBuilder::EnemyController& Boss() {
        return *GetWorld().FindObjectOfType<BossHurtController>()->Boss();
    }
    VehicleController& Vehicle() { return dynamic_cast<VehicleController&>(Player()); }
    /// Plays until the level is won or lost, at most `seconds`.
    void FightFor(double seconds) {
        // FightFor(20) steps at most 1200 frames and returns quietly when neither panel came up,
        // which leaves the verdict to the caller.
        for (int frame = 0; frame < seconds * 60 && !IsShown("Completed Panel") && !IsShown("Fail Panel");
             ++frame)
            StepFrames(1);
    }
};

class RangedWinTest : public BossFightPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(RangedWinTest, ARangedWeaponBringsTheBossDownBeforeItReachesTheVehicle) {
    ASSERT_TRUE(Manager().isfighting) << "the road led to the boss";
    ASSERT_TRUE(Player().IsAlive());
    EXPECT_NEAR(Player().GetTransform().Position().x, 0, 1e-4f) << "the vehicle stands centred";
    EXPECT_TRUE(IsShown("Attack Button"));
    EXPECT_FALSE(IsShown("Boss Power"));

    // Switches the weapon on directly, with no purchase in the shop; 1 is the arc cannon and 2 the
    // blaster.
    Vehicle().ActivateWeapon(GetParam());
    EXPECT_TRUE(IsShown(GetParam() == 1 ? "Arc Cannon" : "Blaster"));
    Play("0 tapon Attack Button\n");
    StepFrames(3);
    EXPECT_TRUE(Manager().fightStarted);
    EXPECT_FALSE(IsShown("Attack Button"));
    EXPECT_TRUE(IsShown("Boss Power"));

    FightFor(20);
    EXPECT_TRUE(IsShown("Completed Panel"));
    EXPECT_FALSE(IsShown("Fail Panel"));
    EXPECT_EQ(Boss().Power(), 0);
    EXPECT_TRUE(Player().IsAlive());
    StepFrames(150);  // shells still in flight hit the fallen boss and restart the count
    EXPECT_EQ(Find("Boss Power Counter")->GetComponent<engine::Text>()->text, "0");
}

INSTANTIATE_TEST_SUITE_P(ArcCannonAndBlaster, RangedWinTest, ::testing::Values(1, 2));

TEST_F(BossFightPlayTest, AttackingWithoutAWeaponLetsTheBossWipeThePlayerOut) {
    ASSERT_TRUE(Manager().isfighting);
    // Read before the attack, so that the last check can show the boss lost nothing.
    const float bossPower = Boss().Power();
    Play("0 tapon Attack Button\n");
    FightFor(30);
    EXPECT_TRUE(IsShown("Fail Panel"));
    EXPECT_FALSE(IsShown("Completed Panel"));
    EXPECT_EQ(Player().Power(), 0);
    EXPECT_EQ(Boss().Power(), bossPower) << "the roller is no weapon";
}

}  // namespace
}  // namespace e2e

/*
 * Plays the mining lane of the first level through scripted taps and drags. The tests follow the
 * bricks from the stones to the piles on the vehicle, through the shop at the end of the road and
 * into the boss fight. They also check that stone labels are written once and that a retry brings
 * back whole stones and an empty balance.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "GameFixture.h"
#include "combat/PowerUIController.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitive.h"
#include "platform/render/TextLabel3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "runner/StoneInteractionController.h"

namespace e2e {
namespace {

using MiningShopTest = GameFixture;

TEST_F(MiningShopTest, TheWeakLaneMinesBricksThatBuyAWeaponAtTheEndOfTheRoad) {
    Play("0 tapon Start Button\n20 drag 270 480 130 480 10\n");
    // The loop gives up after 1800 frames, so a run that never reaches the shop fails at the next
    // line instead of hanging.
    for (int frame = 0; frame < 60 * 30 && !IsShown("Shop"); ++frame) StepFrames(1);
    ASSERT_TRUE(IsShown("Shop"));
    EXPECT_TRUE(Player().IsAlive());
    EXPECT_TRUE(Manager().isfighting);
    EXPECT_GE(Bricks(), 10) << "the weak stones gave enough for the hammer";
    StepSeconds(1);
    EXPECT_EQ(static_cast<float>(Stacked()), Bricks()) << "every brick sits on a pile";
    ASSERT_TRUE(IsShown("Brick Counter"));
    EXPECT_EQ(Find("Brick Count")->GetComponent<engine::Text>()->text, fmt::format("{}", Bricks()));
    EXPECT_TRUE(Find("Hammer Offer")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(Find("Arc Cannon Offer")->GetComponent<engine::Button>()->interactable, Bricks() >= 25);
    EXPECT_EQ(Find("Blaster Offer")->GetComponent<engine::Button>()->interactable, Bricks() >= 40);

    // Taken before the purchase, both to set the length of the wait below and to show that the
    // balance is the same afterwards.
    const float bricks = Bricks();
    Play("0 tapon Hammer Offer\n");
    StepFrames(3);
    EXPECT_TRUE(IsShown("Hammer"));
    EXPECT_FALSE(IsShown("Roller"));
    EXPECT_FALSE(Find("Hammer Offer")->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(IsShown("Brick Counter"));
    // The wait grows with the load, 0.1 s a brick and 0.7 s on top: 10 bricks get 1.7 s to leave.
    StepSeconds(0.1f * bricks + 0.7f);
    EXPECT_EQ(Stacked(), 0) << "the bricks left the vehicle";
    EXPECT_FLOAT_EQ(Bricks(), bricks) << "the shop takes nothing from the currency";

    Play("0 tapon Attack Button\n");
    StepFrames(3);
    EXPECT_FALSE(IsShown("Shop"));
    EXPECT_TRUE(Manager().fightStarted) << "the attack button starts the boss fight";
    EXPECT_TRUE(IsShown("Boss Power"));
}

TEST_F(MiningShopTest, EveryStoneShowsItsPowerOnceBeforeItsFirstFrame) {
    StepFrames(1);
    std::vector<StoneInteractionController*> stones;
    GetWorld().FindObjectsOfType(stones);
    ASSERT_FALSE(stones.empty());
    for (StoneInteractionController* stone : stones) {
        auto* label = stone->GetSceneObject().GetComponentInChildren<engine::TextLabel3D>();
        EXPECT_EQ(label->text, PowerUIController::LabelText(stone->Power())) << stone->Name();
        // A marker no stone would write itself. If anything set the label again during the run,
        // the marker would be gone at the check below.
        label->text = "kept";
    }
    Play("0 tapon Start Button\n20 drag 270 480 130 480 10\n");
    for (int frame = 0; frame < 60 * 10 && Bricks() < 3; ++frame) StepFrames(1);
    ASSERT_GE(Bricks(), 3) << "a stone was mined meanwhile";
    // These are the pointers collected before the run, so the test needs the stone objects to
    // outlast the mining.
    for (StoneInteractionController* stone : stones) {
        EXPECT_EQ(stone->GetSceneObject().GetComponentInChildren<engine::TextLabel3D>()->text, "kept")
            << stone->Name() << ": the label is never written again";
    }
}

TEST_F(MiningShopTest, ARetryAfterMiningStartsWithNoBricksAndWholeStones) {
    Play("0 tapon Start Button\n20 drag 270 480 130 480 10\n");
    for (int frame = 0; frame < 60 * 10 && Bricks() < 3; ++frame) StepFrames(1);
    ASSERT_GE(Bricks(), 3);
    Play("0 tapon Pause Button\n3 tapon Retry Button\n");
    StepFrames(8);
    ASSERT_TRUE(IsShown("Start Button"));
    EXPECT_FLOAT_EQ(Bricks(), 0);
    std::vector<StoneInteractionController*> stones;
    // The stones are looked up only after the retry, so that those of the reloaded level are
    // checked and not the mined ones.
    GetWorld().FindObjectsOfType(stones);
    ASSERT_FALSE(stones.empty());
    engine::Mesh& whole = GetWorld().CreateAsset<engine::Mesh>("whole stone");
    for (StoneInteractionController* stone : stones) {
        const auto* shape = stone->GetSceneObject().GetComponentInChildren<engine::MeshPrimitive>();
        ASSERT_NE(shape, nullptr);
        // Builds the shape anew from its primitive and compares the vertices with those the stone
        // displays; a dent would make them differ. One mesh serves as the yardstick for each stone
        // in turn.
        shape->BuildMesh(whole);
        EXPECT_EQ(shape->GetComponent<engine::MeshFilter>()->GetMesh().Vertices(), whole.Vertices())
            << "not dented yet";
    }
}

}  // namespace
}  // namespace e2e

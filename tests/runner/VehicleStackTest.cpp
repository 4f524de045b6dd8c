/*
 * Checks how bricks are shared out over the vehicle's three piles and how they are spent again.
 * Fill pushes new bricks straight onto the piles, SpendAllResources takes them off over time, and
 * RecordSpending notes the pile and the unscaled time of each removal. RecordSpending has to be
 * called before the spending starts, since it hears of removals through a subscription.
 */
#include <gmock/gmock.h>

#include "MiningFixture.h"
#include "platform/data/Instantiate.h"

namespace runnertest {
namespace {

class VehicleStackTest : public MiningFixture {
  protected:
    ResourceController& NewBrick() {
        engine::SceneObject* object = engine::Instantiation::Instantiate(GetWorld(), *brickTemplate);
        return *object->GetComponent<ResourceController>();
    }
    // Adds to what the piles already hold, in pile order, and stops at the first push that is
    // refused.
    void Fill(std::initializer_list<int> counts) {
        size_t index = 0;
        for (int count : counts) {
            for (int i = 0; i < count; ++i) ASSERT_TRUE(stacks[index]->Push(&NewBrick()));
            ++index;
        }
    }
    /// The pile (1-based) each brick leaves from, with the unscaled time it left at.
    void RecordSpending() {
        for (size_t i = 0; i < stacks.size(); ++i) {
            stacks[i]->OnStackChanged.Subscribe([this, i](auto*, const auto& change) {
                // Changes that merely add bricks are skipped, so Fill can be called after
                // RecordSpending without leaving entries.
                if (change.removed.empty()) return;
                piles.push_back(static_cast<int>(i + 1));
                times.push_back(static_cast<float>(GetWorld().GetTime().unscaledTime));
            });
        }
    }
    std::vector<int> Counts() const { return {stacks[0]->Count(), stacks[1]->Count(), stacks[2]->Count()}; }

    std::vector<int> piles;
    std::vector<float> times;
};

// The piles grow from 0,0,0 to 1,0,0, then 1,1,0 and 1,1,1, where the tie sends the fourth brick
// to the first pile. At 2,1,1 that pile is also the fullest.
TEST_F(VehicleStackTest, NewBricksGoToTheLowestPileAndTheFirstOfEquals) {
    std::vector<ResourceStackController*> chosen;
    for (int i = 0; i < 4; ++i) {
        ResourceStackController* next = vehicleStacks->GetNextStack();
        chosen.push_back(next);
        next->Push(&NewBrick());
    }
    EXPECT_THAT(chosen, ::testing::ElementsAre(stacks[0], stacks[1], stacks[2], stacks[0]));
    EXPECT_EQ(vehicleStacks->GetInverseNextStack(), stacks[0]) << "the fullest, first of equals";
}

TEST(VehicleStackWithoutPilesTest, ChoosesNothing) {
    VehicleStackController stacks;
    EXPECT_EQ(stacks.GetNextStack(), nullptr);
    EXPECT_EQ(stacks.GetInverseNextStack(), nullptr);
}

// The parameter is the time scale. At 0 game time stands still, so bricks that still leave on
// schedule must be timed by the unscaled clock.
class VehicleSpendingTest : public VehicleStackTest, public ::testing::WithParamInterface<float> {};

TEST_P(VehicleSpendingTest, BricksLeaveFromTheFullestPileATenthOfASecondApartInRealTime) {
    GetWorld().GetTime().timeScale = GetParam();
    Fill({2, 3, 3});
    // References are taken before the spending, because afterwards the piles can no longer lead to
    // these bricks.
    std::vector<engine::Ref<ResourceController>> held;
    for (ResourceStackController* stack : stacks)
        for (int i = 0; i < stack->Count(); ++i) held.emplace_back(stack->GetItemAt(i));
    RecordSpending();
    const float start = static_cast<float>(GetWorld().GetTime().unscaledTime);
    vehicleStacks->SpendAllResources();
    StepSeconds(1);

    // From 2,3,3 the second pile is the first of the fullest, giving 2,2,3, then the third gives
    // 2,2,2, and from there the piles take turns.
    EXPECT_THAT(piles, ::testing::ElementsAre(2, 3, 1, 2, 3, 1, 2, 3));
    ASSERT_EQ(times.size(), 8u);
    // The first brick leaves at once and the eighth after 0.7 seconds, within the second stepped
    // above.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - start, 0.1f * i, 0.02f) << "brick " << i;
    GetWorld().GetTime().timeScale = 1;  // the looks' own animation runs in game time
    StepSeconds(0.6);
    for (const auto& brick : held) {
        ASSERT_TRUE(brick) << "the bricks themselves stay";
        EXPECT_EQ(brick->content->LocalScale(), glm::vec3(0)) << "their looks shrank away";
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, VehicleSpendingTest, ::testing::Values(1.0f, 0.0f));

TEST_F(VehicleStackTest, SpendingSurvivesEmptiedPilesAndTheStacksGoingMidway) {
    RecordSpending();
    vehicleStacks->SpendAllResources();
    StepSeconds(0.5);
    EXPECT_TRUE(piles.empty()) << "no bricks, nothing scheduled";

    Fill({1, 1, 1});
    vehicleStacks->SpendAllResources();
    StepFrames(1);
    for (ResourceStackController* stack : stacks) stack->Pop();  // something else takes the rest
    StepSeconds(0.3);
    EXPECT_THAT(Counts(), ::testing::ElementsAre(0, 0, 0));

    Fill({2, 2, 2});
    // Forgets the removals of the previous round, which the same subscription recorded.
    piles.clear();
    vehicleStacks->SpendAllResources();
    // Long enough for the bricks due at 0 and 0.1 seconds but not for the one at 0.2, so four are
    // left when the stacks are destroyed.
    StepSeconds(0.15);
    EXPECT_EQ(piles.size(), 2u);
    GetWorld().DestroyImmediate(vehicleStacks->GetSceneObject());  // a retry mid-spend
    StepSeconds(1);
    EXPECT_EQ(piles.size(), 2u) << "the spending calls died with the stacks";
}

}  // namespace
}  // namespace runnertest

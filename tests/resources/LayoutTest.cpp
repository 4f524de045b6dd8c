/*
 * Pushes items into stacks and reads back their transforms to check where each layout puts them.
 * Fill returns the items in push order, so for a stack that started empty index i is also the
 * item's place in it. Some tests read positions straight after the pushes, others first step
 * frames so that a physics step lays the stack out again. AntennaTest adds a pole whose end marks
 * the tip of the column, and the last test follows a marker that reacts to the stack filling up.
 */
#include <gmock/gmock.h>

#include <vector>

#include "ResourceFixture.h"
#include "core/ObjectExtensions.h"
#include "resources/ResourceAntennaStackController.h"
#include "resources/ResourceLayeredStackController.h"
#include "resources/ResourceStackMaxIndicatorController.h"

namespace engine::testing {
namespace {

class LayoutTest : public ResourceFixture {
  protected:
    template <class Stack>
    std::vector<ResourceController*> Fill(Stack& stack, int count) {
        std::vector<ResourceController*> items;
        for (int i = 0; i < count; ++i) {
            // Items start at (10, 10, 10), so the small expected coordinates can only come from
            // the stack's own layout.
            items.push_back(&MakeItem({10, 10, 10}));
            EXPECT_TRUE(stack.Push(items.back()));
        }
        return items;
    }
    static float Yaw(const ResourceController& item) { return item.GetTransform().LocalEulerAngles().y; }
};

TEST_F(LayoutTest, LayeredStackFillsCentredLayersRowByRow) {
    auto& stack = MakeStack<ResourceLayeredStackController>();
    stack.maxRows = 3;
    stack.maxCols = 2;
    // Three places along x and two along z make a layer of six, both centred on zero. Item 4 has x
    // = 4 % 3 - 1 = 0 and z = 4 / 3 - 0.5 = 0.5; item 6 opens the next layer at y = 1.
    const auto items = Fill(stack, 7);
    const std::vector<glm::vec3> expected{{-1, 0, -0.5f}, {0, 0, -0.5f}, {1, 0, -0.5f}, {-1, 0, 0.5f},
                                          {0, 0, 0.5f},   {1, 0, 0.5f},  {-1, 1, -0.5f}};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_THAT(items[i]->GetTransform().LocalPosition(), NearVec(expected[i])) << "item " << i;
    }
}

TEST_F(LayoutTest, LayeredYawsRepeatEveryPassWithoutReseedingTheSharedGenerator) {
    auto& stack = MakeStack<ResourceLayeredStackController>();
    stack.maxRows = 2;
    stack.maxCols = 2;
    // A copy taken before the first push. Had any layout drawn from the world's generator, the two
    // next values at the end would differ.
    Random shared = GetWorld().GetRandom();
    const auto items = Fill(stack, 5);
    std::vector<float> first;
    for (const ResourceController* item : items) first.push_back(Yaw(*item));
    // Guards the loop below: if the yaws were all equal, repeating them would prove nothing.
    EXPECT_NE(first[0], first[1]);
    StepFrames(3);  // physics steps lay the stack out again
    for (size_t i = 0; i < items.size(); ++i) EXPECT_NEAR(Yaw(*items[i]), first[i], 1e-3f);
    EXPECT_EQ(GetWorld().GetRandom().Value(), shared.Value()) << "the game's generator went on undisturbed";
}

TEST_F(LayoutTest, LayeredGridCountsBelowOneCountAsOneAndDestroyedItemsLeaveNoGap) {
    auto& stack = MakeStack<ResourceLayeredStackController>();
    // Both counts act as 1, which leaves one item per layer and makes the stack a plain column.
    stack.maxRows = 0;
    stack.maxCols = -2;
    const auto items = Fill(stack, 3);
    // The last item must end at y = 1 and not 2, so the destroyed one no longer counts as a layer.
    // Only items 0 and 2 are read from here on.
    GetWorld().DestroyImmediate(items[1]->GetSceneObject());
    StepFrames(2, 0.02f);  // started, then laid out in a physics step
    EXPECT_THAT(items[0]->GetTransform().LocalPosition(), NearVec(glm::vec3(0, 0, 0)));
    EXPECT_THAT(items[2]->GetTransform().LocalPosition(), NearVec(glm::vec3(0, 1, 0)));
}

// Members are initialised in the order they are declared, so the stack and both pole transforms
// exist before the constructor body links them.
class AntennaTest : public LayoutTest {
  protected:
    AntennaTest() {
        // The pole end hangs under its own parent, which sits beside the container and may be moved.
        poleParent.SetParent(stack.StackContainer(), false);
        poleEnd.SetParent(&poleParent, false);
        stack.SetPoleEnd(&poleEnd);
    }
    // The container sits at x = 5, so the expected local positions hold only if the layout works
    // in the container's space and not the world's.
    ResourceAntennaStackController& stack = MakeStack<ResourceAntennaStackController>(-1, {5, 0, 0});
    Transform& poleParent = Create("pole").GetTransform();
    Transform& poleEnd = Create("pole end").GetTransform();
};

TEST_F(AntennaTest, ColumnStandsStraightUnderAPoleEndAboveIt) {
    // Turned by -90 degrees about x, the pole end's local (0, 0, 4) becomes (0, 4, 0) in the
    // container. That is straight above the column, so there is no sideways bend.
    poleParent.SetLocalEulerAngles({-90, 0, 0});  // the pole's z points up the column
    const auto items = Fill(stack, 3);
    // Scaled after it was pushed, so the new height counts only once a later layout runs. The
    // heights 1 + 2 + 1 put the tip at 4 and the third item at 1 + 2 = 3.
    items[1]->GetTransform().SetLocalScale({1, 2, 1});
    StepFrames(2, 0.02f);  // started, then laid out in a physics step
    EXPECT_THAT(items[0]->GetTransform().LocalPosition(), NearVec(glm::vec3(0, 0, 0)));
    EXPECT_THAT(items[1]->GetTransform().LocalPosition(), NearVec(glm::vec3(0, 1, 0)));
    EXPECT_THAT(items[2]->GetTransform().LocalPosition(), NearVec(glm::vec3(0, 3, 0)))
        << "the middle one is 2 high";
    EXPECT_THAT(poleEnd.LocalPosition(), NearVec(glm::vec3(0, 0, 4)));
    EXPECT_EQ(stack.GetNextPositionTransform(), &poleEnd);
}

TEST_F(AntennaTest, ColumnBendsWithTheSquareOfItsHeightTowardsTheTip) {
    poleParent.SetLocalPosition({2, 0, 0});
    const auto one = Fill(stack, 1);
    EXPECT_THAT(one[0]->GetTransform().LocalPosition(), NearVec(glm::vec3(0)))
        << "one item stays at the origin";
    // No frame is stepped here: the pushes themselves lay the column out. The earlier item stays
    // at height 0, so these three stand at heights 1, 2 and 3.
    const auto more = Fill(stack, 3);
    // H = 4, so the tip is at (2, 0, 4) in the container: x = 2 (h/4)², z = 4 (h/4)².
    EXPECT_THAT(more[0]->GetTransform().LocalPosition(), NearVec(glm::vec3(0.125f, 1, 0.25f)));
    EXPECT_THAT(more[1]->GetTransform().LocalPosition(), NearVec(glm::vec3(0.5f, 2, 1)));
    EXPECT_THAT(more[2]->GetTransform().LocalPosition(), NearVec(glm::vec3(1.125f, 3, 2.25f)));
    // The identity rotation: items shift along the bend but do not tilt with it.
    EXPECT_EQ(more[2]->GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(LayoutTest, MaxIndicatorShowsAboveTheArrivalPointWhileTheStackIsFull) {
    auto& stack = MakeStack(2, {0, 3, 0});
    SceneObject& indicatorObject = Create("indicator");
    indicatorObject.SetActive(false);
    // The parent link is all that ties the indicator to this stack, so it is made before the
    // object is activated.
    indicatorObject.GetTransform().SetParent(&stack.GetTransform(), false);
    SceneObject& marker = Create("marker");
    auto& indicator = indicatorObject.AddComponent<ResourceStackMaxIndicatorController>();
    indicator.content = &marker.GetTransform();
    indicator.offset = {1, 0.5f, 2};
    indicatorObject.SetActive(true);
    EXPECT_FALSE(marker.ActiveSelf());

    Fill(stack, 2);
    EXPECT_TRUE(marker.ActiveSelf());
    // The container's (0, 3, 0) plus the offset (1, 0.5, 2). The marker has no parent, so its
    // local position is also its world position.
    EXPECT_THAT(marker.GetTransform().LocalPosition(), NearVec(glm::vec3(1, 3.5f, 2)));
    stack.Pop();
    EXPECT_FALSE(marker.ActiveSelf());

    // One item is still held after the pop, so one more push fills the stack again and would show
    // the marker if the indicator still reacted.
    indicator.SetEnabled(false);
    Fill(stack, 1);
    EXPECT_FALSE(marker.ActiveSelf()) << "a disabled indicator no longer listens";
}

}  // namespace
}  // namespace engine::testing

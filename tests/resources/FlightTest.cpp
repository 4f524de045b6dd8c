/*
 * Checks the paths that resource items and coins fly: where they are at given moments, when they
 * land, and what happens when an end moves, is destroyed or has no look to show. The tests start a
 * flight through ResourceAnimationExtensions, step fixed frames with Run and compare positions
 * with values worked out by hand. Flights draw a random pop-up offset from the world's generator,
 * so a test that needs it must predict it just before starting the flight.
 */
#include <gmock/gmock.h>

#include "ResourceFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "resources/ResourceAnimationExtensions.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-4f;
/// Frames of 0.05 s land exactly on the times the flights are specified at.
constexpr float kDelta = 0.05f;

class FlightTest : public ResourceFixture {
  protected:
    // Adding 0.5 rounds to the nearest frame: 0.15 / 0.05 may come out slightly under 3 in floats,
    // and plain truncation would then run 2 frames.
    void Run(float seconds) { StepFrames(static_cast<int>(seconds / kDelta + 0.5f), kDelta); }
    /// The pop-up offset the next flight will draw from the game's generator.
    glm::vec3 NextPopOffset() {
        // Drawing from a copy leaves the world's generator where it was, so the flight gets the
        // same numbers. The order counts: x is drawn first, then z, and the height is a fixed 3.
        // Another draw between this call and the flight would make the prediction wrong.
        Random copy = GetWorld().GetRandom();
        const float x = copy.Range(-2.0f, 2.0f);
        return {x, 3, copy.Range(-2.0f, 2.0f)};
    }
};

TEST_F(FlightTest, StonePopsThenArcsIntoAStackThatMovesAndLandsAtNinetyPercent) {
    ResourceStackController& stack = MakeStack(-1, {0, 1, 0});
    ResourceController& stone = MakeItem({4, 0, 0});
    const glm::vec3 source = stone.GetTransform().Position();
    const glm::vec3 offset = NextPopOffset();
    auto flight = ResourceAnimationExtensions::AnimateMoveStoneToStack(stone, stack, 0.5f);
    EXPECT_EQ(stack.Count(), 1) << "pushed at once";
    EXPECT_FLOAT_EQ(flight.Duration(), 0.5f);
    Transform& look = *stone.content;
    // The item already belongs to the stack while its look stays behind in world space; the flight
    // moves the look, not the item.
    EXPECT_THAT(look.Position(), NearVec(source)) << "the look starts where the stone was";

    Run(0.15f);
    EXPECT_THAT(look.Position(), NearVec(source + offset)) << "the pop-up ends at 0.15 s";

    // The vehicle drives on: the place is re-read every update.
    stack.GetTransform().SetPosition({0, 0, 10});
    // The arc runs from 0.15 s to 0.45 s, so at 0.3 s it is at (0.3 - 0.15) / 0.3 = 0.5. Its start
    // stays fixed in the world while its end follows the moved stack.
    Run(0.15f);
    const glm::vec3 start = source + offset;
    const glm::vec3 place = stone.GetTransform().Position();
    // Quadratic ease-in turns the halfway time 0.5 into 0.5 * 0.5 = 0.25 of the distance.
    const glm::vec3 inQuadHalfway = start + (place - start) * 0.25f;
    EXPECT_THAT(look.Position(), NearVec(inQuadHalfway + glm::vec3(0, 1, 0)))
        << "1 unit above the path at v 0.5";

    Run(0.15f);
    EXPECT_THAT(look.Position(), NearVec(place)) << "on the place at 0.45 s";
    EXPECT_TRUE(flight.IsActive()) << "the turning runs to 0.5 s";
    Run(0.05f);
    EXPECT_FALSE(flight.IsActive());
    // Relative to its item the look ends at zero, so from here on it moves with the stack.
    EXPECT_THAT(look.LocalPosition(), NearVec(glm::vec3(0)));
}

TEST_F(FlightTest, MoveToAFullStackHopsTheLookBackOntoTheItemWithoutReparenting) {
    // A stack of size 0 refuses the push, so the item has to stay where it is with no parent.
    ResourceStackController& stack = MakeStack(0);
    ResourceController& item = MakeItem({3, 0, 0});
    item.content->SetLocalPosition({0, 2, 0});
    auto flight = ResourceAnimationExtensions::AnimateMoveToStack(item, stack, 0.3f);
    EXPECT_EQ(item.GetTransform().Parent(), nullptr);
    // The look leaves its offset of 2 above the item as soon as the flight is made, before a frame
    // has run.
    EXPECT_THAT(item.content->Position(), NearVec(glm::vec3(3, 0, 0)));
    Run(0.15f);
    EXPECT_GT(item.content->Position().y, 0.5f) << "hopping";
    Run(0.15f);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_THAT(item.content->LocalPosition(), NearVec(glm::vec3(0)));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(item.content->LocalRotation(), glm::quat(1, 0, 0, 0))), 1, kTolerance)
        << "whole turns end where they began";
}

TEST_F(FlightTest, CollectLastsSixTenthsWhateverItsDurationAndShrinksIntoTheTarget) {
    ResourceStackController& holder = MakeStack();
    ResourceController& item = MakeItem({0, 0, 0});
    holder.Push(&item);
    Transform& target = Create("collector").GetTransform();
    target.SetPosition({0, 0, 6});
    auto flight = ResourceAnimationExtensions::AnimateCollect(item, target, 0.3f);
    EXPECT_EQ(item.GetTransform().Parent(), nullptr) << "detached at once";
    // The requested 0.3 s is not what sets the length here; the flight still reports 0.6 s.
    EXPECT_FLOAT_EQ(flight.Duration(), 0.6f);
    Run(0.3f);
    EXPECT_TRUE(flight.IsActive());
    // Moved halfway through, so landing on the new point shows that the target is read during the
    // flight and not just at its start.
    target.SetPosition({2, 0, 6});
    Run(0.3f);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_THAT(item.GetTransform().Position(), NearVec(glm::vec3(2, 0, 6))) << "followed the moving target";
    EXPECT_THAT(item.GetTransform().LocalScale(), NearVec(glm::vec3(0)));
}

TEST_F(FlightTest, FlightsWhoseEndsAreDestroyedMidFlightLandOnTheirLastKnownPoint) {
    ResourceController& item = MakeItem();
    Transform& target = Create("collector").GetTransform();
    target.SetPosition({0, 0, 6});
    // The returned handle is dropped, and the flight still runs to its end without it.
    ResourceAnimationExtensions::AnimateCollect(item, target, 0.3f);
    Run(0.3f);
    // Moving and destroying fall between two frames, so the next update is the flight's one chance
    // to read the final point.
    target.SetPosition({1, 0, 6});
    GetWorld().Destroy(target.GetSceneObject());  // seen once more in this frame's update, gone after it
    Run(0.3f);
    EXPECT_THAT(item.GetTransform().Position(), NearVec(glm::vec3(1, 0, 6)));

    Transform& coin = Create("coin").GetTransform();
    Transform& from = Create("from").GetTransform();
    Transform& to = Create("counter").GetTransform();
    to.SetPosition({0, 8, 0});
    auto flight = ResourceAnimationExtensions::AnimateCollectCurrency(coin, from, to, 1);
    Run(0.5f);
    EXPECT_THAT(coin.LocalScale(), NearVec(glm::vec3(1))) << "grown by half time";
    to.SetPosition({0, 8, 1});
    GetWorld().Destroy(from.GetSceneObject());
    GetWorld().Destroy(to.GetSceneObject());
    // This reaches 0.9 s, where the coin arrives; the last 0.1 s is left for it to shrink to
    // nothing.
    Run(0.4f);
    EXPECT_THAT(coin.Position(), NearVec(glm::vec3(0, 8, 1)));
    Run(0.1f);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_THAT(coin.LocalScale(), NearVec(glm::vec3(0)));
}

TEST_F(FlightTest, CurrencyArcsIntoThePointFiveUnitsInFrontOfTheCameraUnderItsCounter) {
    Camera& camera = Create("camera").AddComponent<Camera>();
    SceneObject& canvas = Create("canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& counterObject = Create("counter");
    counterObject.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& counter = counterObject.AddComponent<RectTransform>();
    // With anchors and pivot in the lower left corner, the anchored position is the position on
    // the screen, which the assertion below confirms.
    counter.anchorMin = counter.anchorMax = counter.pivot = {0, 0};
    counter.anchoredPosition = {100, 800};
    const Rect onScreen = counter.ScreenRect();
    ASSERT_EQ(onScreen.Min(), glm::vec2(100, 800));
    // The counter lives in screen space, so its corner is turned into a world point at depth 5 for
    // the coin to fly to.
    const glm::vec3 end = camera.ScreenToWorldPoint({onScreen.x, onScreen.y, 5});

    Transform& coin = Create("coin").GetTransform();
    Transform& from = Create("generator").GetTransform();
    from.SetPosition({0, 0, 20});
    // The offset has to be predicted before the flight below draws it from the generator.
    const glm::vec3 start = from.Position() + NextPopOffset();
    auto flight = ResourceAnimationExtensions::AnimateCollectCurrency(coin, from, counter.GetTransform(), 1);
    EXPECT_EQ(coin.LocalScale(), glm::vec3(0)) << "grows out of nothing";
    // For a flight of 1 s the arc runs from 0.3 s to 0.9 s, so 0.6 s is its halfway time: a
    // quarter of the distance, plus 1 unit of height.
    Run(0.6f);
    EXPECT_THAT(coin.Position(), NearVec(start + (end - start) * 0.25f + glm::vec3(0, 1, 0)));
    Run(0.3f);
    EXPECT_THAT(coin.Position(), NearVec(end));
    Run(0.1f);
    EXPECT_FALSE(flight.IsActive());
}

TEST_F(FlightTest, ItemWithoutALookIsStillPushedAndItsFlightCompletesAtOnce) {
    ResourceStackController& stack = MakeStack();
    ResourceController& item = MakeItem({}, "brick");
    item.content = nullptr;
    bool completed = false;
    // The handler is attached after the flight has been made, so even a flight with nothing to
    // show may not complete before the call returns; it does so within the next frame.
    ResourceAnimationExtensions::AnimateMoveStoneToStack(item, stack, 0.5f).OnComplete([&] {
        completed = true;
    });
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_TRUE(log_.Contains("brick: the resource item has no content to fly; it lands at once"));
    Run(0.05f);
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace engine::testing

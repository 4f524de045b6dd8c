/*
 * Runs tweens on transforms and plain values, steps the world's frames, 60 to the second, and
 * checks where things stand. A parameterised test puts many kinds on one timeline, and single
 * tests then cover jumps, spins, shakes, clocks, pausing, killing and destroyed targets. The last
 * group looks at the frame's walk itself: tweens advance in the order they were made, and handles
 * stay right while others leave. Without SetEase a tween runs out-quad, so at half its time it has
 * covered 0.75 of its way; tests that set Ease::Linear can read positions straight from the time.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/tween/DelayedCall.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweens.h"
#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

using namespace engine::tween;

class TweenTest : public WorldFixture {
protected:
    // A tolerance of 0 asks for exact equality, which the tests use where a tween must land on its
    // end without rounding.
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    Transform& Make(std::string name, glm::vec3 position = glm::vec3(0)) {
        Transform& transform = Create(std::move(name)).GetTransform();
        transform.SetPosition(position);
        return transform;
    }

    // Both starts are away from 0, so a midpoint comes out right only if the tween has read its
    // start.
    Transform& target = Make("target", {2, 2, 2});
    float value = 2;
};

// --- The kinds on one timeline: default ease, eased midpoint, exact end -------------------------------------

struct KindCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table capture nothing and get what they need
    // as arguments. The value comes by reference because the Float and To setters keep writing to
    // it after make has returned.
    Tween (*make)(Transform& target, float& value);
    glm::vec3 (*read)(const Transform& target, float value);
    glm::vec3 end;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class TweenKinds : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, PassTheOutQuadMidpointByDefaultAndLandExactlyOnTheEnd) {
    const KindCase& kind = GetParam();
    const glm::vec3 start = kind.read(target, value);
    int completions = 0;
    Tween tween = kind.make(target, value);
    tween.OnComplete([&] { ++completions; });
    StepFrames(30);
    // For MoveX from 2 to 7 this expects 2 + 0.75 · 5 = 5.75 on x, while y and z stay at 2.
    ExpectNear(kind.read(target, value), glm::mix(start, kind.end, 0.75f));
    EXPECT_TRUE(tween.IsPlaying());
    StepFrames(30);
    ExpectNear(kind.read(target, value), kind.end, 0);
    EXPECT_FALSE(tween.IsActive());
    // Frames past the end show that the completion does not run again.
    StepFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenSystem::Of(GetWorld()).ActiveCount(), 0u);
}

glm::vec3 ReadPosition(const Transform& target, float) {
    return target.Position();
}
glm::vec3 ReadScale(const Transform& target, float) {
    return target.LocalScale();
}
// Spreads the number over three components so that the vector checks serve plain values too.
glm::vec3 ReadValue(const Transform&, float value) {
    return glm::vec3(value);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenKinds,
    ::testing::Values(
        KindCase{"Move",
                 [](Transform& t, float&) {
                     return Move(t, {10, -4, 6}, 1);
                 },
                 ReadPosition,
                 {10, -4, 6}},
        KindCase{"LocalMove",
                 [](Transform& t, float&) {
                     return LocalMove(t, {-3, 0, 9}, 1);
                 },
                 ReadPosition,
                 {-3, 0, 9}},
        KindCase{"MoveX", [](Transform& t, float&) { return MoveX(t, 7, 1); }, ReadPosition, {7, 2, 2}},
        KindCase{"MoveY", [](Transform& t, float&) { return MoveY(t, -6, 1); }, ReadPosition, {2, -6, 2}},
        KindCase{"LocalMoveZ", [](Transform& t, float&) { return LocalMoveZ(t, 0.3f, 1); }, ReadPosition, {2, 2, 0.3f}},
        KindCase{"ScaleUniform", [](Transform& t, float&) { return Scale(t, 3, 1); }, ReadScale, {3, 3, 3}},
        KindCase{"ScalePerAxis",
                 [](Transform& t, float&) { return Scale(t, glm::vec3(0.1f, 2, 5), 1); },
                 ReadScale,
                 {0.1f, 2, 5}},
        KindCase{"Float",
                 [](Transform& t, float& v) { return Float(t.GetWorld(), v, 12.3f, 1, [&v](float x) { v = x; }); },
                 ReadValue, glm::vec3(12.3f)},
        KindCase{"ToThroughGetterAndSetter",
                 [](Transform&, float& v) { return To([&v] { return v; }, [&v](float x) { v = x; }, -0.7f, 1); },
                 ReadValue, glm::vec3(-0.7f)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Transform kinds with their own shape ------------------------------------------------------------------

TEST_F(TweenTest, WorldAndLocalMovesWorkUnderATurnedParentAndOneAxisLeavesTheOthersAlone) {
    Transform& parent = Make("parent", {100, 0, 0});
    // The turn takes the parent's +z to the world's +x, so a local {0, 0, 1} lies at 100 + 1 = 101
    // on the world's x axis. A move that mixed up the two spaces would miss both ends.
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& world = Make("world");
    Transform& local = Make("local");
    world.SetParent(&parent);
    local.SetParent(&parent);
    Move(world, {10, 0, 0}, 1);
    LocalMove(local, {0, 0, 1}, 1);
    MoveX(target, 8, 1);
    StepFrames(30);
    target.SetPosition({target.Position().x, 5, 5});  // someone else moves the other axes meanwhile
    StepFrames(30);
    // The world position is worked out through the turned parent and gets a tolerance; the local
    // position and the unparented target must match exactly.
    ExpectNear(world.Position(), {10, 0, 0});
    ExpectNear(local.LocalPosition(), {0, 0, 1}, 0);
    ExpectNear(local.Position(), {101, 0, 0});
    ExpectNear(target.Position(), {8, 5, 5}, 0);
}

TEST_F(TweenTest, JumpsLiftToTheirPowerHalfwayThroughEachJumpAndLandExactly) {
    Transform& twice = Make("twice", {0, 1, 0});
    target.SetPosition({0, 1, 0});
    Jump(target, {10, 3, 4}, 7, 1, 1);
    // Two jumps in 1 s take 30 frames each, so frame 15 is the top of the first and frame 30 the
    // landing between them. At frame 15 the straight line from y 1 to y 3 has reached 1.5, and the
    // power of 2 comes on top.
    LocalJump(twice, {10, 3, 4}, 2, 2, 1).SetEase(Ease::Linear);
    StepFrames(15);
    ExpectNear(twice.Position(), {2.5f, 1.5f + 2, 1}, 1e-3f);  // top of the first jump
    StepFrames(15);
    // Out-quad has covered 0.75 of the way, so the line is at y 1 + 0.75 · 2 = 2.5. The single
    // jump is at its top by then and adds its full 7.
    ExpectNear(target.Position(), {7.5f, 2.5f + 7, 3}, 1e-3f);  // 7 above the out-quad line
    ExpectNear(twice.Position(), {5, 2, 2}, 1e-3f);             // touching down between the jumps
    StepFrames(30);
    ExpectNear(target.Position(), {10, 3, 4}, 0);
    ExpectNear(twice.Position(), {10, 3, 4}, 0);
}

TEST_F(TweenTest, RotationsSpinThroughWholeTurnsAndEndWhereTheyBegan) {
    Transform& spinner = Make("spinner");
    target.SetLocalEulerAngles({10, 20, 30});
    const glm::quat start = target.LocalRotation();
    // The angles are added to the start and are not a goal: as a goal, {360, 360, 360} would leave
    // the target unturned instead of back at {10, 20, 30}.
    LocalRotate(target, {360, 360, 360}, 1).SetEase(Ease::Linear);
    Rotate(spinner, {0, 360, 0}, 1).SetEase(Ease::Linear);
    // Start and end are the same orientation, so only the frames between can show the spin. A
    // blend between the two orientations would stand still.
    StepFrames(15);
    ExpectNear(spinner.Forward(), {1, 0, 0}, 1e-3f);  // a quarter turn of yaw
    // A quaternion and its negative are the same rotation, hence the absolute value; 1 means
    // equal, and less means turned away.
    EXPECT_LT(std::abs(glm::dot(target.LocalRotation(), start)), 0.99f);
    StepFrames(15);
    ExpectNear(spinner.Forward(), {0, 0, -1}, 1e-3f);
    StepFrames(30);
    EXPECT_NEAR(std::abs(glm::dot(target.LocalRotation(), start)), 1.0f, 1e-5f);
    ExpectNear(spinner.Forward(), {0, 0, 1}, 1e-4f);
}

TEST_F(TweenTest, ShakesStayWithinTheirStrengthRepeatForASeedAndEndExactlyAtTheStart) {
    const glm::vec3 start{1.25f, 2, 3};
    // Plays one whole shake from a freshly seeded generator and a reset position, and returns the
    // offset of each frame. The 60 frames cover its full second, so no shake is left running when
    // the next one starts.
    const auto shake = [&](uint64_t seed, bool fadeOut) {
        GetWorld().GetRandom().Seed(seed);
        target.SetLocalPosition(start);
        ShakePosition(target, 1, {2, 0, 1}, 10, 90, fadeOut).SetEase(Ease::Linear);
        std::vector<glm::vec3> offsets;
        for (int frame = 0; frame < 60; ++frame) {
            StepFrames(1);
            offsets.push_back(target.LocalPosition() - start);
        }
        EXPECT_EQ(target.LocalPosition(), start);
        return offsets;
    };
    // Gives 0 for an empty range.
    const auto largest = [](auto begin, auto end) {
        float found = 0;
        for (auto at = begin; at != end; ++at) found = std::max(found, glm::length(*at));
        return found;
    };
    const std::vector<glm::vec3> steady = shake(7, false);
    for (const glm::vec3& offset : steady) {
        EXPECT_LE(std::abs(offset.x), 2.0f);
        // A strength of 0 on y must keep that axis still.
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::abs(offset.z), 1.0f);
    }
    // A shake that never moved would also pass the limits above.
    EXPECT_GT(largest(steady.begin(), steady.end()), 0.5f) << "it shook";
    EXPECT_TRUE(shake(7, false) == steady) << "the seeded generator makes runs repeat";
    EXPECT_FALSE(shake(8, false) == steady);
    const std::vector<glm::vec3> fading = shake(7, true);
    // Compares the last 15 frames with the first 15: with fading, the largest offset must have
    // dropped below half.
    EXPECT_LT(largest(fading.begin() + 45, fading.end()), largest(fading.begin(), fading.begin() + 15) / 2);
}

TEST_F(TweenTest, SnappingWritesWholeUnits) {
    Transform& shaken = Make("shaken", {3, 3, 3});
    Move(target, {10.6f, 0, -4.2f}, 1).SetSnapping(true);
    // The last argument turns on snapping here, where Move uses SetSnapping; the one before it is
    // the fade.
    ShakePosition(shaken, 1, {3, 3, 3}, 10, 90, true, true);
    for (int frame = 0; frame < 60; ++frame) {
        StepFrames(1);
        // A whole number equals its own rounding, so each frame is checked and not just the end,
        // where 10.6 becomes 11 and -4.2 becomes -4.
        EXPECT_EQ(glm::round(target.Position()), target.Position());
        EXPECT_EQ(glm::round(shaken.Position()), shaken.Position());
    }
    EXPECT_EQ(target.Position(), glm::vec3(11, 0, -4));
    EXPECT_EQ(shaken.Position(), glm::vec3(3, 3, 3));
}

// --- Clock, control and lifetime ---------------------------------------------------------------------------

TEST_F(TweenTest, RealTimeDelayedCallsRunWhileTimeStandsAndScaledOnesWaitForIt) {
    std::vector<std::string> calls;
    GetWorld().GetTime().timeScale = 0;
    // The true at the end puts the call on real time, which runs on while timeScale is 0.
    DelayedCall(
        GetWorld(), 0.5f, [&] { calls.push_back("real"); }, true);
    DelayedCall(GetWorld(), 0.5f, [&] { calls.push_back("scaled"); });
    Tween cancelled = DelayedCall(
        GetWorld(), 0.2f, [&] { calls.push_back("cancelled"); }, true);
    // Killing without completion drops the callback for good.
    cancelled.Kill();
    StepSeconds(0.45);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.1);
    EXPECT_THAT(calls, ElementsAre("real"));
    // The real call does not repeat, and the scaled one has gained no time, so it still needs its
    // full 0.5 s once the scale is back at 1.
    StepSeconds(2);
    EXPECT_THAT(calls, ElementsAre("real"));
    GetWorld().GetTime().timeScale = 1;
    StepSeconds(0.55);
    EXPECT_THAT(calls, ElementsAre("real", "scaled"));
}

TEST_F(TweenTest, ADelayedTweenWaitsAndReadsItsStartWhenTheDelayIsOver) {
    Tween tween = MoveX(target, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    target.SetPosition({4, 0, 0});  // moved while the tween waits
    // One second has passed, half of it delay, so the tween is halfway from 4 to 10, at 7. With
    // the start of 2 from before the wait it would be at 6.
    StepFrames(45);
    EXPECT_NEAR(target.Position().x, 7, 1e-3f);
    // The delay does not count towards the duration.
    EXPECT_FLOAT_EQ(tween.Duration(), 1);
    StepFrames(30);
    EXPECT_EQ(target.Position().x, 10);
}

TEST_F(TweenTest, KillStopsWhereTheTweenIsAndKillWithCompletionJumpsToTheEnd) {
    Transform& completed = Make("completed");
    Transform& waiting = Make("waiting");
    std::vector<std::string> calls;
    Tween stopped = MoveX(target, 10, 1).OnComplete([&] { calls.push_back("stopped"); });
    Tween finished = MoveX(completed, 10, 1).OnComplete([&] { calls.push_back("finished"); });
    Tween delayed = MoveX(waiting, 5, 1).SetDelay(10).OnComplete([&] { calls.push_back("delayed"); });
    StepFrames(30);
    stopped.Kill();
    finished.Kill(true);
    // This tween is still in its 10 s delay, yet completing it writes the end and runs its
    // callback.
    delayed.Kill(true);
    EXPECT_THAT(calls, ElementsAre("finished", "delayed"));
    EXPECT_EQ(completed.Position().x, 10);
    EXPECT_EQ(waiting.Position().x, 5);
    const float heldAt = target.Position().x;
    // The tween has already ended, so a second completion changes nothing and calls nothing.
    finished.Kill(true);
    StepFrames(40);
    EXPECT_EQ(target.Position().x, heldAt);
    EXPECT_THAT(calls, ElementsAre("finished", "delayed"));
    EXPECT_FALSE(stopped.IsActive() || finished.IsActive() || delayed.IsActive());
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsWithoutItsCompletion) {
    SceneObject& doomed = Create("doomed");
    bool completed = false;
    int updates = 0;
    glm::vec4 colour{1, 0, 0, 1};
    Tween move = Move(doomed.GetTransform(), {5, 5, 5}, 1).OnUpdate([&] { ++updates; });
    move.OnComplete([&] { completed = true; });
    // To knows only a getter and a setter, so SetTarget is what ties its life to the object.
    Tween fade = To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0, 0, 1, 0), 1)
                     .SetTarget(&doomed)
                     .OnComplete([&] { completed = true; });
    StepFrames(10);
    GetWorld().Destroy(doomed);
    StepFrames(1);  // the object lives to the end of this frame
    // Taken after the frame of the destruction, because the fade may still write during it.
    const glm::vec4 fadedTo = colour;
    StepFrames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(completed);
    // Ten frames before the destruction and the one in which it happened.
    EXPECT_EQ(updates, 11);
    EXPECT_EQ(colour, fadedTo);
    EXPECT_EQ(TweenSystem::Of(GetWorld()).ActiveCount(), 0u);
}

TEST_F(TweenTest, ATransformTweenBoundToAnotherTargetStillMovesItsOwnTransformUntilThatTargetGoes) {
    SceneObject& owner = Create("owner");
    // SetTarget changes whose end stops the tween, not which transform it moves.
    Tween move = Move(target, {10, 2, 2}, 1).SetEase(Ease::Linear).SetTarget(&owner);
    StepSeconds(0.5);
    EXPECT_GT(target.Position().x, 2);
    EXPECT_EQ(owner.GetTransform().Position(), glm::vec3(0));
    GetWorld().Destroy(owner);
    StepFrames(1);
    const float heldAt = target.Position().x;
    StepSeconds(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(target.Position().x, heldAt);
}

TEST_F(TweenTest, ACallbackMayCountTheTweensWhileFinishedOnesLeaveTheFrame) {
    // With a duration of 0 this one finishes in the first frame, before the counting tween made
    // after it is updated. The count must already leave it out: 2, not 3.
    MoveX(Make("quick"), 1, 0);
    MoveX(Make("slow"), 1, 10);
    size_t counted = 0;
    MoveY(target, 1, 10).OnUpdate([&] { counted = TweenSystem::Of(GetWorld()).ActiveCount(); });
    StepFrames(1);
    EXPECT_EQ(counted, 2u);
}

TEST_F(TweenTest, APausedTweenHoldsUntilPlayedAgain) {
    Tween tween = MoveX(target, 10, 1).SetEase(Ease::Linear);
    StepFrames(30);
    // The pause takes no time off the tween: 30 frames before it and 30 after it make up the full
    // second.
    tween.Pause();
    const float heldAt = target.Position().x;
    StepFrames(30);
    EXPECT_EQ(target.Position().x, heldAt);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    StepFrames(30);
    EXPECT_EQ(target.Position().x, 10);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensWhileTheFrameRuns) {
    Transform& other = Make("other");
    Tween victim = MoveX(other, 100, 10);
    // The victim was made first, so it moves for one frame before this callback kills it: about
    // 0.33 of its 100 units. The check below therefore asks for less than 1, not for 0.
    Tween there = MoveX(target, 5, 0.5f).OnUpdate([&] { victim.Kill(); });
    there.OnComplete([&] { MoveX(target, 0, 0.5f).OnComplete([&] { Scale(target, 2, 0.25f); }); });
    // The three tweens take 0.5 + 0.5 + 0.25 = 1.25 s, which leaves three frames for the
    // hand-overs from one to the next.
    StepSeconds(1.3);
    EXPECT_EQ(target.Position().x, 0);
    EXPECT_EQ(target.LocalScale(), glm::vec3(2));
    EXPECT_LT(other.Position().x, 1);
    EXPECT_EQ(TweenSystem::Of(GetWorld()).ActiveCount(), 0u);
}

// --- The frame's walk: order, handles and hand-overs -------------------------------------------------------

TEST_F(TweenTest, TweensOfEveryKindAdvanceInTheOrderTheyWereMadeAsOthersLeave) {
    std::vector<std::string> steps;
    // The inner lambda copies the name, because the call to log is over when the callback runs.
    const auto log = [&steps](const char* name) { return [&steps, name] { steps.push_back(name); }; };
    Tween first = MoveX(Make("first"), 1, 10).OnUpdate(log("move"));
    Float(GetWorld(), 0, 1, 10, [](float) {}).OnUpdate(log("float"));
    Scale(Make("scaled"), 2, 10).OnUpdate(log("scale"));
    Jump(Make("jumper"), {1, 0, 0}, 1, 1, 10).OnUpdate(log("jump"));
    // Two tweens on one value: the later one made writes last, whatever their kinds.
    glm::vec3 pulledTo(0);
    // Notes what the earlier tween wrote, so that the later one's write over it can be told apart.
    const auto pull = [&](glm::vec3 at) {
        pulledTo = at;
        target.SetPosition(at);
    };
    To([&] { return target.Position(); }, pull, glm::vec3(-5), 10);
    Move(target, {5, 5, 5}, 10);
    StepFrames(1);
    EXPECT_THAT(steps, ElementsAre("move", "float", "scale", "jump"));
    EXPECT_LT(pulledTo.x, 2);
    // The pull goes down towards -5 and the move up towards 5, so a higher x means that the move
    // wrote last.
    EXPECT_GT(target.Position().x, pulledTo.x);
    first.Kill();
    // A new tween joins at the end and does not take the place of the killed one. Two frames show
    // that the order also holds after the removal.
    Scale(Make("late"), 3, 10).OnUpdate(log("late"));
    steps.clear();
    StepFrames(2);
    EXPECT_THAT(steps, ElementsAre("float", "scale", "jump", "late", "float", "scale", "jump", "late"));
}

TEST_F(TweenTest, HandlesKeepNamingTheirTweensWhenTweensBeforeThemLeaveTheFrame) {
    std::vector<Transform*> items;
    std::vector<Tween> tweens;
    for (int i = 0; i < 5; ++i) {
        items.push_back(&Make("item"));
        tweens.push_back(MoveX(*items.back(), 10, 1).SetEase(Ease::Linear));
    }
    bool killed = false;
    int misread = 0;  // a later tween's callback runs while the frame moves the others about
    // Once the kills are made, handle 0 must read as ended and handle 1 as active, even from
    // within the walk.
    tweens[4].OnUpdate([&] { misread += killed && (tweens[0].IsActive() || !tweens[1].IsActive()) ? 1 : 0; });
    StepFrames(6);
    // Each item gains 1 unit in 6 frames. Items 0 and 2 stop at 1, item 3 pauses at 2, item 4
    // jumps to 10 and item 1 runs on to 3.
    tweens[0].Kill();
    tweens[2].Kill();
    killed = true;
    StepFrames(6);
    EXPECT_EQ(misread, 0);
    tweens[3].Pause();
    tweens[4].Kill(true);
    StepFrames(6);
    EXPECT_NEAR(items[1]->Position().x, 3, 1e-3f);
    EXPECT_NEAR(items[2]->Position().x, 1, 1e-3f);
    EXPECT_NEAR(items[3]->Position().x, 2, 1e-3f);
    EXPECT_EQ(items[4]->Position().x, 10);
    EXPECT_TRUE(tweens[3].IsActive());
    EXPECT_FALSE(tweens[3].IsPlaying());
    EXPECT_FALSE(tweens[4].IsActive());
    // The running item 1 and the paused item 3; a paused tween still counts.
    EXPECT_EQ(TweenSystem::Of(GetWorld()).ActiveCount(), 2u);
}

TEST_F(TweenTest, ALongWalkOfFlightsMovesEveryItemAndEndsTheFlightsOfDestroyedOnes) {
    // Long enough that the walk asks for transforms ahead; other kinds and gone items are mixed in.
    const size_t count = TweenSystem::kLongWalk + 100;
    std::vector<Transform*> items;
    std::vector<Tween> flights;
    int floats = 0;
    for (size_t i = 0; i < count; ++i) {
        items.push_back(&Make("item"));
        flights.push_back(MoveX(*items.back(), static_cast<float>(i), 1).SetEase(Ease::Linear));
        if (i % 1000 == 0) Float(GetWorld(), 0, 1, 1, [&floats](float) { ++floats; });
    }
    for (size_t i = 0; i < count; i += 7) GetWorld().Destroy(items[i]->GetSceneObject());
    StepFrames(30);
    for (size_t i = 0; i < count; ++i) {
        if (i % 7 == 0) {
            ASSERT_FALSE(flights[i].IsActive()) << "item " << i;
        } else {
            // The tolerance grows with the distance, as float rounding does.
            ASSERT_NEAR(items[i]->Position().x, 0.5f * static_cast<float>(i), 1e-3f * static_cast<float>(i + 1))
                << "item " << i;
        }
    }
    // Adding 999 rounds the division up, since index 0 also starts a Float: a count of 2100 would
    // give 3 of them and 90 calls.
    EXPECT_EQ(floats, 30 * static_cast<int>((count + 999) / 1000));
}

TEST_F(TweenTest, ARunningMoveLaidIntoASequenceKeepsItsStartAndFollowsTheSequenceClock) {
    Tween move = MoveX(target, 10, 1).SetEase(Ease::Linear);
    StepFrames(30);
    EXPECT_NEAR(target.Position().x, 6, 1e-3f);
    Sequence sequence = Sequence::Create(GetWorld()).Append(move);
    // The sequence starts the move's time again at 0, so after a quarter second it is at 2 + 0.25
    // · 8 = 4. Reading the start again at 6 would give 7.
    StepFrames(15);
    EXPECT_NEAR(target.Position().x, 4, 1e-3f) << "its start stays where it was read, its time is the sequence's";
    EXPECT_TRUE(move.IsActive());
    // A tween laid into a sequence is not counted apart from it.
    EXPECT_EQ(TweenSystem::Of(GetWorld()).ActiveCount(), 1u);
    StepFrames(50);
    EXPECT_EQ(target.Position().x, 10);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
    for (int i = 0; i < 20; ++i) {
        Transform& t = Make("item");
        // The long durations keep tweens from ending within the measured frames.
        Move(t, {5, 5, 5}, 100);
        Jump(Make("jumper"), {1, 0, 1}, 2, 3, 100);
        ShakePosition(Make("shaker"), 100, {1, 1, 1});
        LocalRotate(Make("spinner"), {0, 720, 0}, 100).SetUpdate(true);
        Float(GetWorld(), 0, 1, 100, [](float) {});
        Sequence::Create(GetWorld())
            .Append(Scale(Make("part"), 2, 50))
            .Join(MoveY(Make("part"), 2, 50))
            .AppendInterval(1)
            .AppendCallback([] {});
    }
    DelayedCall(GetWorld(), 100, [] {});
    // These frames let the tweens start, so that what starting them allocates is not counted.
    StepFrames(3);
    const long before = AllocationCount();
    for (int frame = 0; frame < 30; ++frame) GetWorld().Frame(kFrameDelta);
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks coroutines that run on a component: when they resume, and what ends them. The runner's
 * routines write a line as they pass each wait, so the tests can step time and see how far a
 * routine has come. The world's routine count then shows whether anything was left running.
 */
#include <gmock/gmock.h>

#include "support/WorldFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;

    Routine Counting() {
        steps.push_back("first");
        co_await NextFrame{};
        steps.push_back("second");
        co_await WaitSeconds{0.5f};
        steps.push_back("after scaled");
        co_await WaitRealSeconds{0.5f};
        steps.push_back("after real");
    }
    // The flag is captured by reference and read while the routine waits, so it must outlive the
    // routine.
    Routine WaitingFor(bool& flag) {
        co_await WaitUntil{[&flag] { return flag; }};
        steps.push_back("condition");
    }
    // Has no end of its own. It writes one tick when started and one each time it resumes, so the
    // number of ticks tells how often it ran.
    Routine Forever() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Throwing() {
        // Waiting first moves the throw out of StartRoutine and into a later frame.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public WorldFixture {
protected:
    Runner& runner = Create("runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsFollowFramesAndTime) {
    runner.StartRoutine(runner.Counting());
    EXPECT_THAT(runner.steps, ElementsAre("first"));
    StepFrames(1);
    EXPECT_THAT(runner.steps, ElementsAre("first", "second"));
    GetWorld().GetTime().timeScale = 0;
    StepSeconds(1);
    EXPECT_EQ(runner.steps.size(), 2u) << "scaled seconds stand still at time scale 0";
    GetWorld().GetTime().timeScale = 1;
    // 0.45 s of the 0.5 s wait have passed; the next 0.1 s brings it to 0.55 s and ends it.
    StepSeconds(0.45);
    EXPECT_EQ(runner.steps.size(), 2u);
    StepSeconds(0.1);
    EXPECT_EQ(runner.steps.back(), "after scaled");
    GetWorld().GetTime().timeScale = 0;
    StepSeconds(0.51);
    EXPECT_EQ(runner.steps.back(), "after real") << "real seconds run whatever the time scale";
    EXPECT_EQ(GetWorld().Routines().Count(), 0u);
}

TEST_F(RoutineTest, ConditionIsCheckedEveryFrame) {
    bool flag = false;
    RoutineHandle handle = runner.StartRoutine(runner.WaitingFor(flag));
    StepFrames(3);
    EXPECT_TRUE(runner.steps.empty());
    EXPECT_TRUE(GetWorld().Routines().IsRunning(handle));
    flag = true;
    StepFrames(1);
    EXPECT_THAT(runner.steps, ElementsAre("condition"));
    EXPECT_FALSE(GetWorld().Routines().IsRunning(handle));
}

TEST_F(RoutineTest, RoutinesStopOnStopAllDeactivationAndDestruction) {
    runner.StartRoutine(runner.Forever());
    StepFrames(1);
    runner.StopAllRoutines();
    StepFrames(2);
    // One tick at the start and one from the single frame; the two frames after the stop add none.
    EXPECT_EQ(runner.steps.size(), 2u);

    runner.StartRoutine(runner.Forever());
    runner.GetSceneObject().SetActive(false);
    runner.GetSceneObject().SetActive(true);
    StepFrames(2);
    // The third tick was written at once by StartRoutine, before the deactivation; reactivating
    // does not bring the routine back.
    EXPECT_EQ(runner.steps.size(), 3u) << "deactivation stopped it";

    EXPECT_EQ(runner.StartRoutine(runner.Forever()).id == 0, false);
    GetWorld().Destroy(runner.GetSceneObject());
    StepFrames(2);
    EXPECT_EQ(GetWorld().Routines().Count(), 0u);
}

// Routines that ended in each way (finished, stopped by handle, stopped from inside) must leave the owner's
// endless one still known, so that destroying the owner stops it.
TEST_F(RoutineTest, AnOwnersLastRoutineStopsWithItAfterItsOthersEnded) {
    runner.StartRoutine(runner.Counting());
    const RoutineHandle stoppedByHandle = runner.StartRoutine(runner.Forever());
    // Declared apart from its assignment because the routine takes a reference to it. The routine
    // waits a frame before using the handle, by which time StartRoutine has returned and filled it
    // in.
    RoutineHandle stopsItself;
    // The values come in as parameters and not as captures: a coroutine keeps its parameters,
    // while captures would die with this temporary lambda.
    stopsItself = runner.StartRoutine([](Runner& owner, RoutineHandle& self) -> Routine {
        co_await NextFrame{};
        owner.StopRoutine(self);
        co_await NextFrame{};
        owner.steps.push_back("never");
    }(runner, stopsItself));
    runner.StopRoutine(stoppedByHandle);
    // The counting routine needs one frame and two waits of 0.5 s, a little over one second.
    StepSeconds(1.5);  // the counting routine runs to its end
    EXPECT_EQ(runner.steps.back(), "after real");
    runner.StartRoutine(runner.Forever());
    StepFrames(1);
    EXPECT_EQ(GetWorld().Routines().Count(), 1u);

    GetWorld().DestroyImmediate(runner.GetSceneObject());
    EXPECT_EQ(GetWorld().Routines().Count(), 0u);
    StepFrames(2);  // a routine left behind would resume on its freed owner here
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutinesAndAThrowingRoutineEndsWithALogLine) {
    runner.GetSceneObject().SetActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(runner.StartRoutine(runner.Forever()).id, 0u);
    EXPECT_TRUE(log_.Contains("a routine cannot start on 'runner': the object is inactive"));
    runner.GetSceneObject().SetActive(true);
    runner.StartRoutine(runner.Throwing());
    StepFrames(2);
    EXPECT_TRUE(log_.Contains("routine ended by an exception: boom"));
    EXPECT_EQ(GetWorld().Routines().Count(), 0u);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks the timing of a controller that repeats a step at ever shorter intervals while an actor
 * stays inside. The player is moved in and out of the trigger, and the frames of the logged steps
 * are compared with the frame of the first OnInteraction. CurrentStepPercent shows where the ramp
 * stands, from slightly below 0 at the very first start up to 1.
 */
#include <gmock/gmock.h>

#include "InteractionFixture.h"

namespace interactiontest {
namespace {

class StepInteractionControllerTest : public InteractionFixture {
protected:
    // The comma operator in player's initializer makes the trigger first, drops its result and
    // binds player to the new actor.
    StepInteractionControllerTest()
        : stepper(Make<RecordingStepper>("stepper")), player((MakeTrigger(stepper), MakeActor("player"))) {
        StepFrames(1);
    }

    /// Moves the player in and returns the frame of the first OnInteraction (two state frames later).
    uint64_t Enter() {
        MoveTo(player, kInside);
        StepFrames(1);
        // The frame just run logs Begin, the next one TransitionIn, and the one after that is the
        // first interaction frame.
        return Frame() + 2;
    }
    void Leave() {
        MoveTo(player, kOutside);
        StepFrames(1);
    }
    /// The frames of the steps logged so far, relative to `from`.
    static std::vector<int64_t> StepFramesFrom(uint64_t from) {
        std::vector<int64_t> frames;
        for (const std::string& call : calls) {
            // stoll reads the frame number at the start of the call and stops at the space after
            // it.
            if (call.ends_with(".Step")) frames.push_back(std::stoll(call) - static_cast<int64_t>(from));
        }
        return frames;
    }

    RecordingStepper& stepper;
    InteractionActor& player;
};

TEST_F(StepInteractionControllerTest, FirstInteractionStartsItsRampBelowZero) {
    // Before any interaction the ramp stands at about -0.111, not at 0.
    EXPECT_NEAR(stepper.CurrentStepPercent(), -0.1f / 0.9f, 1e-6f);
    Enter();
    StepSeconds(1);
    Leave();
    EXPECT_FLOAT_EQ(stepper.CurrentStepPercent(), 0) << "every end resets the ramp to the minimum";
}

TEST_F(StepInteractionControllerTest, StepsFirstAfterAboutFiftySevenHundredthsAndThenEverFaster) {
    // A first interaction cut off mid-ramp: the next one must still start slow, not with the ramp's old rate.
    Enter();
    StepSeconds(1);
    Leave();
    Take();

    const uint64_t first = Enter();
    float percent = stepper.CurrentStepPercent();
    EXPECT_FLOAT_EQ(percent, 0);
    for (int frame = 0; frame < 6 * 60; ++frame) {
        StepFrames(1);
        EXPECT_GE(stepper.CurrentStepPercent(), percent) << "the ramp only rises";
        EXPECT_LE(stepper.CurrentStepPercent(), 1);
        percent = stepper.CurrentStepPercent();
    }
    EXPECT_FLOAT_EQ(percent, 1);

    const std::vector<int64_t> steps = StepFramesFrom(first);
    ASSERT_GE(steps.size(), 8u);
    // 0.57 s is about 34 frames at 60 frames a second, counted from the first OnInteraction.
    EXPECT_NEAR(steps[0] / 60.0, 0.57, 0.02) << "not the 0.9 s the ramp starts from";
    // Compares neighbouring gaps: i = 2 checks that the gap from step 1 to 2 is shorter than the
    // one from step 0 to 1.
    for (size_t i = 2; i < 6; ++i) EXPECT_LT(steps[i] - steps[i - 1], steps[i - 1] - steps[i - 2]);
    EXPECT_EQ(steps.back() - steps[steps.size() - 2], 1) << "at the top of the ramp a step comes every frame";
}

TEST_F(StepInteractionControllerTest, WhileStepsAreRefusedTheRampAndTheTimerStandStill) {
    const uint64_t first = Enter();
    stepper.canStep = false;
    StepSeconds(2);
    EXPECT_TRUE(StepFramesFrom(first).empty());
    // No interaction has ended yet in this test, so the value is still the starting one and not
    // the 0 that an end resets it to.
    EXPECT_NEAR(stepper.CurrentStepPercent(), -0.1f / 0.9f, 1e-6f);
    stepper.canStep = true;
    StepFrames(1);
    EXPECT_GT(stepper.CurrentStepPercent(), -0.1f / 0.9f);
}

// With both timeouts at 0.5 there is no range to climb through, and the ramp has to report its top
// value from the start.
TEST_F(StepInteractionControllerTest, EqualTimeoutsLeaveNoRamp) {
    auto& flat = Make<RecordingStepper>("flat", R"({"maxTimeout": 0.5, "minTimeout": 0.5})");
    EXPECT_FLOAT_EQ(flat.CurrentStepPercent(), 1);
}

}  // namespace
}  // namespace interactiontest

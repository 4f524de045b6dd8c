/*
 * Walks a capsule character through scripted input and checks the distance it covers in single
 * physics steps. A test builds the ground first, then a walker with a recorder that keeps its
 * position per step, lets it settle, and feeds it movement through SetInput or key presses through
 * Play. Expected values are speed times the step of 0.02 s, so a change to the walker's default
 * speeds, jump speed or gravity changes the numbers here.
 */
#include <cmath>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "WalkerFixture.h"
#include "platform/object/SceneObject.h"

namespace charactertest {
namespace {

class CharacterMovementTest : public WalkerFixture {
  protected:
    struct Walker {
        CharacterMovement& movement;
        StepRecorder& steps;
    };

    Walker MakeWalker(glm::vec3 position = {0, kStandingHeight, 0}) {
        engine::SceneObject& object = Create("Walker");
        object.GetTransform().SetPosition(position);
        CharacterMovement& movement = AddWalking(object);
        return {movement, object.AddComponent<StepRecorder>()};
    }

    /// Steps until the walker has stood on the ground for a few steps.
    void Settle(const Walker& walker) {
        Steps(5);
        ASSERT_TRUE(walker.movement.Grounded());
    }
};

TEST_F(CharacterMovementTest, OneGroundedStepCoversSpeedTimesTheStepAlongEachInputAxis) {
    struct Case {
        const char* name;
        glm::vec2 input;
        bool limitDiagonal;
        const char* keys;
        glm::vec2 step;  // x and z of one physics step
    };
    // The walking speed is 6 and the running speed 11, so one step covers 6 * 0.02 = 0.12 or 11 *
    // 0.02 = 0.22. With the diagonal limit, input {1, 1} is scaled by about 0.7071 on both axes:
    // 0.12 * 0.7071 = 0.084852. Without it both axes get the full 0.12.
    const Case cases[] = {
        {"diagonal", {1, 1}, true, "", {0.084852f, 0.084852f}},
        {"diagonal, unlimited", {1, 1}, false, "", {0.12f, 0.12f}},
        {"straight", {0, 1}, true, "", {0, 0.12f}},
        {"beyond one is clamped", {-3, 0}, true, "", {-0.12f, 0}},
        {"running with left shift", {1, 0}, true, "key LeftShift", {0.22f, 0}},
    };
    for (const Case& c : cases) {
        RestartWorld();
        AddFloor();
        Walker walker = MakeWalker();
        Settle(walker);
        if (*c.keys != '\0') Play(fmt::format("{} {}", At(), c.keys));
        walker.movement.m_LimitDiagonalSpeed = c.limitDiagonal;
        walker.movement.SetInput(c.input);
        Steps(3);
        const glm::vec3 step = walker.steps.LastStep();
        EXPECT_NEAR(step.x, c.step.x, 1e-6f) << c.name;
        EXPECT_NEAR(step.z, c.step.y, 1e-6f) << c.name;
        EXPECT_NEAR(step.y, 0, 1e-4f) << c.name << ": walking on level ground neither rises nor sinks";
        EXPECT_TRUE(walker.movement.Grounded()) << c.name;
    }
}

TEST_F(CharacterMovementTest, InputIsInTheWalkersOwnFrame) {
    AddFloor();
    Walker walker = MakeWalker();
    // A yaw of 90 degrees turns +z into +x, so the forward input must show up in x alone.
    walker.movement.GetTransform().SetEulerAngles({0, 90, 0});
    Settle(walker);
    walker.movement.SetInput({0, 1});
    Steps(3);
    EXPECT_NEAR(walker.steps.LastStep().x, 0.12f, 1e-6f) << "forward of a walker turned 90 degrees is +x";
    EXPECT_NEAR(walker.steps.LastStep().z, 0, 1e-6f);
}

TEST_F(CharacterMovementTest, HoldingJumpJumpsOnceAndAgainOnlyAfterAGroundedStepWithoutIt) {
    AddFloor();
    Walker walker = MakeWalker();
    Settle(walker);
    // The button goes down now, up 100 steps later and down again 2 steps after that, which leaves
    // the walker a grounded step without it in between.
    Play(fmt::format("{} key Space\n{} keyup Space\n{} key Space", At(), At(100), At(102)));
    Steps(1);
    // Jump speed 8 less one step of gravity 20, for 0.02 s.
    EXPECT_NEAR(walker.steps.LastStep().y, 0.152f, 1e-6f);
    EXPECT_FALSE(walker.movement.Grounded());

    // Counts the steps that rise by more than 0.1 right after a step that did not rise. A takeoff
    // rises 0.152, while the small corrections of a landing stay below the threshold. The loop
    // starts at from + 2 because it compares two steps and so needs three positions.
    auto takeoffs = [&walker](size_t from) {
        int count = 0;
        for (size_t i = from + 2; i < walker.steps.positions.size(); ++i) {
            const float before = walker.steps.positions[i - 1].y - walker.steps.positions[i - 2].y;
            const float now = walker.steps.positions[i].y - walker.steps.positions[i - 1].y;
            if (now > 0.1f && before <= 0) ++count;
        }
        return count;
    };
    // Index of the position after the takeoff step. Passing held - 2 makes the count start with
    // that very step, so the first jump is the one expected.
    const size_t held = walker.steps.positions.size() - 1;
    Steps(99);
    ASSERT_TRUE(walker.movement.Grounded()) << "the jump lasts 0.8 s";
    EXPECT_EQ(takeoffs(held - 2), 1) << "landing with the button still held does not jump again";

    // Index of the first position still to be recorded, so the second count covers just the next
    // ten steps.
    const size_t released = walker.steps.positions.size();
    Steps(10);
    EXPECT_EQ(takeoffs(released - 2), 1) << "a grounded step without the button, then the press, jumps";
}

TEST_F(CharacterMovementTest, SlidesDownGroundSteeperThanTheSlopeLimitOnlyWhenAskedTo) {
    for (const bool slide : {true, false}) {
        RestartWorld();
        // A 60 degree ramp rising along +x, its top face through the origin.
        const float angle = glm::radians(60.0f);
        const glm::vec3 normal(-std::sin(angle), std::cos(angle), 0);
        // The box is one unit thick, so a centre half a unit below the surface along the normal
        // puts its top face at the origin. The walker starts 1.1 units out along the same normal,
        // clear of the ramp.
        engine::BoxCollider& ramp = AddBox("Ramp", -normal * 0.5f, {20, 1, 20});
        ramp.GetTransform().SetEulerAngles({0, 0, 60});
        Walker walker = MakeWalker(normal * 1.1f);
        walker.movement.m_SlideWhenOverSlopeLimit = slide;
        // These steps let the walker land, so that its fall is not counted as travel.
        Steps(20);
        const glm::vec3 start = walker.movement.GetTransform().Position();
        Steps(25);
        const glm::vec3 travel = walker.movement.GetTransform().Position() - start;
        if (slide) {
            EXPECT_LT(travel.x, -0.5f) << "slides downhill";
            EXPECT_LT(travel.y, -0.5f);
        } else {
            EXPECT_NEAR(glm::length(travel), 0, 0.05f) << "stands where it landed";
        }
    }
}

TEST_F(CharacterMovementTest, SlideTaggedLevelGroundHoldsTheWalkerStillWithoutGoingToNaN) {
    AddFloor().GetSceneObject().SetTag("Slide");
    Walker walker = MakeWalker();
    walker.movement.m_SlideOnTaggedObjects = true;
    Settle(walker);
    walker.movement.SetInput({1, 1});
    Steps(10);
    const glm::vec3 position = walker.movement.GetTransform().Position();
    EXPECT_FALSE(std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z));
    EXPECT_NEAR(position.x, 0, 1e-5f) << "sliding takes the input away, and level ground has no downhill";
    EXPECT_NEAR(position.y, kStandingHeight, 0.01f);
}

TEST_F(CharacterMovementTest, TheRunButtonTogglesRunningOnlyOnTheGround) {
    AddFloor();
    Walker walker = MakeWalker({0, 3, 0});
    walker.movement.m_ToggleRun = true;
    // The first press falls in steps 2 and 3, while the walker is still dropping from y 3, and
    // must be ignored. The second comes at step 60, after the landing, and raises the speed from 6
    // to 11.
    Play(fmt::format("{} key LeftShift\n{} keyup LeftShift\n{} key LeftShift\n{} keyup LeftShift", At(2),
                     At(3), At(60), At(61)));
    Steps(10);
    EXPECT_FLOAT_EQ(walker.movement.Speed(), 6) << "pressed in the air";
    Steps(55);
    EXPECT_FLOAT_EQ(walker.movement.Speed(), 11);
    walker.movement.SetInput({1, 0});
    Steps(3);
    EXPECT_NEAR(walker.steps.LastStep().x, 0.22f, 1e-6f) << "holding nothing, it keeps running";
}

TEST_F(CharacterMovementTest, WithoutACapsuleControllerItSaysSoAndStaysPut) {
    engine::SceneObject& object = Create("Loose");
    object.AddComponent<CharacterMovement>().SetInput({1, 1});
    Steps(5);
    EXPECT_TRUE(log_.Contains("CharacterMovement on 'Loose' has no CharacterController to walk; it stays put"));
    EXPECT_EQ(object.GetTransform().Position(), glm::vec3(0));
}

}  // namespace
}  // namespace charactertest

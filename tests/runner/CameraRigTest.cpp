/*
 * Drives a camera rig behind a target in a stepped world and checks when it jumps to the target
 * and when it eases. The constructor places the target away from the origin before handing it to
 * the rig, so a rig that glided in from its own start would be noticed. Tests then move the
 * target, step frames or call Snap, and compare the rig's position and heading.
 */
#include <gmock/gmock.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/path/SplineFollower.h"
#include "runner/CameraRig.h"
#include "support/WorldFixture.h"

namespace {

// Gives 0 for facing +z and half pi for facing +x, within -pi to pi.
float Heading(const engine::Transform& transform) {
    const glm::vec3 forward = transform.Forward();
    return std::atan2(forward.x, forward.z);
}

// Moves its object one unit along +z every frame, as a runner does, at the default execution order.
class Mover : public engine::Component {
  protected:
    void Update() override { GetTransform().Translate({0, 0, 1}); }
};

class CameraRigTest : public engine::testing::WorldFixture {
  protected:
    CameraRigTest() {
        target.SetPosition({1, 0, 5});
        rig = &Create("rig").AddComponent<CameraRig>();
        rig->target = &target;
    }

    engine::Transform& target = Create("runner").GetTransform();
    CameraRig* rig = nullptr;
};

TEST_F(CameraRigTest, StartsOnItsTargetAndThenEasesSidewaysAndIntoTurns) {
    target.SetEulerAngles({0, 90, 0});
    StepFrames(1);
    EXPECT_EQ(rig->GetTransform().Position(), target.Position())
        << "no glide in from the origin at the start";
    EXPECT_NEAR(Heading(rig->GetTransform()), glm::half_pi<float>(), 1e-5f);

    // Facing +x, a step along z is sideways for the rig.
    target.SetPosition({1, 0, 7});
    target.SetEulerAngles({0, 0, 0});
    StepFrames(1);
    // The gap is 2 units, from z = 5 to z = 7, so staying below 6 means less than half of it was
    // closed in one frame.
    const glm::vec3 eased = rig->GetTransform().Position();
    EXPECT_GT(eased.z, 5.01f);
    EXPECT_LT(eased.z, 6.0f) << "one frame closes only a small part of a sideways gap";
    const float turning = Heading(rig->GetTransform());
    EXPECT_GT(turning, 0.05f);
    EXPECT_LT(turning, glm::half_pi<float>() - 0.05f) << "the turn is eased too";

    StepSeconds(2);
    EXPECT_NEAR(rig->GetTransform().Position().z, 7, 1e-3f);
    EXPECT_NEAR(Heading(rig->GetTransform()), 0, 1e-3f);
}

TEST_F(CameraRigTest, TheEasingIsTheSameAtAnyFrameRate) {
    StepFrames(1);
    target.SetPosition({3, 0, 5});
    // This run takes 24 steps and the one below takes 6 for the same 0.2 seconds. Closing a fixed
    // share of the gap per frame would carry the first run much further.
    StepSeconds(0.2, 1.0f / 120);
    const float fast = rig->GetTransform().Position().x;
    target.SetPosition({1, 0, 5});
    // Puts the rig back at x = 1 without running a frame, so both runs start from the same gap.
    rig->Snap();
    target.SetPosition({3, 0, 5});
    StepSeconds(0.2, 1.0f / 30);
    EXPECT_NEAR(rig->GetTransform().Position().x, fast, 0.01f);
    // Shows that the rig was still on its way. Had both runs already arrived at x = 3, they would
    // agree whatever the easing did.
    EXPECT_GT(fast, 1.5f);
    EXPECT_LT(fast, 2.9f);
}

TEST_F(CameraRigTest, FollowsAfterTheRunnerMovedInTheSameFrameAndSnapsOnAJump) {
    // Without easing, any distance left comes from the order of updates: a rig that ran before
    // Mover would trail by one unit.
    rig->followTime = 0;
    target.GetSceneObject().AddComponent<Mover>();
    StepFrames(3);
    EXPECT_EQ(rig->GetTransform().Position(), target.Position()) << "no frame behind the runner";

    // At this follow time easing would barely move the rig in one frame, so only a snap can close
    // the gap.
    rig->followTime = 10;
    target.SetPosition({0, 0, 100});
    StepFrames(1);
    EXPECT_EQ(rig->GetTransform().Position(), target.Position())
        << "a jump past the snap distance is followed at once";
}

TEST_F(CameraRigTest, FollowsOnlyItsShareOfTheRunnersOffsetFromThePath) {
    auto& path = Create("road").AddComponent<engine::SplinePath>();
    path.SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    auto& follower = target.GetSceneObject().AddComponent<engine::SplineFollower>();
    follower.offsetModifier.keys[0].offset.x = 2;
    follower.SetPath(&path);
    follower.SetPercent(0.5);
    // The road runs along x = 0 and the runner is 2 to its side, so the rig belongs at 2 * 0.25 =
    // 0.5. Distance along the road is not scaled, which the z check confirms.
    rig->sideFollow = 0.25f;
    rig->Snap();
    EXPECT_NEAR(rig->GetTransform().Position().x, 0.5f, 1e-4f)
        << "a quarter of the way from the road's middle";
    EXPECT_NEAR(rig->GetTransform().Position().z, target.Position().z, 1e-4f);
}

}  // namespace

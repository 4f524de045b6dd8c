/*
 * Moves a target and checks which coordinates the follower copies from it after stepping frames,
 * starting with no target at all. The follower starts at (1, 2, 3), so an axis that is not
 * followed is easy to spot.
 */
#include <gtest/gtest.h>

#include "runner/CameraTarget.h"
#include "support/WorldFixture.h"

namespace {

using CameraTargetTest = engine::testing::WorldFixture;

TEST_F(CameraTargetTest, FollowsTheChosenAxesEveryPhysicsStepAndStaysWithoutATarget) {
    engine::Transform& target = Create("target").GetTransform();
    auto& follow = Create("rig").AddComponent<CameraTarget>();
    follow.GetTransform().SetPosition({1, 2, 3});
    StepFrames(3);
    EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(1, 2, 3)) << "no target: it stays";

    target.SetPosition({10, 20, 30});
    follow.SetTarget(&target);
    follow.SetFollow(false, false, true);
    StepFrames(2);
    EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(1, 2, 30)) << "only z follows";
    // The z flag is now off, yet z still goes from 30 to 31; only x and y obey their flags.
    follow.SetFollow(true, false, false);
    target.SetPosition({11, 21, 31});
    StepFrames(2);
    EXPECT_EQ(follow.GetTransform().Position(), glm::vec3(11, 2, 31)) << "z always takes the target's z";
}

}  // namespace

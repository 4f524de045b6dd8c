/*
 * Drives a follower component through a small test world and compares where it stands and where it
 * is heading with positions worked out by hand. The fixture puts a leader at z 5, gives the
 * follower that transform for both position and rotation, and steps one frame, so a test begins
 * with the follower already in place. The tests then move, turn or destroy the leader, or send the
 * follower to a wait point, and step until the result shows.
 */
#include <gtest/gtest.h>

#include "characters/CharacterFollowerController.h"
#include "support/WorldFixture.h"

namespace {

class CharacterFollowerTest : public engine::testing::WorldFixture {
  protected:
    CharacterFollowerTest() {
        leader.GetTransform().SetPosition({0, 0, 5});
        follower = &Follower(leader.GetTransform());
        StepFrames(1);
    }

    CharacterFollowerController& Follower(engine::Transform& source) {
        engine::SceneObject& object = Create("Follower");
        // Kept inactive until both sources are set, so the component does not become active while
        // they are still null.
        object.SetActive(false);
        auto& component = object.AddComponent<CharacterFollowerController>();
        component.positionTransform = &source;
        component.rotationTransform = &source;
        object.SetActive(true);
        return component;
    }

    engine::SceneObject& leader = Create("Leader");
    CharacterFollowerController* follower = nullptr;
};

TEST_F(CharacterFollowerTest, StartsBehindTheLeaderAndRetargetsOnlyOnceItMovedMinMove) {
    EXPECT_EQ(follower->GetTransform().Position(), glm::vec3(0, 0, 4));

    leader.GetTransform().SetPosition({0.5f, 0, 5});
    StepFrames(1);
    EXPECT_EQ(follower->TargetPosition(), glm::vec3(0, 0, 4)) << "half a unit is below minMove";

    leader.GetTransform().SetPosition({1, 0, 5});
    StepFrames(1);
    EXPECT_EQ(follower->TargetPosition(), glm::vec3(1, 0, 4));
    StepSeconds(5);
    EXPECT_NEAR(glm::distance(follower->GetTransform().Position(), glm::vec3(1, 0, 4)), 0, 1e-3);
}

TEST_F(CharacterFollowerTest, TurnsWithTheLeaderTheShortWayAndWaitsAtTheWaitPoint) {
    leader.GetTransform().SetEulerAngles({0, 350, 0});
    leader.GetTransform().SetPosition({0, 0, 7});
    StepFrames(1);
    const float firstYaw = follower->GetTransform().EulerAngles().y;
    EXPECT_TRUE(firstYaw < 0 || firstYaw > 340) << "from 0 to 350 it turns back 10 degrees, not forward 350";

    engine::SceneObject& waitPoint = Create("Wait");
    // The wait point is not rotated, so one unit behind it is z -1, just as a leader at z 5 gives
    // 4.
    waitPoint.GetTransform().SetPosition({-4, 0, 0});
    follower->waitPosition = &waitPoint.GetTransform();
    follower->SetWait(true);
    StepSeconds(6);
    EXPECT_NEAR(glm::distance(follower->GetTransform().Position(), glm::vec3(-4, 0, -1)), 0, 1e-3);
}

TEST_F(CharacterFollowerTest, AGoneLeaderLeavesTheFollowerWhereItWasHeading) {
    GetWorld().DestroyImmediate(leader);
    StepSeconds(1);
    EXPECT_NEAR(glm::distance(follower->GetTransform().Position(), glm::vec3(0, 0, 4)), 0, 1e-3);
}

}  // namespace

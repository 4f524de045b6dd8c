/*
 * Drives a NavMeshAgent over a small walled floor and checks where it ends up. The fixture
 * installs the mesh before each test; a test then adds an agent, gives it a destination, steps the
 * world and reads back the transform, path and velocity. The agent and its transform influence
 * each other: walking moves the transform, and a transform moved by hand relocates the agent.
 * Replacing the mesh drops the current path, so a destination has to be set again afterwards.
 */
#include <gtest/gtest.h>

#include "NavMeshFixture.h"
#include "platform/nav/NavMeshAgent.h"

namespace engine::testing {
namespace {

// The floor with a wall across x = 0 from z = -8 to 4, so that going from x = -5 to 5 at z = 0 bends around it.
class NavMeshAgentTest : public WorldFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Navigation().SetNavMesh(Build())); }

    // Each call builds a separate mesh, which lets a test swap one for another with the same
    // shape.
    static std::shared_ptr<NavMeshData> Build() { return BuildFrom({Floor(), Box({0, 1, -2}, {1, 2, 12})}); }
    NavigationSystem& Navigation() { return NavigationSystem::Of(GetWorld()); }
    NavMeshAgent& AddAgent(glm::vec3 position) {
        SceneObject& object = Create("agent");
        // The position is set before the component is added, so the agent begins at that point of
        // the mesh.
        object.GetTransform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }
    glm::vec3 At(const NavMeshAgent& agent) const { return agent.GetTransform().Position(); }
};

TEST_F(NavMeshAgentTest, ReachesADestinationAroundTheWallAndStopsWithinTheStoppingDistance) {
    NavMeshAgent& agent = AddAgent({-5, 0, 0});
    agent.stoppingDistance = 0.5f;
    const glm::vec3 destination(5, 0, 0);
    ASSERT_TRUE(agent.SetDestination(destination));
    for (int frame = 0; frame < 8 * 60; ++frame) {
        StepFrames(1);
        const glm::vec3 at = At(agent);
        // The wall's half width is 0.5 and the agent's centre must stay a radius further out, less
        // 0.05 of tolerance. Checking after every single frame catches a shortcut that the final
        // position would not reveal.
        ASSERT_FALSE(std::abs(at.x) < 0.5f + agent.radius - 0.05f && at.z < 4) << "walked into the wall at z " << at.z;
    }
    const float left = glm::distance(At(agent), destination);
    EXPECT_LE(left, 0.5f);
    EXPECT_GT(left, 0.3f);  // stopped at the distance, not at the point
    EXPECT_LE(agent.RemainingDistance(), 0.5f);
    EXPECT_NEAR(glm::length(agent.Velocity()), 0, 1e-4f);
    const glm::vec3 held = At(agent);
    StepSeconds(1);
    EXPECT_EQ(At(agent), held);
}

TEST_F(NavMeshAgentTest, RemainingDistanceFollowsThePathNotTheStraightLine) {
    NavMeshAgent& agent = AddAgent({-5, 0, 0});
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    StepFrames(10);
    // The way round passes near (0, 4.5), half a unit beyond the wall's end, so it measures about
    // 2 × 6.73 = 13.45. The 0.5 allows for what ten frames have covered; the straight line would
    // be only 10.
    EXPECT_GT(agent.RemainingDistance(), 2 * std::hypot(5.0f, 4.5f) - 0.5f);
    EXPECT_GT(glm::length(agent.Velocity()), 0.5f);
}

struct TurningCase {
    const char* name;
    bool updateRotation;
    float expectedForwardX;
};

class NavMeshAgentTurningTest : public NavMeshAgentTest, public ::testing::WithParamInterface<TurningCase> {};

TEST_P(NavMeshAgentTurningTest, TurnsToFaceWhereItWalksOnlyWhenAsked) {
    NavMeshAgent& agent = AddAgent({-5, 0, 6});
    agent.updateRotation = GetParam().updateRotation;
    ASSERT_TRUE(agent.SetDestination({5, 0, 6}));
    StepSeconds(1.5);
    EXPECT_NEAR(agent.GetTransform().Forward().x, GetParam().expectedForwardX, 0.05f);
}

// The walk runs along +x, so a turned agent has a forward x of 1, while one that keeps its first
// orientation stays at 0.
INSTANTIATE_TEST_SUITE_P(NavOptions, NavMeshAgentTurningTest,
                         ::testing::Values(TurningCase{"Turns", true, 1}, TurningCase{"Keeps", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, StoppedAgentHoldsItsGroundAndGoesOnWhenReleased) {
    NavMeshAgent& agent = AddAgent({-5, 0, 6});
    ASSERT_TRUE(agent.SetDestination({5, 0, 6}));
    StepSeconds(0.5);
    agent.isStopped = true;
    StepSeconds(1);
    // Taken a second after the stop, so any slowing down lies outside the comparison.
    const glm::vec3 held = At(agent);
    StepSeconds(1);
    EXPECT_NEAR(glm::distance(At(agent), held), 0, 1e-3f);
    EXPECT_TRUE(agent.HasPath());
    agent.isStopped = false;
    StepSeconds(4);
    EXPECT_LE(glm::distance(At(agent), agent.Destination()), 0.03f);
}

TEST_F(NavMeshAgentTest, WarpPlacesTheAgentOnTheMeshAndRefusesPointsFarFromIt) {
    NavMeshAgent& agent = AddAgent({-5, 0, 6});
    ASSERT_TRUE(agent.SetDestination({5, 0, 6}));
    // The point floats 0.4 above the floor; the agent is expected at y = 0, and the warp also
    // drops the path it was following.
    EXPECT_TRUE(agent.Warp({3, 0.4f, -6}));
    EXPECT_NEAR(glm::distance(At(agent), glm::vec3(3, 0, -6)), 0, 0.15f);
    EXPECT_FALSE(agent.HasPath());
    StepSeconds(0.5);
    EXPECT_NEAR(glm::distance(At(agent), glm::vec3(3, 0, -6)), 0, 0.15f);

    const glm::vec3 before = At(agent);
    // A refused warp must leave the agent exactly where it was, hence the comparison without
    // tolerance.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_EQ(At(agent), before);
    EXPECT_FALSE(agent.SetDestination({100, 0, 100}));
}

TEST_F(NavMeshAgentTest, MovingTheTransformByHandPlacesTheAgentThere) {
    NavMeshAgent& agent = AddAgent({-5, 0, 6});
    StepFrames(2);
    // Done without Warp: the agent has to take over the new position instead of pulling the
    // transform back, and then plan from there.
    agent.GetTransform().SetPosition({4, 0, 6});
    StepFrames(2);
    EXPECT_NEAR(glm::distance(At(agent), glm::vec3(4, 0, 6)), 0, 0.15f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 6}));
    StepSeconds(2);
    EXPECT_LE(glm::distance(At(agent), agent.Destination()), 0.03f);
}

TEST_F(NavMeshAgentTest, AgentsWaitForAMeshAndAReplacedMeshTakesThemOver) {
    // SetUp has already installed a mesh, so it is removed first; null is accepted as "no mesh".
    ASSERT_TRUE(Navigation().SetNavMesh(nullptr));
    NavMeshAgent& agent = AddAgent({-5, 0, 6});
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 6}));

    ASSERT_TRUE(Navigation().SetNavMesh(Build()));
    EXPECT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({5, 0, 6}));
    StepSeconds(0.5);

    // The swap happens mid-walk. The path belonged to the old mesh and is gone, but the agent can
    // be sent off again without being recreated.
    ASSERT_TRUE(Navigation().SetNavMesh(Build()));
    EXPECT_FALSE(agent.HasPath());
    ASSERT_TRUE(agent.SetDestination({5, 0, 6}));
    StepSeconds(4);
    EXPECT_LE(glm::distance(At(agent), agent.Destination()), 0.03f);
}

}  // namespace
}  // namespace engine::testing

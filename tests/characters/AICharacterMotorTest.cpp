/*
 * Drives an AI character through its controller and checks what its motor does to the navigation
 * agent and to the visible model. Requests enter at the controller, the agent moves the character
 * object, and the model, a child transform, is turned separately. Each test steps one frame before
 * its first request, because a character's motors stay disabled until then. Walking needs a
 * navigation mesh in the world; placing and turning are tested without one.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "characters/AICharacterMotor.h"
#include "characters/CharacterFixture.h"
#include "platform/nav/NavMeshFixture.h"

namespace charactertest {
namespace {

class AICharacterMotorTest : public CharacterFixture {
  protected:
    // Holds references into the world, so a walker is usable only while its character and model
    // objects exist.
    struct Walker {
        AICharacterController& character;
        AICharacterMotor& motor;
        engine::NavMeshAgent& agent;
        engine::Transform& model;
    };

    Walker MakeWalker(glm::vec3 position) {
        AICharacterMotor* motor = nullptr;
        engine::NavMeshAgent* agent = nullptr;
        engine::Transform* model = nullptr;
        AICharacterController& character = MakeCharacter("Walker", [&](engine::SceneObject& object) {
            object.GetTransform().SetPosition(position);
            engine::SceneObject& body = Create("Model");
            body.GetTransform().SetParent(&object.GetTransform(), false);
            model = &body.GetTransform();
            agent = &object.AddComponent<engine::NavMeshAgent>();
            motor = &object.AddComponent<AICharacterMotor>();
            return std::vector<CharacterMotor*>{motor};
        });
        // `MakeCharacter` has set the controlled transform to the root object. Pointing it at the
        // child before the first frame lets the tests read the model's rotation apart from the
        // root.
        character.character = model;
        return {character, *motor, *agent, *model};
    }

    static float Yaw(const engine::Transform& model) { return model.EulerAngles().y; }
};

TEST_F(AICharacterMotorTest, WalksToADestinationOnARuntimeMeshAndStopsWithinItsStoppingDistance) {
    ASSERT_TRUE(engine::NavigationSystem::Of(GetWorld())
                    .SetNavMesh(engine::testing::BuildFrom({engine::testing::Floor()})));
    Walker walker = MakeWalker({-6, 0, -6});
    walker.agent.stoppingDistance = 0.5f;
    StepFrames(1);
    ASSERT_TRUE(walker.character.SetDestination({6, 0, 6}));
    StepFrames(10);
    EXPECT_FLOAT_EQ(walker.agent.speed, 5)
        << "a character that is not backing away walks at moveBackwardsSpeed";
    EXPECT_TRUE(walker.character.IsMoving());
    const glm::vec3 heading = glm::normalize(walker.character.Velocity());
    EXPECT_NEAR(glm::dot(walker.model.Forward(), heading), 1, 1e-3) << "the model faces where it walks";

    // The way is about 17 long (12 on each axis), which takes some 3.4 s at speed 5, so 6 s leave
    // ample time to arrive.
    StepSeconds(6);
    EXPECT_FALSE(walker.character.IsMoving());
    const float left = glm::distance(walker.character.GetTransform().Position(), glm::vec3(6, 0, 6));
    EXPECT_LE(left, 0.5f + 0.05f);
    EXPECT_TRUE(walker.character.HasReached({6, 0, 6}, 0.6f));
}

TEST_F(AICharacterMotorTest, AnAgentOffTheMeshCannotWalkButCanBePlacedAndStopped) {
    // No mesh is set in this test, so the agent has nothing to path on: a destination is refused,
    // but a direct placement still succeeds.
    Walker walker = MakeWalker({0, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(walker.character.SetDestination({3, 0, 0}));
    EXPECT_TRUE(walker.character.MovePosition({2, 0, 1}));
    EXPECT_EQ(walker.character.GetTransform().Position(), glm::vec3(2, 0, 1));
    EXPECT_TRUE(walker.character.Stop());
    EXPECT_FALSE(walker.agent.isStopped);
}

TEST_F(AICharacterMotorTest,
       TurnsTheModelTowardTheLookDirectionTheShortWayAndIgnoresDirectionsWithoutHeading) {
    Walker walker = MakeWalker({0, 0, 0});
    walker.character.rotationSpeed = 0.5f;
    walker.model.SetEulerAngles({0, 170, 0});
    StepFrames(1);

    walker.character.LookAt(glm::vec3(0, 5, 0));
    StepFrames(1);
    EXPECT_NEAR(Yaw(walker.model), 170, 1e-3)
        << "straight up is no direction; a standing model keeps its rotation";

    // From 170 to -170 (190) the short way is 20 degrees through 180, not 340 back through 0.
    walker.character.LookAt(glm::vec3(std::sin(glm::radians(-170.0f)), 0, std::cos(glm::radians(-170.0f))));
    StepFrames(1);
    // The yaw may be reported as -180 or 180 for the same heading. Adding 360 and taking the
    // remainder maps both to 180, and -170 to 190.
    const float firstStep = std::fmod(Yaw(walker.model) + 360.0f, 360.0f);
    EXPECT_NEAR(firstStep, 180, 0.5f) << "half of the remaining angle per frame at rotationSpeed 0.5";
    // Ten degrees remain after the first step. Halving them gives 5, 2.5, 1.25, 0.63, 0.31 and
    // 0.16, so the turn is over well within 20 frames.
    StepFrames(20);
    // Rotations within a quaternion dot of 0.999999 (about 0.16 degrees) count as reached.
    EXPECT_NEAR(std::fmod(Yaw(walker.model) + 360.0f, 360.0f), 190, 0.2f);
    EXPECT_FALSE(std::isnan(walker.model.Rotation().w));
}

}  // namespace
}  // namespace charactertest

/*
 * Moves a vehicle by hand and checks that its wheel turns by distance divided by radius, on top of
 * the rotation it was mounted with.
 */
#include <gtest/gtest.h>
#include <glm/gtc/constants.hpp>

#include "runner/SpinWithTravel.h"
#include "support/WorldFixture.h"

namespace {

using SpinWithTravelTest = engine::testing::WorldFixture;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(SpinWithTravelTest, AWheelRollsForwardWithoutSlippingAndKeepsItsMountingTurn) {
    engine::SceneObject& vehicle = Create("Vehicle");
    // Facing +x rather than +z shows that travel is measured along the vehicle's own forward.
    vehicle.GetTransform().SetRotation(
        glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)));  // facing +x
    engine::SceneObject& wheel = Create("Wheel");
    wheel.GetTransform().SetParent(&vehicle.GetTransform(), false);
    const glm::quat mounting = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    wheel.GetTransform().SetLocalRotation(mounting);
    wheel.AddComponent<SpinWithTravel>().radius = 2;
    StepFrames(1);
    EXPECT_EQ(wheel.GetTransform().LocalRotation(), mounting) << "standing still, it keeps its turn";

    // A quarter turn of a wheel of radius 2 is π along the vehicle's forward.
    vehicle.GetTransform().SetPosition(vehicle.GetTransform().Forward() * glm::pi<float>());
    StepFrames(1);
    // Taking the mounting off leaves the roll alone, in the vehicle's axes: π / 2 = 1.57 radians,
    // a quarter turn.
    const glm::quat spun = wheel.GetTransform().LocalRotation() * glm::inverse(mounting);
    ExpectNear(spun * glm::vec3(0, 1, 0), {0, 0, 1});  // the top of the wheel has gone forward

    // Driving back by the same distance has to undo the turn, so the wheel ends as mounted.
    vehicle.GetTransform().SetPosition({0, 0, 0});
    StepFrames(1);
    ExpectNear(wheel.GetTransform().LocalRotation() * glm::vec3(1, 0, 0), mounting * glm::vec3(1, 0, 0));
}

}  // namespace

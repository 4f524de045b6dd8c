/*
 * Checks how rigidbodies move under gravity, forces, set velocities and contact, and how they
 * sleep, wake and turn back into static colliders. AddBody makes a box collider first and then
 * attaches the body, after which tests set fields such as mass and step the world. Expected values
 * come from simple motion formulas, with tolerances for the simulation working in discrete steps.
 * Some results are read before any step, because they must take effect at once.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

namespace engine::testing {
namespace {

class PhysicsRigidbodyTest : public PhysicsFixture {
protected:
    /// A floor whose top is at y = 0.
    void AddFloor() { AddBox("floor", {0, -0.5f, 0}, {40, 1, 40}); }

    Rigidbody& AddBody(const std::string& name, glm::vec3 position, glm::vec3 center = glm::vec3(0)) {
        // The size is left at its default, a unit cube, which is why a resting crate has its
        // origin at y = 0.5.
        BoxCollider& box = Add<BoxCollider>(name, position, [&](BoxCollider& b) { b.center = center; });
        return box.GetSceneObject().AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsRigidbodyTest, DynamicBodyFallsUnderGravityAndComesToRestOnTheFloor) {
    AddFloor();
    Rigidbody& body = AddBody("crate", {0, 5, 0});
    Rigidbody& offset = AddBody("offset", {3, 5, 0}, {0, 1, 0});  // its box hangs one unit above its origin

    StepSeconds(0.5);
    // Uses the physics time actually simulated, which need not be exactly the 0.5 seconds asked
    // for. At 0.5 the fall is about 1.23; moving in steps of 0.02 adds roughly 0.05, within the
    // tolerance.
    const double fallen = GetWorld().GetTime().fixedTime;
    EXPECT_NEAR(body.GetTransform().Position().y, 5 - 0.5 * 9.81 * fallen * fallen, 0.1);
    EXPECT_LT(body.Velocity().y, -4);

    StepSeconds(4);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.5f, 0.03f);
    // The box centre rests at 0.5 like the crate's, so the origin one unit lower ends at -0.5,
    // below the floor's top.
    EXPECT_NEAR(offset.GetTransform().Position().y, -0.5f, 0.03f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0, 0.05f);
    EXPECT_TRUE(body.IsSleeping());
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(PhysicsRigidbodyTest, ImpulseThrowsARestingBody) {
    AddFloor();
    Rigidbody& body = AddBody("crate", {0, 0.5f, 0});
    body.mass = 2;
    StepSeconds(3);
    ASSERT_TRUE(body.IsSleeping());

    // Impulse divides by mass: 10 / 2 = 5 up and 6 / 2 = 3 along z. Both are readable before the
    // next step, and the sleeping body wakes by itself.
    body.AddForce({0, 10, 6}, ForceMode::Impulse);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(body.Velocity().y, 5, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 3, 1e-4f);
    StepSeconds(0.3);
    // After 0.3 seconds the height is about 0.5 + 1.5 - 0.44 = 1.56 and z about 0.9, so the limits
    // leave room for step error.
    EXPECT_GT(body.GetTransform().Position().y, 1.3f);
    EXPECT_GT(body.GetTransform().Position().z, 0.8f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // after one step, for 10 along x on a 4 kg body
};

class PhysicsForceModeTest : public PhysicsRigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, ChangesVelocityByTheModesRule) {
    Rigidbody& body = AddBody("probe", {0, 0, 0});
    body.mass = 4;
    // Without gravity, the force under test is the only thing that changes the velocity.
    body.useGravity = false;
    StepFrames(2);
    body.AddForce({10, 0, 0}, GetParam().mode);
    StepSeconds(0.02);  // one physics step
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedVelocity, 1e-4f);
    EXPECT_NEAR(body.Velocity().y, 0, 1e-6f);
}

// Force and Acceleration act over the step of 0.02 seconds, giving 0.05 and 0.2; Impulse and
// VelocityChange act in full, giving 2.5 and 10. Mass counts for Force and Impulse alone.
INSTANTIATE_TEST_SUITE_P(PhysicsModes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 4 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 4},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRigidbodyTest, VelocityAndAngularVelocityReadBackWhatWasWritten) {
    Rigidbody& body = AddBody("spinner", {0, 0, 0});
    body.useGravity = false;
    StepFrames(1);
    body.SetVelocity({1, 2, 3});
    body.SetAngularVelocity({0, 4, 0});
    // Exact comparison works because no step has run yet to apply drag.
    EXPECT_EQ(body.Velocity(), glm::vec3(1, 2, 3));
    EXPECT_EQ(body.AngularVelocity(), glm::vec3(0, 4, 0));
    StepSeconds(0.5);
    EXPECT_NEAR(body.GetTransform().Position().z, 1.5f, 0.05f);
    EXPECT_NEAR(glm::angle(body.GetTransform().Rotation()), 2.0f * 0.95f, 0.1f);  // angular drag 0.05 per second
}

TEST_F(PhysicsRigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Rigidbody& pusher = AddBody("pusher", {-2, 0.5f, 0});
    pusher.isKinematic = true;
    AddFloor();
    SphereCollider& ball = AddSphere("ball", {0, 0.5f, 0}, 0.5f);
    Rigidbody& ballBody = ball.GetSceneObject().AddComponent<Rigidbody>();
    // Lets the ball settle first, so that the distance measured below comes from the push.
    StepSeconds(1);
    const float ballStart = ball.GetTransform().Position().x;
    for (int frame = 0; frame < 60; ++frame) {
        // Sixty moves of 0.05 take the pusher from -2 to 1, with its front face at 1.5. A ball of
        // radius 0.5 kept ahead of that face ends near x = 2 or beyond.
        pusher.GetTransform().Translate({0.05f, 0, 0});
        StepFrames(1);
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1, 1e-4f);  // never moved by the simulation
    EXPECT_GT(ball.GetTransform().Position().x, ballStart + 1.5f);
    EXPECT_GT(ballBody.Velocity().x, 0.5f);
}

TEST_F(PhysicsRigidbodyTest, BodyWithoutGravityStaysAndDisablingItLeavesAStaticCollider) {
    Rigidbody& floating = AddBody("floating", {0, 3, 0});
    floating.useGravity = false;
    Rigidbody& falling = AddBody("falling", {5, 3, 0});
    StepSeconds(1);
    EXPECT_FLOAT_EQ(floating.GetTransform().Position().y, 3);
    Collider* fallingBox = falling.GetComponent<Collider>();
    EXPECT_EQ(falling.AttachedCollider(), fallingBox);
    EXPECT_EQ(fallingBox->AttachedRigidbody(), &falling);
    falling.SetEnabled(false);
    // The link is dropped as soon as the body is disabled, without waiting for a step.
    EXPECT_EQ(fallingBox->AttachedRigidbody(), nullptr);
    const float heldAt = falling.GetTransform().Position().y;
    // There is no floor in this test: one second of falling from 3 ends near -1.9.
    EXPECT_LT(heldAt, 0);
    StepSeconds(1);
    // Compared exactly, since a disabled body must not drift at all.
    EXPECT_EQ(falling.GetTransform().Position().y, heldAt);
    EXPECT_EQ(falling.Velocity(), glm::vec3(0));
    // The ray comes down on the box from above, showing that the collider stays in the world
    // without its body.
    const auto hit = Physics().Raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, fallingBox);
}

}  // namespace
}  // namespace engine::testing

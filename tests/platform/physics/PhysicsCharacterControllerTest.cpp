/*
 * Drives a character controller through a small physics world and checks where it comes to rest
 * and which collision flags its moves return. The fixture builds a floor and a player, tests add
 * obstacles, and Walk pairs each Move with one frame. Expected positions come from the obstacle's
 * face less the radius and the skin. The downward part of Walk keeps the controller pressed to the
 * ground, without which Below would not be reported at the end of a walk.
 */
#include <gmock/gmock.h>

#include "PhysicsFixture.h"
#include "platform/physics/CharacterController.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

/// Keeps what the controller of its object touched.
class HitRecorder : public Component, public ControllerHitReceiver {
public:
    void OnControllerColliderHit(const ControllerHit& hit) override { hits.push_back(hit); }
    std::vector<ControllerHit> hits;
};

// A floor with its top at y = 0 and a controller (radius 0.5, height 2, skin 0.02) whose origin is at its feet.
class PhysicsCharacterControllerTest : public PhysicsFixture {
protected:
    static constexpr float kSkin = 0.02f;

    void SetUp() override {
        AddBox("floor", {0, -0.5f, 0}, {40, 1, 40});
        controller = &Add<CharacterController>("player", {0, 0.05f, 0}, [](CharacterController& c) {
            c.center = {0, 1, 0};
            c.skinWidth = kSkin;
        });
        hits = &controller->GetSceneObject().AddComponent<HitRecorder>();
    }

    /// Moves by `perFrame` plus a fall of 0.1 each frame, for `frames` frames.
    CollisionFlags Walk(glm::vec3 perFrame, int frames) {
        // Overwritten every frame, so the caller gets the flags of the last move alone.
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            flags = controller->Move(perFrame + glm::vec3(0, -0.1f, 0));
            StepFrames(1);
        }
        return flags;
    }
    glm::vec3 Feet() const { return controller->GetTransform().Position(); }

    CharacterController* controller = nullptr;
    HitRecorder* hits = nullptr;
};

TEST_F(PhysicsCharacterControllerTest, FallsUntilGroundedAndStandsASkinAboveTheFloor) {
    controller->GetTransform().SetPosition({0, 1, 0});
    StepFrames(1);
    EXPECT_EQ(controller->Move({0, -0.2f, 0}), CollisionFlags::None);
    EXPECT_FALSE(controller->IsGrounded());
    // Twenty frames ask for a fall of 2, more than the 0.78 left from y = 0.8 to the skin height,
    // so the last move still presses on the floor.
    const CollisionFlags flags = Walk({0, 0, 0}, 20);
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().y, kSkin, 0.005f);
}

TEST_F(PhysicsCharacterControllerTest, WalkingIntoAWallStopsASkinShortOfItAndReportsTheHit) {
    BoxCollider& wall = AddBox("wall", {3.5f, 2, 0}, {1, 4, 10});
    // Sixty frames ask for 6 units, but the wall's near face is at x = 3, so the feet stop at 3 -
    // 0.5 - 0.02 = 2.48.
    const CollisionFlags flags = Walk({0.1f, 0, 0}, 60);
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
    EXPECT_TRUE(controller->IsGrounded());
    EXPECT_NEAR(Feet().x, 3 - 0.5f - kSkin, 0.005f);
    const auto touched = std::find_if(hits->hits.begin(), hits->hits.end(),
                                      [&](const ControllerHit& hit) { return hit.collider == &wall; });
    ASSERT_NE(touched, hits->hits.end());
    EXPECT_NEAR(touched->normal.x, -1, 1e-3f);
    EXPECT_NEAR(touched->point.x, 3, 1e-3f);
    EXPECT_EQ(touched->controller, controller);
}

TEST_F(PhysicsCharacterControllerTest, SlidesAlongAWallItMeetsAtAnAngle) {
    AddBox("wall", {3.5f, 2, 0}, {1, 4, 40});
    // Forty frames ask for 4 units on both axes: x is cut off at 2.48, while z must keep its full
    // 4.
    Walk({0.1f, 0, 0.1f}, 40);
    EXPECT_NEAR(Feet().x, 3 - 0.5f - kSkin, 0.005f);
    EXPECT_NEAR(Feet().z, 4, 0.01f);
}

TEST_F(PhysicsCharacterControllerTest, CeilingStopsARiseAndReportsAbove) {
    AddBox("ceiling", {0, 3, 0}, {4, 1, 4});  // bottom at 2.5
    StepFrames(1);
    Walk({0, 0, 0}, 2);
    // From feet at 0.02 the head is at 2.02 and may rise only 0.46 to 2.48. This move has no
    // downward part, so Below is absent.
    EXPECT_EQ(controller->Move({0, 1, 0}), CollisionFlags::Above);
    EXPECT_NEAR(Feet().y + 2, 2.5f - kSkin, 0.005f);
}

struct LedgeCase {
    const char* name;
    float height;
    bool climbs;
};

class PhysicsControllerLedgeTest : public PhysicsCharacterControllerTest,
                                   public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(PhysicsControllerLedgeTest, StepsUpLedgesUpToTheStepOffsetOnly) {
    const float height = GetParam().height;
    AddBox("ledge", {4, height / 2, 0}, {4, height, 10});  // from x = 2 to 6
    // 80 * 0.05 = 4, the middle of the ledge's top, so a climbing controller must lose no forward
    // distance on the step.
    Walk({0.05f, 0, 0}, 80);
    if (GetParam().climbs) {
        EXPECT_NEAR(Feet().x, 4, 0.01f);
        EXPECT_NEAR(Feet().y, height + kSkin, 0.005f);
        EXPECT_TRUE(controller->IsGrounded());
    } else {
        // The limit of 1.55 leaves some slack over the 1.48 at which a full-height wall would stop
        // the controller.
        EXPECT_LT(Feet().x, 2 - 0.45f);
        EXPECT_NEAR(Feet().y, kSkin, 0.005f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsHeights, PhysicsControllerLedgeTest,
                         ::testing::Values(LedgeCase{"Low", 0.25f, true}, LedgeCase{"High", 0.45f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class PhysicsControllerSlopeTest : public PhysicsCharacterControllerTest,
                                   public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PhysicsControllerSlopeTest, WalksUpSlopesWithinTheSlopeLimitOnly) {
    // A ramp whose top face starts at x = 2 on the floor and rises along +x.
    const float angle = glm::radians(GetParam().degrees);
    const glm::vec3 normal(-std::sin(angle), std::cos(angle), 0);
    // Half the ramp's length of 10 along the incline from (2, 0); at 20 degrees this is about
    // (6.7, 1.71). The box centre then lies half its thickness below, against the normal.
    const glm::vec3 topMiddle(2 + 5 * std::cos(angle), 5 * std::sin(angle), 0);
    BoxCollider& ramp = AddBox("ramp", topMiddle - normal * 0.5f, {10, 1, 10});
    ramp.GetTransform().SetEulerAngles({0, 0, GetParam().degrees});
    // The ramp was turned after it was enabled, so a step has to pass before physics sees its new
    // pose.
    StepFrames(1);
    Walk({0.05f, 0, 0}, 100);
    if (GetParam().climbs) {
        EXPECT_GT(Feet().y, 1);
        EXPECT_TRUE(controller->IsGrounded());
    } else {
        EXPECT_LT(Feet().x, 2);
        EXPECT_LT(Feet().y, 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsAngles, PhysicsControllerSlopeTest,
                         ::testing::Values(SlopeCase{"Gentle", 20, true}, SlopeCase{"Steep", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCharacterControllerTest, TriggersSeeTheControllerAndLayersTheMatrixIgnoresDoNotStopIt) {
    TriggerLog log;
    // The gate spans x = 1.5 to 2.5 and the ghost wall 3.5 to 4.5. A walk of 6 units gets beyond 5
    // only if neither of them blocks it.
    AddBox("gate", {2, 1.1f, 0}, {1, 2, 4}, true).GetSceneObject().AddComponent<TriggerRecorder>(log);
    Physics().IgnoreLayerCollision(Layers::kDefault, Layers::kTile);
    AddBox("ghostWall", {4, 1, 0}, {1, 2, 4}, false, Layers::kTile);
    Walk({0.1f, 0, 0}, 60);
    EXPECT_THAT(log, ElementsAre("gate enter player", "gate exit player"));
    EXPECT_GT(Feet().x, 5);
}

}  // namespace
}  // namespace engine::testing

/*
 * Checks the physics queries, Raycast, OverlapSphere and OverlapBox, against a fixed row of
 * colliders on the z axis. What a query finds depends on its layer mask, its trigger rule and the
 * poses known since the last physics step, so tests that change a collider step the world before
 * they ask again. Overlap queries write into a buffer supplied by the caller and return a count,
 * and Names turns that part of the buffer into names to compare.
 */
#include <gmock/gmock.h>

#include <array>
#include <string>

#include "PhysicsFixture.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

// Along +z from the origin: a trigger (front face at 1.5), a box in "Ignore Raycast" (3), a wall (4.5) and a box in
// "Tile" (9.5); all unit cubes on the z axis.
class PhysicsQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        // The order of creation matters: overlap results are expected in this order, not by
        // distance. Along z the boxes cover 1.5 to 2.5, 3 to 4, 4.5 to 5.5 and 9.5 to 10.5.
        trigger = &AddBox("trigger", {0, 0, 2}, {1, 1, 1}, true);
        hidden = &AddBox("hidden", {0, 0, 3.5f}, {1, 1, 1}, false, Layers::kIgnoreRaycast);
        wall = &AddBox("wall", {0, 0, 5}, {1, 1, 1});
        tile = &AddBox("tile", {0, 0, 10}, {1, 1, 1}, false, Layers::kTile);
    }

    std::vector<std::string> Names(std::span<Collider*> found) {
        std::vector<std::string> names;
        for (Collider* collider : found) names.push_back(collider->GetSceneObject().Name());
        return names;
    }

    Collider* trigger = nullptr;
    Collider* hidden = nullptr;
    Collider* wall = nullptr;
    Collider* tile = nullptr;
    // Entries past the returned count may be left from an earlier query, so tests read just the
    // first count of them.
    std::array<Collider*, 8> buffer{};
};

struct RayCase {
    const char* name;
    LayerMask mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;  // null: no hit
    float distance;
    // The world-wide rule, which decides for a trigger only when the query passes UseGlobal.
    bool queriesHitTriggers = true;
};

class PhysicsRaycastTest : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRaycastTest, HitsTheNearestColliderThatTheMaskAndTriggerRuleLetThrough) {
    const RayCase& c = GetParam();
    Physics().queriesHitTriggers = c.queriesHitTriggers;
    // The direction has length 2 on purpose: distances must still come back in world units, 1.5
    // for the trigger and not 0.75.
    const auto hit = Physics().Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
    if (c.expected == nullptr) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetSceneObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
}

constexpr float kFar = std::numeric_limits<float>::infinity();

// GlobalRuleOff and TriggersAskedFor share the same world-wide setting, and the explicit Collide
// wins over it. TooShort finds nothing because the hidden box at 3 is masked out and the wall at
// 4.5 lies beyond 4.
INSTANTIATE_TEST_SUITE_P(
    PhysicsCases, PhysicsRaycastTest,
    ::testing::Values(
        RayCase{"TriggersByDefault", Layers::kDefaultRaycastLayers, QueryTriggers::UseGlobal, kFar, "trigger", 1.5f},
        RayCase{"GlobalRuleOff", Layers::kDefaultRaycastLayers, QueryTriggers::UseGlobal, kFar, "wall", 4.5f, false},
        RayCase{"TriggersAskedFor", Layers::kDefaultRaycastLayers, QueryTriggers::Collide, kFar, "trigger", 1.5f,
                false},
        RayCase{"IgnoringTriggersSkipsIgnoreRaycast", Layers::kDefaultRaycastLayers, QueryTriggers::Ignore, kFar,
                "wall", 4.5f},
        RayCase{"EverythingFindsIgnoreRaycast", Layers::kEverything, QueryTriggers::Ignore, kFar, "hidden", 3},
        RayCase{"TileMask", Layers::GetMask("Tile"), QueryTriggers::UseGlobal, kFar, "tile", 9.5f},
        RayCase{"TooShort", Layers::kDefaultRaycastLayers, QueryTriggers::Ignore, 4, nullptr, 0},
        RayCase{"EmptyMask", 0, QueryTriggers::Collide, kFar, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsQueryTest, RayStartingInsideAColliderPassesThroughIt) {
    // The origin is the wall's centre. The wall is not reported, and the tile's front face is 9.5
    // - 5 = 4.5 away.
    const auto hit = Physics().Raycast({0, 0, 5}, {0, 0, 1}, kFar, Layers::kEverything, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, tile);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, RaySeesACollidersNewPoseAfterTheNextStep) {
    // The front face moves to 2.5. The wall now overlaps the hidden box, which the mask leaves
    // out.
    wall->GetTransform().SetPosition({0, 0, 3});
    StepFrames(2);
    const auto hit = Physics().Raycast({0, 0, 0}, {0, 0, 1}, kFar, Layers::kDefaultRaycastLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

TEST_F(PhysicsQueryTest, AStepFollowsAParentsMoveAndFieldsChangedOnColliderThatDidNotMove) {
    const auto wallDistance = [&] {
        const auto hit =
            Physics().Raycast({0, 0, 0}, {0, 0, 1}, kFar, Layers::kDefaultRaycastLayers, QueryTriggers::Ignore);
        // -1 stands for "the wall is not the nearest hit", so another collider's distance cannot
        // pass for the wall's.
        return hit.has_value() && hit->collider == wall ? hit->distance : -1.0f;
    };
    Transform& holder = Create("holder").GetTransform();
    wall->GetTransform().SetParent(&holder);
    holder.SetPosition({0, 0, 1});
    holder.SetPosition({0, 0, -1});  // twice before a step: the second move counts as well
    StepFrames(2);
    // The parent's final z of -1 puts the wall's centre at 4 and its face at 3.5; had only the
    // first move counted, it would be 5.5.
    EXPECT_NEAR(wallDistance(), 3.5f, 1e-4f);

    // A depth of 3 around the centre at 4 brings the front face to 2.5 with the transform
    // untouched.
    static_cast<BoxCollider*>(wall)->size = {1, 1, 3};
    StepFrames(2);
    EXPECT_NEAR(wallDistance(), 2.5f, 1e-4f) << "the box grew in place";
    wall->GetSceneObject().SetLayer(Layers::kIgnoreRaycast);
    StepFrames(2);
    // The ray now goes on to the tile, so the helper returns -1.
    EXPECT_LT(wallDistance(), 0) << "the wall left the raycast layers without moving";
}

// A load: hundreds of colliders at once, after which the broadphase is rebuilt; queries and triggers go on as before.
TEST_F(PhysicsQueryTest, AfterManyCollidersArriveAtOnceQueriesAndTriggersStillFindEveryone) {
    TriggerLog log;
    for (int i = 0; i < 400; ++i) {
        // Boxes of width 1 stand 2 apart, leaving gaps of 1. Rows 0, 100, 200 and 300 are
        // triggers.
        AddBox("row " + std::to_string(i), {static_cast<float>(i) * 2, 5, 0}, {1, 1, 1}, i % 100 == 0);
    }
    for (int i = 0; i < 8; ++i) {  // the rebuild comes a few steps after the load
        StepFrames(1);
        const auto hit = Physics().Raycast({-1, 5, 0}, {1, 0, 0}, kFar, Layers::kEverything, QueryTriggers::Collide);
        ASSERT_TRUE(hit.has_value()) << "step " << i;
        EXPECT_EQ(hit->collider->GetSceneObject().Name(), "row 0");
    }
    // At x = 199 the small sphere fits in the gap between row 99, ending at 198.5, and row 100,
    // starting at 199.5. The move to 200 puts it inside the trigger.
    SphereCollider& mover = AddSphere("mover", {199, 5, 0}, 0.2f);
    mover.GetSceneObject().AddComponent<TriggerRecorder>(log);
    mover.GetTransform().SetPosition({200, 5, 0});
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("mover enter row 100"));
    // The sphere covers x = 597.4 to 598.6, which reaches row 299 at 598 but neither neighbour.
    const int count = Physics().OverlapSphere({598, 5, 0}, 0.6f, buffer);
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("row 299"));
}

TEST_F(PhysicsQueryTest, OverlapSphereListsTouchingCollidersInCreationOrderUnderTheMaskAndTriggerRule) {
    const glm::vec3 center{0, 0, 3.2f};  // reaches 2.4 to 4.0: the trigger and the hidden box
    // With no mask given, the box in "Ignore Raycast" is found too.
    int count = Physics().OverlapSphere(center, 0.8f, buffer);
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("trigger", "hidden"));
    count = Physics().OverlapSphere(center, 0.8f, buffer, Layers::kEverything, QueryTriggers::Ignore);
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("hidden"));
    count = Physics().OverlapSphere(center, 0.8f, buffer, Layers::MaskOf(Layers::kDefault), QueryTriggers::Collide);
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("trigger"));

    std::array<Collider*, 1> single{};
    // Two colliders match but the buffer holds one: the result counts what was written, not what
    // was found.
    EXPECT_EQ(Physics().OverlapSphere(center, 0.8f, single), 1);
    // Covers z = 6 to 9, in the gap between the wall's back face at 5.5 and the tile's front at
    // 9.5.
    EXPECT_EQ(Physics().OverlapSphere({0, 0, 7.5f}, 1.5f, buffer), 0);
}

TEST_F(PhysicsQueryTest, OverlapBoxTurnsWithItsRotationAndRejectsBoxesThatOnlyItsBoundsReach) {
    const glm::vec3 halfExtents{0.1f, 0.1f, 2.5f};  // from the wall's back face to the tile's front face
    const glm::quat none(1, 0, 0, 0);
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Unturned, the box covers z = 5 to 10 and reaches half a unit into both neighbours. After the
    // quarter turn its long side lies along x, and z = 7.4 to 7.6 touches neither.
    int count = Physics().OverlapBox({0, 0, 7.5f}, halfExtents, none, buffer);
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("wall", "tile"));
    count = Physics().OverlapBox({0, 0, 7.5f}, halfExtents, none, buffer, Layers::GetMask("Tile"));
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("tile"));
    EXPECT_EQ(Physics().OverlapBox({0, 0, 7.5f}, halfExtents, quarterTurn, buffer), 0);

    // A cube turned 45° with a face towards the wall's corner: 0.49 short of it, though its bounding box overlaps
    // the wall's; then 0.07 into it.
    const glm::quat diagonal = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    // The wall's corner is at x = 0.5, z = 5.5, so the centre is 0.7 * sqrt(2) = 0.99 away along
    // the face normal, less the half extent of 0.5. A test of bounds alone would report a hit
    // here.
    EXPECT_EQ(Physics().OverlapBox({1.2f, 0, 6.2f}, glm::vec3(0.5f), diagonal, buffer), 0);
    count = Physics().OverlapBox({0.8f, 0, 5.8f}, glm::vec3(0.5f), diagonal, buffer);
    EXPECT_THAT(Names(std::span(buffer).first(static_cast<size_t>(count))), ElementsAre("wall"));
}

}  // namespace
}  // namespace engine::testing

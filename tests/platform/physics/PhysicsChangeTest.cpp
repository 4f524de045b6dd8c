/*
 * Checks that changes made to colliders and bodies between steps reach the physics world at the
 * next step. Most tests place a collider on the z axis and send a ray along it from the origin, so
 * one distance tells where its front face is. They change a field, a transform or the enabled
 * state, step once, and measure again. Other tests cover body settings in flight, a layer change
 * seen through trigger events, and saving, loading and copying collider fields.
 */
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDocument.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexMeshCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"

using ::testing::ElementsAre;

namespace engine::testing {
namespace {

constexpr float kWholeRay = std::numeric_limits<float>::infinity();

// Colliders that nothing moves: whatever changes them reaches the physics world only through the change itself.
class PhysicsChangeTest : public PhysicsFixture {
public:
    using PhysicsFixture::Add;
    using PhysicsFixture::AddSphere;

protected:
    /// How far along +z from the origin the nearest solid is (triggers left out), or -1 when nothing is hit.
    float SolidDistance() {
        // Triggers are ignored, so a collider that turns into one reads as -1, just like one that
        // has left the ray.
        const auto hit =
            Physics().Raycast({0, 0, 0}, {0, 0, 1}, kWholeRay, Layers::kEverything, QueryTriggers::Ignore);
        return hit.has_value() ? hit->distance : -1.0f;
    }
};

struct FieldChangeCase {
    const char* name;
    /// Adds the collider whose front the ray meets at `before`.
    std::function<Collider&(PhysicsChangeTest&)> add;
    /// Writes a field of it, after which the ray meets it at `after`.
    std::function<void(Collider&)> change;
    float before;
    // A value of -1 means that the ray no longer meets anything.
    float after;
};

// Lets GoogleTest show a case by its name in messages, instead of as the raw bytes of the struct.
// It is found through the struct's namespace, so the two must stay together.
void PrintTo(const FieldChangeCase& c, std::ostream* out) { *out << c.name; }

class PhysicsFieldChangeTest : public PhysicsChangeTest, public ::testing::WithParamInterface<FieldChangeCase> {};

TEST_P(PhysicsFieldChangeTest, AFieldWrittenBetweenStepsTakesEffectAtTheNextStep) {
    const FieldChangeCase& c = GetParam();
    Collider& collider = c.add(*this);
    // Registers the collider and lets the world settle, so that the change below is the only thing
    // pending.
    StepFrames(2);
    // The hull's margin rounds it a little.
    ASSERT_NEAR(SolidDistance(), c.before, 1e-2f);
    c.change(collider);
    EXPECT_NEAR(SolidDistance(), c.before, 1e-2f) << "queries see the world of the last step";
    StepFrames(1);
    EXPECT_NEAR(SolidDistance(), c.after, 1e-2f);
}

// The default box is 1 deep, so its front is at 5 - 0.5 = 4.5. A depth of 3 brings it to 5 - 1.5 =
// 3.5, and a centre moved by -2 brings it to 2.5.
Collider& AddBoxAtFive(PhysicsChangeTest& test) {
    return test.Add<BoxCollider>("box", {0, 0, 5}, [](BoxCollider&) {});
}
Collider& AddCapsuleAtFive(PhysicsChangeTest& test) {
    // Lying along x, the capsule turns its side to the ray, so the distance is 5 minus the radius.
    return test.Add<CapsuleCollider>("capsule", {0, 0, 5}, [](CapsuleCollider& capsule) {
        capsule.direction = CapsuleCollider::Axis::X;
    });
}

// Fields are written in several ways, by assignment, by compound assignment such as *= and +=, and
// by appending to the hull's points, because each has to be noticed at the next step without a
// further call. Nothing else about the collider changes, so a missed write would leave the
// distance at its old value.
INSTANTIATE_TEST_SUITE_P(
    PhysicsCases, PhysicsFieldChangeTest,
    ::testing::Values(
        FieldChangeCase{"BoxSize", AddBoxAtFive, [](Collider& c) { static_cast<BoxCollider&>(c).size = {1, 1, 3}; },
                        4.5f, 3.5f},
        FieldChangeCase{"BoxSizeCompound", AddBoxAtFive,
                        [](Collider& c) { static_cast<BoxCollider&>(c).size *= 3.0f; }, 4.5f, 3.5f},
        FieldChangeCase{"Center", AddBoxAtFive, [](Collider& c) { c.center = {0, 0, -2}; }, 4.5f, 2.5f},
        FieldChangeCase{"CenterOutOfTheWay", AddBoxAtFive, [](Collider& c) { c.center += glm::vec3(0, 3, 0); },
                        4.5f, -1},
        FieldChangeCase{"IntoATrigger", AddBoxAtFive, [](Collider& c) { c.isTrigger = true; }, 4.5f, -1},
        FieldChangeCase{"SphereRadius",
                        [](PhysicsChangeTest& t) -> Collider& { return t.AddSphere("sphere", {0, 0, 5}, 0.5f); },
                        [](Collider& c) { static_cast<SphereCollider&>(c).radius = 2; }, 4.5f, 3},
        FieldChangeCase{"CapsuleRadius", AddCapsuleAtFive,
                        [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1.5f; }, 4.5f, 3.5f},
        FieldChangeCase{"CapsuleDirection", AddCapsuleAtFive,
                        [](Collider& c) {
                            // Turned along the ray, the capsule shows its end: a height of 4 puts
                            // it at 5 - 2 = 3. Both fields are written before a single step.
                            auto& capsule = static_cast<CapsuleCollider&>(c);
                            capsule.direction = CapsuleCollider::Axis::Z;
                            capsule.height = 4;
                        },
                        4.5f, 3},
        FieldChangeCase{"HullPointsAppended",
                        [](PhysicsChangeTest& t) -> Collider& {
                            return t.Add<ConvexMeshCollider>("hull", {0, 0, 5}, [](ConvexMeshCollider& hull) {
                                // The flat base lies in the plane z = 5 and covers the ray, so the
                                // front is at 5; the point appended at -2 moves it to 3.
                                hull.points = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {0, 0, 1}};
                            });
                        },
                        [](Collider& c) { static_cast<ConvexMeshCollider&>(c).points.emplace_back(0, 0, -2); }, 5,
                        3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsChangeTest, AMoveReadBackBeforeTheStepAndMovesAboveAColliderReachIt) {
    Transform& holder = Create("holder").GetTransform();
    BoxCollider& wall = AddBox("wall", {0, 0, 5}, {1, 1, 1});
    wall.GetTransform().SetParent(&holder);
    StepFrames(1);

    // The box is 1 deep, so a centre at z = 4 puts its front at 3.5.
    wall.GetTransform().SetPosition({0, 0, 4});
    EXPECT_NEAR(wall.GetTransform().Position().z, 4, 1e-5f);  // the read computes the pose before the step does
    StepFrames(1);
    EXPECT_NEAR(SolidDistance(), 3.5f, 1e-4f);

    wall.GetTransform().SetLocalPosition({0, 0, 6});  // the wall's pose is stale when its parent moves too
    // Local 6 under a parent at -1 puts the centre at 5 and the front at 4.5; the move of the
    // parent must not be lost because the wall was already due for an update.
    holder.SetPosition({0, 0, -1});
    StepFrames(1);
    EXPECT_NEAR(SolidDistance(), 4.5f, 1e-4f);

    Transform& top = Create("top").GetTransform();
    holder.SetParent(&top);
    // The wall does not move itself, and neither does its direct parent: a move two levels up has
    // to reach the collider, taking its front from 4.5 to 5.5.
    top.SetPosition({0, 0, 1});
    StepFrames(1);
    EXPECT_NEAR(SolidDistance(), 5.5f, 1e-4f);
}

TEST_F(PhysicsChangeTest, CollidersChangedThenSwitchedOffOrDestroyedBeforeTheStepLeaveTheOthersWorking) {
    BoxCollider& near = AddBox("near", {0, 0, 3}, {1, 1, 1});
    BoxCollider& middle = AddBox("middle", {0, 0, 5}, {1, 1, 1});
    BoxCollider& far = AddBox("far", {0, 0, 7}, {1, 1, 1});
    StepFrames(1);

    // The collider is destroyed while a new size and a move of it still wait for the step, which
    // must then pass over it and still handle the others.
    near.size = {1, 1, 2};
    near.GetTransform().SetPosition({0, 0, 2});
    GetWorld().DestroyImmediate(near.GetSceneObject());
    middle.size = {1, 1, 3};
    middle.SetEnabled(false);
    far.GetTransform().SetPosition({0, 0, 8});
    StepFrames(1);
    // With the first gone and the second off, the ray reaches the third at 8 - 0.5.
    EXPECT_NEAR(SolidDistance(), 7.5f, 1e-4f);

    middle.SetEnabled(true);  // enabled with the size it was given while off
    // Switching on works without a step, unlike a field change: the front is at 5 - 1.5 at once.
    EXPECT_NEAR(SolidDistance(), 3.5f, 1e-4f);
    middle.size = {1, 1, 1};
    // Off and on again before the step: the size written just before must survive both, giving 5 -
    // 0.5 after the step.
    middle.SetEnabled(false);
    middle.SetEnabled(true);
    StepFrames(1);
    EXPECT_NEAR(SolidDistance(), 4.5f, 1e-4f);
}

TEST_F(PhysicsChangeTest, RigidbodySettingsWrittenInFlightTakeEffectAtTheNextStep) {
    BoxCollider& box = AddBox("crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody& body = box.GetSceneObject().AddComponent<Rigidbody>();
    StepSeconds(0.2);
    // Makes sure the body is falling before its settings change; otherwise standing still below
    // would prove nothing.
    ASSERT_LT(body.Velocity().y, -1);

    body.isKinematic = true;
    // The setting takes hold in this step, so the height is read after it and not before.
    StepFrames(1);
    const float held = body.GetTransform().Position().y;
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, held) << "a kinematic body follows its transform only";

    body.isKinematic = false;
    body.useGravity = false;
    StepFrames(1);  // a body made dynamic again starts at rest
    // Has to come after the step above, as the change to dynamic would otherwise discard this
    // velocity.
    body.SetVelocity({0, 1, 0});
    StepSeconds(0.5);
    EXPECT_NEAR(body.Velocity().y, 1, 1e-3f) << "no gravity";
    EXPECT_GT(body.GetTransform().Position().y, held);

    body.useGravity = true;
    body.drag = 0.5f;
    StepSeconds(0.2);
    // Drag alone slows the upward speed of 1 towards 0 but cannot reverse it, so a speed below 0
    // shows that gravity acts again.
    EXPECT_LT(body.Velocity().y, 0);
}

TEST_F(PhysicsChangeTest, ALayerChangedOnAnObjectThatDidNotMoveTakesEffectAtTheNextStep) {
    TriggerLog log;
    // The zone and the ball overlap from the start and neither moves, so only the layer change can
    // begin or end their contact.
    AddBox("zone", {0, 0, 0}, {2, 2, 2}, true);
    SphereCollider& ball = AddSphere("ball", {0, 0, 0}, 0.5f, false, Layers::kTile);
    ball.GetSceneObject().AddComponent<TriggerRecorder>(log);
    // Set before the first step, so the overlap goes unreported while the ball is on the tile
    // layer.
    Physics().IgnoreLayerCollision(Layers::kDefault, Layers::kTile);
    StepFrames(2);
    EXPECT_TRUE(log.empty());

    // On the default layer the pair is no longer ignored, which gives the enter; going back to the
    // tile layer gives the exit.
    ball.GetSceneObject().SetLayer(Layers::kDefault);
    StepFrames(1);
    ball.GetSceneObject().SetLayer(Layers::kTile);
    StepFrames(1);
    EXPECT_THAT(log, ElementsAre("ball enter zone", "ball exit zone"));
}

TEST_F(PhysicsChangeTest, ColliderFieldsLoadSaveAndCopyAsPlainValues) {
    RegisterPhysicsTypes();
    BoxCollider& box = Add<BoxCollider>("box", {0, 0, 5}, [](BoxCollider& b) {
        b.size = {1, 1, 3};
        b.center = {0, 0, -1};
    });
    std::vector<Ref<Object>> externals;
    const Json objects = ObjectDocument::Write(box.GetSceneObject(), externals);
    const Json& fields = objects[0]["components"][0]["fields"];
    // The whole object is compared, so a field that wrote anything besides its plain value, or an
    // extra field, would fail here.
    EXPECT_EQ(fields, Json::parse(R"({"center": [0, 0, -1], "isTrigger": false, "size": [1, 1, 3]})"));

    // Removes the original, so that the ray further down can only meet the copy.
    GetWorld().DestroyImmediate(box.GetSceneObject());
    // Declared outside the block because the batch ends with it, before the checks use the copy.
    SceneObject* copy = nullptr;
    {
        World::LifecycleBatch batch(GetWorld(), World::LifecycleBatch::Order::ExecutionOrder);
        ReadContext context(&GetWorld(), "copy.scene.json");
        ObjectDocument::Built built;
        ASSERT_TRUE(ObjectDocument::Read(GetWorld(), GetWorld().ActiveScene(), objects, context, nullptr, built))
            << context.Error();
        copy = built.roots[0].Get();
    }
    EXPECT_EQ(glm::vec3(copy->GetComponent<BoxCollider>()->size), glm::vec3(1, 1, 3));
    // No step has run since loading: 5 - 1 for the centre and - 1.5 for half the depth put the
    // front at 2.5.
    EXPECT_NEAR(SolidDistance(), 2.5f, 1e-4f);
    // Copies the loaded object once more, this time directly from the live object and not through
    // the document.
    SceneObject* second = Instantiation::Instantiate(GetWorld(), *copy);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetComponent<BoxCollider>()->center, glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace engine::testing

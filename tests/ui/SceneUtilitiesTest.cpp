/*
 * Tests a set of small scene helpers: property setters, random ranges, particle control, LookAt,
 * feeding a position to a material, fading material colours and baking a navigation mesh. Pure
 * functions are called directly. The components get a world from WorldFixture, are set up through
 * their public fields, and do their work when the test steps frames; the result is then read from
 * the transform, material, log or navigation system. NavMeshBakerTest adds helpers that build box
 * meshes and a baker for them.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/WorldFixture.h"
#include "ui/LookAt.h"
#include "ui/NavMeshBaker.h"
#include "ui/ObjectPositionToShader.h"
#include "ui/ParticleSystemHelper.h"
#include "ui/RandomUtility.h"
#include "ui/SetPropertyUtility.h"
#include "ui/SkinnedMeshColorChanger.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Tolerance for values that pass through rotations or float interpolation, where exact equality
// would be too strict.
constexpr float kNear = 1e-4f;

TEST(SetPropertyUtilityTest, SetStructStoresOnlyAChange) {
    float value = 1.5f;
    EXPECT_FALSE(SetPropertyUtility::SetStruct(value, 1.5f));
    EXPECT_EQ(value, 1.5f);
    EXPECT_TRUE(SetPropertyUtility::SetStruct(value, 2.0f));
    EXPECT_EQ(value, 2.0f);
}

TEST(SetPropertyUtilityTest, SetClassTreatsTwoNullsAsEqual) {
    // Both hold 0 on purpose: SetClass compares the pointers, so going from `a` to `b` counts as a
    // change although the values are equal.
    int a = 0;
    int b = 0;
    struct Case {
        int* current;
        int* next;
        bool changed;
    };
    for (const Case& c : {Case{nullptr, nullptr, false}, Case{nullptr, &a, true}, Case{&a, &a, false},
                          Case{&a, &b, true}, Case{&a, nullptr, true}}) {
        int* current = c.current;
        EXPECT_EQ(SetPropertyUtility::SetClass(current, c.next), c.changed);
        EXPECT_EQ(current, c.next);
    }
}

class SceneUtilitiesTest : public engine::testing::WorldFixture {};

// The handle still refers to a destroyed object. It compares as null, so replacing it with an
// empty handle is no change.
TEST_F(SceneUtilitiesTest, SetClassCountsAGoneHandleAsNull) {
    SceneObject& object = Create();
    Ref<SceneObject> current(object);
    GetWorld().DestroyImmediate(object);
    EXPECT_FALSE(SetPropertyUtility::SetClass(current, Ref<SceneObject>()));
}

// The upper bound is excluded, so the range [3, 4) can give nothing but 3. The other draws are
// random, and the loop repeats them to make a stray bound likely to show.
TEST(RandomUtilityTest, RangesStayInsideTheirBounds) {
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(RandomUtility::Range(3, 4), 3);
        const int whole = RandomUtility::Range(-2, 3);
        EXPECT_GE(whole, -2);
        EXPECT_LT(whole, 3);
        const float fraction = RandomUtility::Range(-1.0f, 1.0f);
        EXPECT_GE(fraction, -1.0f);
        EXPECT_LT(fraction, 1.0f);
    }
}

// One random fraction serves all three components. With a maximum of (2, 4, 6), y must be twice x
// and z three times x; separate draws would fill a box and break this.
TEST(RandomUtilityTest, AVectorLiesOnTheSegmentFromMinToMax) {
    for (int i = 0; i < 1000; ++i) {
        const glm::vec3 v = RandomUtility::Range(glm::vec3(0), glm::vec3(2, 4, 6));
        EXPECT_GE(v.x, 0);
        EXPECT_LT(v.x, 2);
        EXPECT_NEAR(v.y, 2 * v.x, kNear);
        EXPECT_NEAR(v.z, 3 * v.x, kNear);
    }
}

// Equal bounds answer the minimum silently, while reversed bounds give the same answer and also a
// log line.
TEST_F(SceneUtilitiesTest, AnEmptyIntegerRangeAnswersItsMinimum) {
    EXPECT_EQ(RandomUtility::Range(5, 5), 5);
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_EQ(RandomUtility::Range(5, 2), 5);
    EXPECT_TRUE(log_.Contains("random range [5, 2) is empty; answering 5"));
}

TEST_F(SceneUtilitiesTest, ParticleHelpersReadyPlayAndStopAnEffectAndSkipAMissingOne) {
    SceneObject& parent = Create("fx");
    SceneObject& child = Create("sparks");
    child.GetTransform().SetParent(&parent.GetTransform());
    // The parent, and with it the child, is inactive when the systems are added, so neither has
    // begun playing before InitFx is called.
    parent.SetActive(false);
    auto& effect = parent.AddComponent<engine::ParticleSystem>();
    auto& sparks = child.AddComponent<engine::ParticleSystem>();
    // The empty second handle stands for an effect that was never assigned; InitFx has to pass
    // over it.
    const std::vector<Ref<engine::ParticleSystem>> effects{effect, Ref<engine::ParticleSystem>()};

    ParticleSystemHelper::InitFx(effects);
    EXPECT_TRUE(parent.ActiveSelf());
    EXPECT_FALSE(effect.playOnAwake);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(sparks.IsEmitting()) << "the child was not readied, only stopped with its parent";

    ParticleSystemHelper::PlayFx(&effect);
    EXPECT_TRUE(effect.IsEmitting());
    EXPECT_TRUE(sparks.IsEmitting());
    // Half a second of emission, so that there are living particles left to check after the stop.
    StepFrames(30);
    ParticleSystemHelper::StopFx(&effect);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(sparks.IsEmitting());
    EXPECT_FALSE(effect.Particles().empty()) << "living particles finish their lives";

    // These two lines have no expectation; the test passes if a null effect is simply ignored.
    ParticleSystemHelper::PlayFx(nullptr);
    ParticleSystemHelper::StopFx(nullptr);
}

struct LookCase {
    const char* name;
    glm::vec3 rotation;
    glm::vec3 forward;
};

class LookAtTest : public engine::testing::WorldFixture, public ::testing::WithParamInterface<LookCase> {};

// The target lies along +x. Facing it gives a forward of (1, 0, 0); a further 90 degrees about y
// turns that to (0, 0, -1), and 180 degrees to (-1, 0, 0).
TEST_P(LookAtTest, FacesTheTargetThenTurnsByTheExtraRotation) {
    SceneObject& target = Create("target");
    target.GetTransform().SetPosition({10, 0, 0});
    SceneObject& looker = Create("looker");
    // Kept inactive until target and rotation are set, so the component starts with both.
    looker.SetActive(false);
    auto& look = looker.AddComponent<LookAt>();
    look.target = target.GetTransform();
    look.rotation = GetParam().rotation;
    looker.SetActive(true);
    StepFrames(1);
    const glm::vec3 forward = looker.GetTransform().Forward();
    EXPECT_NEAR(glm::distance(forward, GetParam().forward), 0, kNear) << forward.x << " " << forward.z;
    EXPECT_NEAR(looker.GetTransform().Up().y, 1, kNear);
}

INSTANTIATE_TEST_SUITE_P(Rotations, LookAtTest,
                         ::testing::Values(LookCase{"None", {0, 0, 0}, {1, 0, 0}},
                                           LookCase{"FacingAway", {0, 180, 0}, {-1, 0, 0}},
                                           LookCase{"QuarterTurn", {0, 90, 0}, {0, 0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// No target is assigned, so the looker must find the camera at z -10 and face it along -z. The
// camera is rolled so that its up differs from the world's, which shows whose up is used.
TEST_F(SceneUtilitiesTest, LookAtTakesTheMainCameraWhenItHasNoTargetAndTheTargetsUp) {
    SceneObject& eye = Create("camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    eye.GetTransform().SetEulerAngles({0, 0, 90});  // rolled: its up points along −x
    eye.AddComponent<engine::Camera>();
    SceneObject& looker = Create("looker");
    looker.AddComponent<LookAt>();
    StepFrames(1);
    EXPECT_NEAR(glm::distance(looker.GetTransform().Forward(), glm::vec3(0, 0, -1)), 0, kNear);
    EXPECT_NEAR(glm::distance(looker.GetTransform().Up(), eye.GetTransform().Up()), 0, kNear);
}

// Both objects are at the origin, so there is no direction to look in. The rotation of 45 degrees
// must survive several frames unchanged.
TEST_F(SceneUtilitiesTest, LookAtOnTopOfItsTargetKeepsItsRotation) {
    SceneObject& target = Create("target");
    SceneObject& looker = Create("looker");
    looker.GetTransform().SetEulerAngles({0, 45, 0});
    looker.AddComponent<LookAt>().target = target.GetTransform();
    StepFrames(3);
    EXPECT_NEAR(looker.GetTransform().EulerAngles().y, 45, kNear);
}

TEST_F(SceneUtilitiesTest, ObjectPositionGoesToTheMaterialEveryFrameOnceBothAreSet) {
    auto& material = GetWorld().CreateAsset<engine::Material>("water");
    SceneObject& boat = Create("boat");
    boat.GetTransform().SetPosition({1, 2, 3});
    auto& feed = Create("feeder").AddComponent<ObjectPositionToShader>();
    feed._propertyName = "_BoatPosition";
    feed._targetObject = boat;
    StepFrames(1);
    // The target is set but the material is not, so nothing has been written yet.
    EXPECT_FALSE(material.HasProperty("_BoatPosition"));
    feed._material = material;
    StepFrames(1);
    // The position fills x, y and z, and w is 0.
    EXPECT_EQ(material.GetVector("_BoatPosition"), glm::vec4(1, 2, 3, 0));
    boat.GetTransform().SetPosition({-4, 5, 6});
    StepFrames(1);
    EXPECT_EQ(material.GetVector("_BoatPosition"), glm::vec4(-4, 5, 6, 0));
}

// The one material fills both slots. The fade must work on copies belonging to this renderer, or
// every other object using "skin" would change colour too.
TEST_F(SceneUtilitiesTest, ColourFadesRunOnTheRenderersOwnMaterials) {
    auto& shared = GetWorld().CreateAsset<engine::Material>("skin");
    shared.SetColor("_BaseColor", {1, 1, 1, 1});
    SceneObject& body = Create("body");
    auto& renderer = body.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterials({&shared, &shared});
    auto& changer = body.AddComponent<SkinnedMeshColorChanger>();
    changer.skinnedMeshRenderer = renderer;
    changer.mainColor = {1, 0, 0, 1};
    changer.highlightColor = {0, 1, 0, 1};
    changer.shadowColor = {0, 0, 1, 1};
    changer.rimLightingColor = {1, 1, 0, 1};
    StepSeconds(0.25);
    const engine::Color halfway = renderer.SharedMaterial(0)->GetColor("_BaseColor");
    // Green falls from 1 in white to 0 in red, so a value strictly between them shows the fade is
    // under way at 0.25 seconds. It must be finished by 0.55.
    EXPECT_GT(halfway.g, 0.01f);
    EXPECT_LT(halfway.g, 0.99f);
    StepSeconds(0.3);
    for (size_t slot = 0; slot < 2; ++slot) {
        const engine::Material& own = *renderer.SharedMaterial(slot);
        // The slots no longer hold the shared asset, whose white is checked again at the end.
        EXPECT_NE(&own, &shared);
        EXPECT_EQ(own.GetColor("_BaseColor"), changer.mainColor);
        EXPECT_EQ(own.GetColor("_HColor"), changer.highlightColor);
        EXPECT_EQ(own.GetColor("_SColor"), changer.shadowColor);
        EXPECT_EQ(own.GetColor("_RimColor"), changer.rimLightingColor);
    }
    EXPECT_EQ(shared.GetColor("_BaseColor"), (engine::Color{1, 1, 1, 1}));
}

class NavMeshBakerTest : public engine::testing::WorldFixture {
  protected:
    engine::NavigationSystem& Navigation() { return engine::NavigationSystem::Of(GetWorld()); }

    /// A box mesh of `size` at `position`.
    SceneObject& Block(const char* name, glm::vec3 position, glm::vec3 size) {
        // The mesh is an asset named like the object. The size is built into its vertices, so the
        // transform keeps a scale of 1 unless a test changes it.
        auto& mesh = GetWorld().CreateAsset<engine::Mesh>(name);
        engine::MeshPrimitives::Box(mesh, size);
        SceneObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(&mesh);
        return object;
    }
    NavMeshBaker& Baker(std::vector<Ref<SceneObject>> objects) {
        // Baking waits for the first stepped frame, which is why the objects can be assigned, and
        // the baker moved, after the component is added.
        auto& baker = Create("baker").AddComponent<NavMeshBaker>();
        baker.objectsToBake = std::move(objects);
        return baker;
    }
};

TEST_F(NavMeshBakerTest, AnAgentWalksAroundTheObstaclesOfTheBakedScene) {
    // A 20 × 20 floor with a wall across x = 0 from z = −8 to 4, built from objects moved and scaled in the
    // world.
    SceneObject& floor = Block("floor", {0, -0.1f, 0}, {1, 1, 1});
    // A unit cube scaled to the floor's size; the bake has to apply the object's scale and
    // position. With a height of 0.2 and its centre at -0.1, the top is at y 0.
    floor.GetTransform().SetLocalScale({20, 0.2f, 20});
    SceneObject& wall = Block("wall", {0, 1, -2}, {1, 2, 12});
    Baker({floor, wall});
    StepFrames(1);
    const engine::NavMeshData* mesh = Navigation().NavMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->PolygonCount(), 0);
    EXPECT_EQ(mesh->Settings().agentMaxSlope, 30);

    SceneObject& walker = Create("walker");
    walker.GetTransform().SetPosition({-5, 0, 0});
    auto& agent = walker.AddComponent<engine::NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
    float deepestDetour = 0;
    // Ten seconds at the default frame time, checked after each frame so that a shortcut through
    // the wall cannot go unnoticed between start and end.
    for (int frame = 0; frame < 10 * 60; ++frame) {
        StepFrames(1);
        const glm::vec3 at = walker.GetTransform().Position();
        // The wall is 1 thick, so it covers x from -0.5 to 0.5. Requiring z of at least 4 there
        // also rules out the narrow gap at the wall's other end, between -10 and -8, which is the
        // longer way round.
        ASSERT_FALSE(std::abs(at.x) < 0.5f && at.z < 4) << "walked through the wall at z " << at.z;
        deepestDetour = std::max(deepestDetour, at.z);
    }
    EXPECT_LT(glm::distance(walker.GetTransform().Position(), glm::vec3(5, 0, 0)), 0.3f);
    EXPECT_GT(deepestDetour, 4);
}

// A mesh is still added, with no tiles, so users of the navigation system find an empty mesh and
// not a null one.
TEST_F(NavMeshBakerTest, NothingToBakeMakesAnEmptyMeshAndAddsIt) {
    Baker({});
    StepFrames(1);
    const engine::NavMeshData* mesh = Navigation().NavMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->TileCount(), 0);
    EXPECT_FALSE(Navigation().SamplePosition({0, 0, 0}, 1).has_value());
}

TEST_F(NavMeshBakerTest, AnObjectWithoutAMeshIsLeftOutWithAnError) {
    SceneObject& floor = Block("floor", {0, -0.1f, 0}, {20, 0.2f, 20});
    SceneObject& bare = Create("marker");
    // The two unusable entries come before the floor, which shows that they are skipped without
    // ending the bake. The log counts positions in this list from 0 and writes "missing" for an
    // empty handle.
    Baker({bare, Ref<SceneObject>(), floor});
    StepFrames(1);
    EXPECT_TRUE(log_.Contains("baker: object 0 to bake (marker) has no mesh; it is left out"));
    EXPECT_TRUE(log_.Contains("baker: object 1 to bake (missing) has no mesh; it is left out"));
    ASSERT_NE(Navigation().NavMesh(), nullptr);
    EXPECT_TRUE(Navigation().SamplePosition({3, 0, 3}, 0.5f).has_value());
}

// The baker stands 100 from "far" and 600 from "near". A box centred on the world origin would
// take in "near", so finding ground only at 700 shows that the box follows the baker.
TEST_F(NavMeshBakerTest, TheBuildBoxIsCentredOnTheBaker) {
    SceneObject& near = Block("near", {0, -0.1f, 0}, {10, 0.2f, 10});
    SceneObject& far = Block("far", {700, -0.1f, 0}, {10, 0.2f, 10});
    NavMeshBaker& baker = Baker({near, far});
    baker.GetTransform().SetPosition({600, 0, 0});
    StepFrames(1);
    EXPECT_FALSE(Navigation().SamplePosition({0, 0, 0}, 0.5f).has_value())
        << "500 units from the baker's centre";
    EXPECT_TRUE(Navigation().SamplePosition({700, 0, 0}, 0.5f).has_value());
}

}  // namespace

/*
 * Checks how SetEnvironment turns a background into scenery, fog, sky and ambient light. Tests
 * fill the shared list with AddLook, then create the component with Environment, which applies
 * nothing until a frame is stepped. Scenery appears as children of the component's object, while
 * the rest goes to the world's render settings and the camera. Tests can therefore still change
 * the look or the component between creating it and the first StepFrames.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/data/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"
#include "runner/SetEnvironment.h"
#include "support/WorldFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plain, distinct colours, so that a result tells which look or which field it came from.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};

// Owns the camera that receives the background colour and the list of looks that the components
// point to.
class SetEnvironmentTest : public engine::testing::WorldFixture {
  protected:
    SetEnvironmentTest()
        : camera(Create("Main Camera").AddComponent<engine::Camera>()),
          looks(GetWorld().CreateAsset<Korvath::Environments>("looks")) {
        engine::RegisterRenderTypes();
    }

    /// A template of one object of that name, a stand-in for a look's scenery.
    engine::ObjectTemplate& Scenery(const std::string& name) {
        // The original is destroyed once the template is made, so that only instances made by the
        // component can turn up as scenery.
        engine::SceneObject& original = Create(name);
        engine::ObjectTemplate& made = engine::Instantiation::MakeTemplate(GetWorld(), original);
        GetWorld().DestroyImmediate(original);
        return made;
    }
    // Fog is on with density 0.02, and fields not set here keep their defaults. The result refers
    // to an entry of the list, so finish changing it before adding another look, as a growing list
    // may move its entries.
    Korvath::Environment& AddLook(Backgrounds id, engine::Color fogColor, const std::string& scenery) {
        Korvath::Environment& look = looks.environments.emplace_back();
        look.environmentID = id;
        look.environmentPrefab = &Scenery(scenery);
        look.fog = {true, 0.02f, fogColor};
        return look;
    }
    SetEnvironment& Environment(Backgrounds background, bool instantiateOnStart = true) {
        engine::SceneObject& object = Create("Environment");
        // Kept inactive until the fields are set, so that the component never wakes without its
        // background and list.
        object.SetActive(false);
        auto& environment = object.AddComponent<SetEnvironment>();
        environment.background = background;
        environment.environments = &looks;
        environment.instantiateOnStart = instantiateOnStart;
        object.SetActive(true);
        return environment;
    }
    // Names the children in their order under the component, which is the order in which they were
    // created.
    static std::vector<std::string> Scenery(const SetEnvironment& environment) {
        std::vector<std::string> names;
        for (const engine::Transform* child : environment.GetTransform().Children()) {
            names.push_back(child->GetSceneObject().Name());
        }
        return names;
    }
    // Refers to the live settings; copy them to keep a state for later comparison.
    engine::RenderSettings& Settings() { return engine::RenderSettings::Of(GetWorld()); }

    engine::Camera& camera;
    Korvath::Environments& looks;
};

// A look fits when the background holds all of its bits. None asks for nothing and fits, Water1
// fits, the pair fails because Water2 is missing, and Circus1 is not held at all. Both fitting
// looks add their scenery, but the second overwrites the red fog with green.
TEST_F(SetEnvironmentTest, ABackgroundTakesTheLooksWhoseEveryBitItHoldsInListOrder) {
    AddLook(Backgrounds::None, kRed, "Everywhere");
    AddLook(Backgrounds::Water1, kGreen, "Lake");
    AddLook(static_cast<Backgrounds>(static_cast<int>(Backgrounds::Water1) |
                                     static_cast<int>(Backgrounds::Water2)),
            kBlue, "Two Lakes");
    AddLook(Backgrounds::Circus1, kBlue, "Tents");
    SetEnvironment& environment = Environment(Backgrounds::Water1);
    EXPECT_THAT(Scenery(environment), IsEmpty()) << "nothing before the first frame";
    StepFrames(1);
    EXPECT_THAT(Scenery(environment), ElementsAre("Everywhere", "Lake"));
    EXPECT_TRUE(Settings().fog);
    EXPECT_EQ(Settings().fogColor, kGreen) << "the last look applied wins";
    EXPECT_FLOAT_EQ(Settings().fogDensity, 0.02f);
    EXPECT_EQ(camera.backgroundColor, kGreen);
}

// With instantiateOnStart off the first frame creates no scenery, and the direct call creates none
// either, not even the vertical fog band that the look switches on. The fog colour is stored
// although the fog itself is off.
TEST_F(SetEnvironmentTest, UpdateEnvironmentSetsFogSkyAndLightAndCreatesNothing) {
    Korvath::Environment& look = AddLook(Backgrounds::None, kRed, "Hills");
    look.fog.fog = false;
    // With false the camera takes the blue given here instead of the red of the fog.
    look.camera = {false, kBlue};
    look.lighting = {Korvath::AmbientMode::Flat, kGreen, 0.5f};
    look.verticalFog = {true, &Scenery("Band"), 2, 3, kRed};
    SetEnvironment& environment = Environment(Backgrounds::None, false);
    StepFrames(1);
    environment.UpdateEnvironment();
    EXPECT_THAT(Scenery(environment), IsEmpty());
    EXPECT_FALSE(Settings().fog);
    EXPECT_EQ(Settings().fogColor, kRed);
    EXPECT_EQ(camera.backgroundColor, kBlue);
    EXPECT_EQ(Settings().ambientLight, kGreen);
    EXPECT_FLOAT_EQ(Settings().ambientIntensity, 0.5f);
}

TEST_F(SetEnvironmentTest, TheBackgroundTakesTheFogColourWhenAskedEvenWithTheFogOffAndTheSkyDeepensIt) {
    Korvath::Environment& look = AddLook(Backgrounds::None, {0.5f, 0.8f, 1, 1}, "Hills");
    look.fog.fog = false;
    look.camera = {true, kRed};
    look.lighting = {Korvath::AmbientMode::Trilight, kRed, 1.2f};
    // Read before the look is applied, as the light is expected to keep this value.
    const engine::Color sceneAmbient = Settings().ambientLight;
    Environment(Backgrounds::None);
    StepFrames(1);
    EXPECT_EQ(camera.backgroundColor, (engine::Color{0.5f, 0.8f, 1, 1}));
    EXPECT_EQ(Settings().skyColor, (engine::Color{0.25f, 0.8f * 0.8f, 1, 1}))
        << "a deeper top, a lighter horizon";
    EXPECT_EQ(Settings().ambientLight, sceneAmbient) << "only the flat mode brings its own colour";
    EXPECT_FLOAT_EQ(Settings().ambientIntensity, 1.2f);
}

// The 4 in the look becomes the y position of the band, and 0.7 and green end up in the material
// of that instance.
TEST_F(SetEnvironmentTest, TheVerticalFogStandsAtItsHeightInItsColour) {
    engine::SceneObject& band = Create("Band");
    band.AddComponent<engine::MeshRenderer>();
    engine::ObjectTemplate& bandTemplate = engine::Instantiation::MakeTemplate(GetWorld(), band);
    GetWorld().DestroyImmediate(band);
    AddLook(Backgrounds::None, kRed, "Hills").verticalFog = {true, &bandTemplate, 0.7f, 4, kGreen};
    SetEnvironment& environment = Environment(Backgrounds::None);
    StepFrames(1);
    // Stops the test here if the band is missing, because child 1 is fetched next. The band comes
    // after the look's own scenery.
    ASSERT_THAT(Scenery(environment), ElementsAre("Hills", "Band"));
    const engine::Transform& placed = environment.GetTransform().GetChild(1);
    EXPECT_EQ(placed.Position(), glm::vec3(100, 4, 0));
    auto* renderer = placed.GetSceneObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const engine::Material& material = renderer->GetMaterial();
    EXPECT_FLOAT_EQ(material.GetFloat("_IntersectionThresholdMax"), 0.7f);
    EXPECT_EQ(material.GetColor("_Color"), kGreen);
}

// Ten frames replace the scenery again and again, and a single "Hills" must be left. Old copies
// that were not removed would pile up in this list.
TEST_F(SetEnvironmentTest, TestModeReplacesItsSceneryEveryPhysicsStep) {
    AddLook(Backgrounds::None, kRed, "Hills");
    SetEnvironment& environment = Environment(Backgrounds::None);
    environment.testMode = true;
    StepFrames(10);
    EXPECT_THAT(Scenery(environment), ElementsAre("Hills"));
}

TEST_F(SetEnvironmentTest, TheSceneFogAndAmbientLightComeBackWhenTheLookGoesWithItsScene) {
    // A copy, not a reference, since the live settings are about to change.
    const engine::RenderSettings before = Settings();
    Korvath::Environment& look = AddLook(Backgrounds::None, kRed, "Hills");
    look.lighting = {Korvath::AmbientMode::Flat, kGreen, 0.3f};
    SetEnvironment& environment = Environment(Backgrounds::None);
    StepFrames(1);
    // Makes sure the look really took hold; otherwise the comparisons below would pass without
    // anything having been restored.
    ASSERT_EQ(Settings().fogColor, kRed);
    GetWorld().Destroy(environment.GetSceneObject());
    // Destroy takes effect with the frame, so one has to pass before the settings are compared.
    // They are compared exactly, since saved values are put back rather than worked out again.
    StepFrames(1);
    EXPECT_EQ(Settings().fog, before.fog);
    EXPECT_EQ(Settings().fogColor, before.fogColor);
    EXPECT_EQ(Settings().fogDensity, before.fogDensity);
    EXPECT_EQ(Settings().skyColor, before.skyColor);
    EXPECT_EQ(Settings().ambientLight, before.ambientLight);
    EXPECT_EQ(Settings().ambientIntensity, before.ambientIntensity);
}

TEST_F(SetEnvironmentTest, WithoutEnvironmentsItWarnsAndChangesNothing) {
    const engine::Color fogColor = Settings().fogColor;
    // The list is taken away after the object is active but before its first frame, which is when
    // it would be used.
    Environment(Backgrounds::Water1).environments = nullptr;
    StepFrames(1);
    EXPECT_EQ(Settings().fogColor, fogColor);
    EXPECT_TRUE(log_.Contains("'Environment' has no environments to take its look from"));
}

}  // namespace

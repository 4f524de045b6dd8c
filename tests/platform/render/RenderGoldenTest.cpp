/*
 * Renders one fixed scene off screen and compares the picture with a stored PNG, so an unintended
 * change in lighting, shadows, fog, particles or text shows up as a test failure. BuildScene fills
 * the world through MakeMaterial and Solid, the test steps a fixed number of frames, and the last
 * frame goes to ExpectMatchesGolden. Changing a value in the scene, or the number of frames,
 * changes the picture and calls for a new stored one.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/GraphicsFixture.h"

namespace engine::testing {
namespace {

// A fixed scene: a lit box and sphere casting the sun's shadows on a painted road over banded ground, fog
// swallowing the far blocks into the sky's horizon, a particle burst and a world-space label. Set
// BRICKROAD_UPDATE_GOLDEN=1 to rewrite the stored picture after a deliberate change.
class RenderGoldenTest : public GraphicsFixture {
protected:
    // These two limits go to ExpectMatchesGolden along with the frame. A share of 0.002 is two in
    // every thousand.
    static constexpr int kChannelTolerance = 6;
    static constexpr double kOutlierShare = 0.002;

    Material& MakeMaterial(const char* name, Color color) {
        Material& material = GetWorld().CreateAsset<Material>(name);
        material.SetMainColor(color);
        return material;
    }

    SceneObject& Solid(const char* name, Mesh& mesh, Material& material, glm::vec3 position) {
        SceneObject& object = Create(name);
        object.GetTransform().SetPosition(position);
        // The mesh and material are shared by address, not copied per object, so the box mesh
        // serves five objects here and a later change to it would show in all of them.
        object.AddComponent<MeshFilter>().SetSharedMesh(&mesh);
        object.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
        return object;
    }

    void BuildScene() {
        RenderSettings& settings = RenderSettings::Of(GetWorld());
        settings.fog = true;
        settings.fogColor = {0.72f, 0.86f, 0.98f, 1};
        settings.fogDensity = 0.02f;
        settings.ambientLight = {0.75f, 0.8f, 0.92f, 1};
        settings.ambientGroundColor = {0.55f, 0.5f, 0.4f, 1};
        settings.skyColor = {0.3f, 0.6f, 0.97f, 1};

        SceneObject& cameraObject = Create("camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 4.2f, -6.5f});
        cameraObject.GetTransform().LookAt({0, 1.6f, 3});
        cameraObject.AddComponent<Camera>().clearFlags = CameraClear::Sky;

        SceneObject& sun = Create("sun");
        sun.GetTransform().SetEulerAngles({50, -40, 0});
        sun.AddComponent<Light>();

        Mesh& ground = GetWorld().CreateAsset<Mesh>("ground");
        MeshPrimitives::Plane(ground, {80, 240}, 1);
        Material& grass = MakeMaterial("grass", {0.45f, 0.78f, 0.3f, 1});
        grass.SetShader(Shaders::Ground);
        grass.SetFloat("_BandWidth", 3);
        // Sits a hundredth of a unit below the road, which lies at y = 0; at equal height the two
        // surfaces would fight over the same depth values.
        Solid("ground", ground, grass, {0, -0.01f, 100});

        // Plane texture coordinates span the whole road once, so the markings' lengths are fractions of it.
        Mesh& road = GetWorld().CreateAsset<Mesh>("road");
        MeshPrimitives::Plane(road, {6, 60}, 1);
        Material& asphalt = MakeMaterial("asphalt", {0.36f, 0.39f, 0.47f, 1});
        asphalt.SetShader(Shaders::Road);
        // With a road 60 units long, 0.06 is a dash length of 3.6 units and 0.03 below is a kerb
        // length of 1.8. Changing the road's length stretches both.
        asphalt.SetFloat("_DashLength", 0.06f);
        asphalt.SetFloat("_KerbLength", 0.03f);
        Solid("road", road, asphalt, {0, 0, 20});

        Mesh& box = GetWorld().CreateAsset<Mesh>("box");
        MeshPrimitives::Box(box, {1.4f, 1.4f, 1.4f});
        Solid("box", box, MakeMaterial("orange", {1, 0.55f, 0.2f, 1}), {-1.3f, 0.7f, 1.5f})
            .GetTransform()
            .SetEulerAngles({0, 30, 0});
        Material& blue = MakeMaterial("blue", {0.3f, 0.6f, 1, 1});
        for (int i = 0; i < 4; ++i) {
            // Alternates sides and recedes by 8 units: x is -2.5, 2.5, -2.5, 2.5 at z 10, 18, 26
            // and 34. A height of 0.7 is half the box, so the blocks stand on the road's level.
            Solid("far block", box, blue, {i % 2 == 0 ? -2.5f : 2.5f, 0.7f, 10.0f + 8.0f * static_cast<float>(i)});
        }

        Mesh& sphere = GetWorld().CreateAsset<Mesh>("sphere");
        MeshPrimitives::Sphere(sphere, 0.9f, 32, 20);
        Material& pink = MakeMaterial("pink", {0.95f, 0.45f, 0.7f, 1});
        pink.SetColor("_RimColor", {1, 1, 1, 0.35f});
        Solid("sphere", sphere, pink, {1.4f, 0.9f, 1.8f});

        SceneObject& burst = Create("burst");
        burst.GetTransform().SetPosition({0.2f, 2.2f, 0.5f});
        auto& particles = burst.AddComponent<ParticleSystem>();
        particles.looping = false;
        particles.emissionRate = 0;
        particles.bursts = {{0, 40}};
        particles.shape = ParticleShape::Sphere;
        particles.startSpeed = {1.5f, 2.5f};
        // The shortest life, 1.5 seconds, far outlasts the frames stepped before the capture, so
        // all 40 particles are in the picture. Their speeds and sizes are drawn from ranges, so
        // the picture repeats only while the random sequence does.
        particles.startLifetime = {1.5f, 2};
        particles.startSize = {0.18f, 0.3f};
        particles.startColor = {1, 0.95f, 0.3f, 1};
        particles.endColor = {1, 0.4f, 0.1f, 0.6f};
        particles.gravityModifier = 0.3f;

        SceneObject& label = Create("label");
        // Same x and z as the orange box, 0.6 above its top at y = 1.4.
        label.GetTransform().SetPosition({-1.3f, 2.0f, 1.5f});
        auto& text = label.AddComponent<TextLabel3D>();
        text.text = "+25";
        text.size = 0.7f;
        text.color = {1, 0.95f, 0.35f, 1};
    }

    static std::filesystem::path GoldenFile() {
        // Found beside this source file through __FILE__, not through the working directory. If
        // the compiler was given a relative path, the test must run from where that path resolves.
        return std::filesystem::path(__FILE__).parent_path() / "golden" / "lit_scene.png";
    }
};

TEST_F(RenderGoldenTest, TheFixedSceneMatchesTheStoredPicture) {
    BuildScene();
    // About a third of a second at 60 frames per second, enough for the burst to spread out.
    StepFrames(20);
    const Image frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    ExpectMatchesGolden(frame, GoldenFile(), kChannelTolerance, kOutlierShare);
}

}  // namespace
}  // namespace engine::testing

/*
 * Builds a fixed scene in the given world out of generated meshes, flat-coloured materials, labels
 * and one particle effect. BuildRenderDemo() sets fog, camera, sun and ground, then calls a
 * builder for each group of objects. The builders create their mesh and material assets first and
 * hand them to Solid(), which places an object that shares them. Road, stones and gate use the
 * same sine for their x position, so a change to the curve must be made in all three. After
 * building, only DemoSpinner and the particle system change anything from frame to frame.
 */
#include "platform/render/RenderDemo.h"

#include <glm/gtc/constants.hpp>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextLabel3D.h"

namespace engine {
namespace {

// Turns its object about y and, for the gate, pulses its material's alpha.
class DemoSpinner : public Component {
public:
    // The default makes a full turn in 6 seconds.
    float degreesPerSecond = 60;
    bool pulse = false;

protected:
    void Update() override {
        Transform& transform = GetTransform();
        transform.SetLocalEulerAngles(transform.LocalEulerAngles() + glm::vec3(0, degreesPerSecond * GetTime().DeltaTime(), 0));
        if (!pulse) return;
        // GetMaterial() gives this renderer its own instance on the first pulse, so the fading
        // does not touch the material the gate was built with. The object needs a MeshRenderer
        // whenever pulse is set.
        Material& material = GetComponent<MeshRenderer>()->GetMaterial();
        Color color = material.MainColor();
        // Alpha swings between 0.2 and 0.7, one cycle taking pi seconds (about 3.1), and replaces
        // whatever alpha the material started with.
        color.a = 0.45f + 0.25f * std::sin(static_cast<float>(GetTime().time) * 2);
        material.SetMainColor(color);
    }
};

// Every call creates a new asset, so objects meant to share a material must reuse one returned
// reference, as the bricks and stones do.
Material& MakeMaterial(World& world, const char* name, Color color) {
    Material& material = world.CreateAsset<Material>(name);
    material.SetMainColor(color);
    return material;
}

// The mesh and material are assigned as shared ones, so many objects can be built from the same
// pair.
SceneObject& Solid(World& world, const char* name, Mesh& mesh, Material& material, glm::vec3 position) {
    SceneObject& object = world.CreateSceneObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<MeshFilter>().SetSharedMesh(&mesh);
    object.AddComponent<MeshRenderer>().SetSharedMaterial(&material);
    return object;
}

// A road 4 units wide swinging gently left and right, as the path's ribbon would lay it.
void BuildRoad(World& world) {
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    constexpr int kSteps = 60;
    for (int i = 0; i <= kSteps; ++i) {
        // The 61 rows run from z = -5 to z = 85, 1.5 units apart.
        const float z = static_cast<float>(i) * 1.5f - 5;
        const float x = std::sin(z * 0.08f) * 3;
        for (const float side : {-2.0f, 2.0f}) {
            // The road lies 0.02 above the height at which the ground object is placed, since
            // surfaces at equal depth would flicker.
            positions.push_back({x + side, 0.02f, z});
            normals.push_back({0, 1, 0});
            // u runs from 0 on the -x edge to 1 on the other; v grows by 1 every 4 units of z.
            uvs.push_back({side > 0 ? 1.0f : 0.0f, z * 0.25f});
        }
        // The first row has no row before it to join to.
        if (i == 0) continue;
        const auto at = static_cast<uint32_t>(i * 2);
        // Each row adds two vertices, so row 1 starts at vertex 2 and joins row 0 with triangles
        // 0, 2, 3 and 0, 3, 1, which share the diagonal from 0 to 3.
        indices.insert(indices.end(), {at - 2, at, at + 1, at - 2, at + 1, at - 1});
    }
    Mesh& road = world.CreateAsset<Mesh>("road");
    MeshPrimitives::Ribbon(road, positions, normals, uvs, indices);
    Solid(world, "road", road, MakeMaterial(world, "asphalt", {0.42f, 0.44f, 0.52f, 1}), {0, 0, 0});
}

void BuildStones(World& world) {
    Mesh& model = world.CreateAsset<Mesh>("stone");
    MeshPrimitives::Icosphere(model, {0.45f, 1, 0.18f, 3, true});
    Material& rock = MakeMaterial(world, "rock", {0.62f, 0.6f, 0.66f, 1});
    for (int i = 0; i < 5; ++i) {
        const float z = 4.0f + static_cast<float>(i) * 3.5f;
        // Stones sit 1 unit to either side of the road's centre line in turn, at z = 4, 7.5, 11,
        // 14.5 and 18.
        Solid(world, "stone", model, rock, {std::sin(z * 0.08f) * 3 + (i % 2 == 0 ? -1.0f : 1.0f), 0.35f, z});
    }
    // The first stone is dented: its filter's own copy is flattened on top, the others keep the shared model.
    std::vector<MeshFilter*> filters;
    world.FindObjectsOfType(filters);
    Mesh& dented = filters.back()->GetMesh();
    std::vector<glm::vec3> vertices = dented.Vertices();
    // Vertices above 0.15 in the mesh's own space drop to that height and the rest stay, which
    // leaves a flat top.
    for (glm::vec3& vertex : vertices) vertex.y = std::min(vertex.y, 0.15f);
    dented.SetVertices(std::move(vertices));
}

void BuildVehicle(World& world) {
    Mesh& box = world.CreateAsset<Mesh>("box");
    MeshPrimitives::Box(box);
    Mesh& roller = world.CreateAsset<Mesh>("roller");
    MeshPrimitives::Cylinder(roller, 0.5f, 3.2f, 20);
    SceneObject& body = Solid(world, "vehicle", box, MakeMaterial(world, "paint", {1, 0.78f, 0.2f, 1}), {0, 0.9f, 0});
    body.GetTransform().SetLocalScale({2, 1.2f, 2.6f});
    SceneObject& drum = Solid(world, "roller", roller, MakeMaterial(world, "steel", {0.85f, 0.35f, 0.3f, 1}),
                              {0, 0.5f, 2.0f});
    // A quarter turn about z swings the local y axis onto x, across the vehicle.
    drum.GetTransform().SetEulerAngles({0, 0, 90});

    Material& brick = MakeMaterial(world, "brick", {0.95f, 0.45f, 0.35f, 1});
    for (int row = 0; row < 3; ++row) {
        // Rows of 3, 2 and 1 make a pyramid of six bricks. Each row starts 0.42 further along x,
        // about half the 0.85 spacing, and 0.42 higher, so row 1 begins at x = -2.78, y = 0.64.
        for (int column = 0; column < 3 - row; ++column) {
            SceneObject& piece = Solid(world, "brick", box, brick,
                                       {-3.2f + static_cast<float>(column) * 0.85f + static_cast<float>(row) * 0.42f,
                                        0.22f + static_cast<float>(row) * 0.42f, 7.5f});
            piece.GetTransform().SetLocalScale({0.8f, 0.4f, 0.5f});
        }
    }
    SceneObject& label = world.CreateSceneObject("vehicle label");
    label.GetTransform().SetPosition({0, 2.4f, 0.5f});
    auto& text = label.AddComponent<TextLabel3D>();
    text.text = "LV 3";
    text.size = 0.6f;
}

void BuildGateAndEffects(World& world) {
    Mesh& pillar = world.CreateAsset<Mesh>("gate");
    MeshPrimitives::Box(pillar, {3.6f, 2.4f, 0.15f});
    Material& glass = MakeMaterial(world, "gate glass", {0.35f, 0.8f, 1, 0.55f});
    glass.SetShader(Shaders::LitTransparent);
    glass.SetColor("_RimColor", {1, 1, 1, 0.8f});
    const float gateZ = 14;
    SceneObject& gate = Solid(world, "gate", pillar, glass, {std::sin(gateZ * 0.08f) * 3, 1.2f, gateZ});
    // Zero speed leaves the gate standing still, so the component only pulses its alpha.
    gate.AddComponent<DemoSpinner>().degreesPerSecond = 0;
    gate.GetComponent<DemoSpinner>()->pulse = true;
    SceneObject& gateLabel = world.CreateSceneObject("gate label");
    gateLabel.GetTransform().SetPosition(gate.GetTransform().Position() + glm::vec3(0, 1.9f, 0));
    auto& text = gateLabel.AddComponent<TextLabel3D>();
    text.text = "x2";
    text.size = 0.9f;
    text.color = {0.5f, 1, 0.5f, 1};

    Mesh& gem = world.CreateAsset<Mesh>("gem");
    MeshPrimitives::Icosphere(gem, {0.35f, 0, 0, 0, true});
    Solid(world, "gem", gem, MakeMaterial(world, "gem", {0.6f, 0.4f, 1, 1}), {2.2f, 1.2f, 4})
        .AddComponent<DemoSpinner>();

    SceneObject& fountain = world.CreateSceneObject("sparks");
    fountain.GetTransform().SetPosition({2.2f, 1.2f, 4});
    // The cone opens along the local +z axis, and this turn points that axis straight up.
    fountain.GetTransform().SetEulerAngles({-90, 0, 0});
    auto& sparks = fountain.AddComponent<ParticleSystem>();
    // With lifetimes averaging 1.1 seconds, about 66 sparks are alive at once, far below the
    // default limit of 1000.
    sparks.emissionRate = 60;
    sparks.startSpeed = {2, 3.5f};
    sparks.startLifetime = {0.8f, 1.4f};
    sparks.startSize = {0.2f, 0.35f};
    sparks.endSizeScale = 0.3f;
    sparks.startColor = {1, 0.95f, 0.45f, 1};
    sparks.endColor = {1, 0.45f, 0.2f, 0};
    sparks.gravityModifier = 0.6f;
}

}  // namespace

void BuildRenderDemo(World& world) {
    RenderSettings& settings = RenderSettings::Of(world);
    settings.fog = true;
    settings.fogColor = {0.74f, 0.87f, 0.98f, 1};
    settings.fogDensity = 0.018f;

    SceneObject& cameraObject = world.CreateSceneObject("camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0, 7, -8});
    cameraObject.GetTransform().LookAt({0, 0, 6});
    // The background takes the fog colour so that distant, fogged surfaces blend into it. At
    // density 0.018 a point 40 units away keeps about 49% of its own colour.
    cameraObject.AddComponent<Camera>().backgroundColor = settings.fogColor;
    SceneObject& sun = world.CreateSceneObject("sun");
    sun.GetTransform().SetEulerAngles({45, 40, 0});
    settings.sun = sun.AddComponent<Light>();

    Mesh& ground = world.CreateAsset<Mesh>("ground");
    MeshPrimitives::Plane(ground, {300, 400}, 1);
    Solid(world, "ground", ground, MakeMaterial(world, "grass", {0.45f, 0.78f, 0.3f, 1}), {0, 0, 40});
    BuildRoad(world);
    BuildStones(world);
    BuildVehicle(world);
    BuildGateAndEffects(world);
}

}  // namespace engine

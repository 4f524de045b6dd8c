// Drawing cost on the software GL driver (llvmpipe) through SDL's off-screen driver: frames per second of a
// 1280x720 frame with many lit meshes and particles, and the cost of rewriting a deformable mesh and sending it
// to the GPU again (a stone being dented).
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <epoxy/gl.h>

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/gl/GpuResources.h"
#include "platform/window/WindowedLoop.h"
#include "support/AllocationCounter.h"

namespace {

// A 1280x720 world drawn off screen; false when no GL context can be made here.
bool PrepareWorld(engine::World& world) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    world.GetApplication().screenWidth = 1280;
    world.GetApplication().screenHeight = 720;
    if (!engine::AttachOffscreenGraphics(world)) return false;
    engine::SceneObject& eye = world.CreateSceneObject("camera");
    eye.GetTransform().SetPosition({0, 14, -22});
    eye.GetTransform().LookAt({0, 0, 8});
    eye.AddComponent<engine::Camera>();
    world.CreateSceneObject("sun").AddComponent<engine::Light>().GetTransform().SetEulerAngles({45, 40, 0});
    engine::RenderSettings::Of(world).fog = true;
    return true;
}

// `count` meshes on a grid in view: boxes and faceted stones, five materials.
void AddMeshes(engine::World& world, int count) {
    engine::Mesh& box = world.CreateAsset<engine::Mesh>("box");
    engine::MeshPrimitives::Box(box);
    engine::Mesh& stone = world.CreateAsset<engine::Mesh>("stone");
    engine::MeshPrimitives::Icosphere(stone, {0.5f, 1, 0.15f, 1, true});
    std::vector<engine::Material*> materials;
    for (int i = 0; i < 5; ++i) {
        materials.push_back(&world.CreateAsset<engine::Material>("material"));
        materials.back()->SetMainColor({0.2f * static_cast<float>(i), 0.6f, 1 - 0.2f * static_cast<float>(i), 1});
    }
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateSceneObject("mesh");
        object.GetTransform().SetPosition({static_cast<float>(i % 25) * 1.6f - 19, 0, static_cast<float>(i / 25) * 1.6f});
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(i % 2 == 0 ? &box : &stone);
        object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(materials[static_cast<size_t>(i) % 5]);
    }
}

// Four effects holding `count` living particles between them for the whole run.
void AddParticles(engine::World& world, int count) {
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& object = world.CreateSceneObject("effect");
        object.GetTransform().SetPosition({static_cast<float>(i) * 6 - 9, 3, 10});
        auto& effect = object.AddComponent<engine::ParticleSystem>();
        effect.emissionRate = 0;
        effect.shape = engine::ParticleShape::Sphere;
        effect.startSpeed = {0.05f, 0.2f};
        effect.startLifetime = {1e6f, 1e6f};
        effect.startSize = {0.3f, 0.6f};
        effect.maxParticles = count;
        effect.Emit(count / 4);
    }
}

void BM_Frame(benchmark::State& state) {
    engine::World world(BenchSettings());
    if (!PrepareWorld(world)) {
        state.SkipWithError("no GL 3.3 context through SDL's offscreen driver");
        return;
    }
    AddMeshes(world, static_cast<int>(state.range(0)));
    AddParticles(world, static_cast<int>(state.range(1)));
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);  // uploads and first-frame steps out of the way

    const long allocationsBefore = engine::testing::AllocationCount();
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        glFinish();  // the software driver draws asynchronously; count the whole frame
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - allocationsBefore) / frames;
}
BENCHMARK(BM_Frame)
    ->ArgNames({"meshes", "particles"})
    ->Args({500, 0})
    ->Args({0, 2000})
    ->Args({500, 2000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Moves every vertex of a 50 x 50 grid (2,500 vertices), recomputes its normals and uploads it again.
void BM_RewriteAndUploadMesh(benchmark::State& state) {
    engine::World world(BenchSettings());
    if (!PrepareWorld(world)) {
        state.SkipWithError("no GL 3.3 context through SDL's offscreen driver");
        return;
    }
    engine::Mesh& mesh = world.CreateAsset<engine::Mesh>("grid");
    engine::MeshPrimitives::Plane(mesh, {10, 10}, 49);
    engine::gl::GpuResources resources;
    std::vector<glm::vec3> vertices = mesh.Vertices();
    float phase = 0;
    for (auto _ : state) {
        phase += 0.1f;
        for (glm::vec3& vertex : vertices) vertex.y = std::sin(vertex.x + phase) * 0.2f;
        mesh.SetVertices(vertices);
        mesh.RecalculateNormals();
        resources.MeshFor(mesh);
        glFinish();
    }
    state.counters["vertices"] = static_cast<double>(mesh.Vertices().size());
}
BENCHMARK(BM_RewriteAndUploadMesh)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// One frame of mining a stone: every vertex against the roller, the dents, normals, bounds and the upload of
// the dented mesh. Run once with the engine's collider query and once with Bullet's general closest-point
// query (GJK with EPA for points inside), each reported in µs per frame, with the ratio Bullet / ours.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <epoxy/gl.h>

#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/gl/GpuResources.h"
#include "platform/window/WindowedLoop.h"
#include "runner/MeshDent.h"

namespace {

// Full edge lengths. Around kRollerCentre they span y from -0.9 to 0.3 and z from -1.7 to -0.5, so
// the roller reaches into a stone of radius 1.5 at the origin.
constexpr glm::vec3 kRollerSize{2.6f, 1.2f, 1.2f};
constexpr glm::vec3 kRollerCentre{0, -0.3f, -1.1f};
constexpr glm::vec3 kPush{0, -0.45f, 0};

/// Bullet's nearest point of the box to `point`, the point itself inside, through its general convex pair
/// query.
class BulletClosestPoint {
  public:
    // Bullet boxes take half extents, here 1.3, 0.6 and 0.6. The sphere of radius 0 stands for the
    // query point.
    BulletClosestPoint()
        : box_(btVector3(kRollerSize.x / 2, kRollerSize.y / 2, kRollerSize.z / 2)), point_(0) {
        // With a margin left on, the pair query would work on a shrunken box with a rounded skin,
        // and its nearest points would be off near edges and corners.
        box_.setMargin(0);
        boxTransform_.setIdentity();
        boxTransform_.setOrigin({kRollerCentre.x, kRollerCentre.y, kRollerCentre.z});
    }
    glm::vec3 operator()(glm::vec3 point) {
        // The box must stay the second shape: the collector's point lies on the second one, so
        // swapping them would hand back the query point.
        btGjkPairDetector detector(&point_, &box_, &simplex_, &penetration_);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA.setIdentity();
        input.m_transformA.setOrigin({point.x, point.y, point.z});
        input.m_transformB = boxTransform_;
        btPointCollector result;
        detector.getClosestPoints(input, result, nullptr);
        // A touching or inside point comes back unchanged. From outside, (0, 1.5, -1.1) is 1.2
        // above the top face and gives (0, 0.3, -1.1).
        if (!result.m_hasResult || result.m_distance <= 0) return point;
        const btVector3& on = result.m_pointInWorld;
        return {on.x(), on.y(), on.z()};
    }

  private:
    btBoxShape box_;
    btSphereShape point_;
    btTransform boxTransform_;
    btVoronoiSimplexSolver simplex_;
    btGjkEpaPenetrationDepthSolver penetration_;
};

// Times one dented frame and writes its dent count to `dents`. A GL context must be current, since
// the upload and glFinish are inside the timed span.
template <class ClosestPoint>
double MineFrameMicroseconds(engine::Mesh& mesh, const std::vector<glm::vec3>& whole,
                             engine::gl::GpuResources& resources, ClosestPoint&& closestPoint, int& dents) {
    // Restored before the clock starts, so the copy is not counted.
    mesh.SetVertices(whole);  // every frame mines the same whole stone
    const auto start = std::chrono::steady_clock::now();
    dents = DentMesh(mesh, glm::mat4(1), kPush, closestPoint);
    resources.MeshFor(mesh);
    // GL may defer the upload; waiting here keeps its cost in this frame instead of leaking into
    // the next measurement.
    glFinish();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_MineStoneFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::World world(BenchSettings());
    if (!engine::AttachOffscreenGraphics(world)) {
        state.SkipWithError("no GL 3.3 context through SDL's offscreen driver");
        return;
    }
    engine::Mesh& mesh = world.CreateAsset<engine::Mesh>("stone");
    engine::MeshPrimitives::Icosphere(
        mesh, {.radius = 1.5f, .subdivisions = 4, .noise = 0.15f, .seed = 3, .flat = false});
    // A copy, because denting changes the mesh's own vertices.
    const std::vector<glm::vec3> whole = mesh.Vertices();
    engine::SceneObject& rollerObject = world.CreateSceneObject("roller");
    rollerObject.GetTransform().SetPosition(kRollerCentre);
    auto& roller = rollerObject.AddComponent<engine::BoxCollider>();
    roller.size = kRollerSize;
    engine::gl::GpuResources resources;
    BulletClosestPoint bullet;

    double ours = 0;
    double theirs = 0;
    int dents = 0;
    int bulletDents = 0;
    // Both queries run in every iteration on the same mesh and roller box, so their totals cover
    // equal numbers of frames.
    for (auto _ : state) {
        const double frame = MineFrameMicroseconds(
            mesh, whole, resources, [&roller](glm::vec3 point) { return roller.ClosestPoint(point); }, dents);
        theirs += MineFrameMicroseconds(mesh, whole, resources, bullet, bulletDents);
        ours += frame;
        // Manual time is in seconds, so 500 µs is reported as 0.0005. Only the engine's query
        // counts here; Bullet's time appears just in the counters.
        state.SetIterationTime(frame / 1e6);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(whole.size());
    // Counts from the last iteration, not sums; a gap between the two means the queries disagreed
    // on some vertices.
    state.counters["dents"] = dents;
    state.counters["bullet_dents"] = bulletDents;
    state.counters["ours_us"] = ours / frames;
    state.counters["bullet_us"] = theirs / frames;
    // Above 1 means Bullet's query made the frame slower.
    state.counters["bullet_over_ours"] = theirs / ours;
}
BENCHMARK(BM_MineStoneFrame)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();

// Cost of the physics layer: nearest points on the primitive colliders, a physics step over many static triggers
// with moving colliders, and a step over resting rigid bodies; each reports heap allocations too.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

template <class T>
T& AddCollider(engine::World& world, glm::vec3 position) {
    engine::SceneObject& object = world.CreateSceneObject("collider");
    object.GetTransform().SetPosition(position);
    return object.AddComponent<T>();
}

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocations_per_iteration"] =
        static_cast<double>(engine::testing::AllocationCount() - before) / static_cast<double>(state.iterations());
}

/// Nearest points from a ring of query points around a turned, non-uniformly scaled collider.
template <class T>
void BM_ClosestPoint(benchmark::State& state) {
    engine::World world(BenchSettings());
    T& collider = AddCollider<T>(world, {1, 2, 3});
    collider.GetTransform().SetEulerAngles({10, 35, 20});
    collider.GetTransform().SetLocalScale({1.5f, 0.8f, 1.2f});
    collider.center = {0.1f, 0.2f, 0.3f};
    std::array<glm::vec3, 256> points;
    for (size_t i = 0; i < points.size(); ++i) {
        const float angle = static_cast<float>(i) * 0.37f;
        points[i] = {1 + 3 * std::cos(angle), 2 + std::sin(angle * 3), 3 + 3 * std::sin(angle)};
    }
    const long before = engine::testing::AllocationCount();
    size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(collider.ClosestPoint(points[at]));
        at = (at + 1) % points.size();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ClosestPoint<engine::BoxCollider>)->Name("BM_ClosestPoint/Box");
BENCHMARK(BM_ClosestPoint<engine::SphereCollider>)->Name("BM_ClosestPoint/Sphere");
BENCHMARK(BM_ClosestPoint<engine::CapsuleCollider>)->Name("BM_ClosestPoint/Capsule");

/// Counts trigger enters so the step is seen doing real trigger work.
class EnterCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++enters; }
    long enters = 0;
};

/// 1,000 static box triggers on a 40 × 25 grid and 50 spheres (no rigid body) sweeping through them.
void BM_StepStaticTriggersMovingColliders(benchmark::State& state) {
    engine::World world(BenchSettings());
    for (int i = 0; i < 1000; ++i) {
        auto& gate = AddCollider<engine::BoxCollider>(world, {static_cast<float>(i % 40) * 2, 0,
                                                              static_cast<float>(i / 40) * 2});
        gate.isTrigger = true;
    }
    std::vector<engine::SphereCollider*> movers;
    EnterCounter* counter = nullptr;
    for (int i = 0; i < 50; ++i) {
        auto& mover = AddCollider<engine::SphereCollider>(world, {0, 0, static_cast<float>(i % 25) * 2});
        mover.radius = 0.4f;
        movers.push_back(&mover);
        counter = &mover.GetSceneObject().AddComponent<EnterCounter>();
    }
    auto& physics = engine::PhysicsSystem::Of(world);
    const auto step = [&](int index) {
        for (size_t m = 0; m < movers.size(); ++m) {
            const float phase = static_cast<float>(index) * 0.02f + static_cast<float>(m);
            const glm::vec3 at = movers[m]->GetTransform().Position();
            movers[m]->GetTransform().SetPosition({39 + 39 * std::sin(phase * 0.5f), at.y, at.z});
        }
        physics.OnPhysicsStep(world, 0.02f);
        physics.OnAfterPhysicsStep(world);
    };
    int index = 0;
    for (; index < 800; ++index) step(index);  // a full sweep: every buffer has grown
    const long entersBefore = counter->enters;
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) step(index++);
    ReportAllocations(state, before);
    state.counters["enters_per_step_one_mover"] =
        static_cast<double>(counter->enters - entersBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepStaticTriggersMovingColliders)->Unit(benchmark::kMicrosecond);

/// 200 unit boxes resting on a floor; Arg(1) keeps them awake, Arg(0) lets them sleep as they do by themselves.
void BM_StepRestingBodies(benchmark::State& state) {
    engine::World world(BenchSettings());
    auto& floor = AddCollider<engine::BoxCollider>(world, {0, -0.5f, 0});
    floor.size = {100, 1, 100};
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        auto& box = AddCollider<engine::BoxCollider>(world, {static_cast<float>(i % 20) * 1.5f - 15, 0.5f,
                                                             static_cast<float>(i / 20) * 1.5f - 7.5f});
        bodies.push_back(&box.GetSceneObject().AddComponent<engine::Rigidbody>());
    }
    auto& physics = engine::PhysicsSystem::Of(world);
    const bool keepAwake = state.range(0) == 1;
    const auto step = [&] {
        if (keepAwake) {
            for (engine::Rigidbody* body : bodies) body->WakeUp();
        }
        physics.OnPhysicsStep(world, 0.02f);
        physics.OnAfterPhysicsStep(world);
    };
    for (int i = 0; i < 250; ++i) step();  // five seconds to settle
    long sleeping = 0;
    for (engine::Rigidbody* body : bodies) sleeping += body->IsSleeping() ? 1 : 0;
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) step();
    ReportAllocations(state, before);
    state.counters["sleeping"] = static_cast<double>(sleeping);
}
BENCHMARK(BM_StepRestingBodies)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Cost of the interaction system in one frame: 1,000 idle interaction controllers beside 100 triggers that each
// hold an actor in an interaction, with the physics step that confirms the overlaps; reports allocations too.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "interaction/InteractionActor.h"
#include "interaction/InteractionController.h"
#include "interaction/InteractionTrigger.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;

/// A trigger's authored fields are protected; a scene file would set them.
class BenchTrigger : public InteractionTrigger {
public:
    void Drive(InteractionController& target) {
        controller = &target;
        actorType = AllInteractionActorTypes;
    }
};

InteractionController& AddTriggerWithActorInside(engine::World& world, glm::vec3 position) {
    auto& controller = world.CreateSceneObject("controller").AddComponent<InteractionController>();
    engine::SceneObject& gate = world.CreateSceneObject("trigger");
    gate.SetActive(false);
    gate.GetTransform().SetPosition(position);
    auto& box = gate.AddComponent<engine::BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    gate.AddComponent<BenchTrigger>().Drive(controller);
    gate.SetActive(true);
    engine::SceneObject& actor = world.CreateSceneObject("actor");
    actor.GetTransform().SetPosition(position);
    actor.AddComponent<engine::SphereCollider>().radius = 0.5f;
    actor.AddComponent<InteractionActor>();
    return controller;
}

void BM_FrameIdleControllersAndOccupiedTriggers(benchmark::State& state) {
    engine::World world(BenchSettings());
    for (int i = 0; i < 1000; ++i) world.CreateSceneObject("idle").AddComponent<InteractionController>();
    std::vector<InteractionController*> occupied;
    for (int i = 0; i < 100; ++i) {
        occupied.push_back(&AddTriggerWithActorInside(world, {static_cast<float>(i % 10) * 5, 0, (i / 10) * 5.0f}));
    }
    for (int i = 0; i < 10; ++i) world.Frame(kFrameDelta);  // every actor has entered and reached Interacting

    const long before = engine::testing::AllocationCount();
    for (auto _ : state) world.Frame(kFrameDelta);
    state.counters["interacting"] = static_cast<double>(
        std::count_if(occupied.begin(), occupied.end(), [](auto* c) { return c->IsInteracting(); }));
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameIdleControllersAndOccupiedTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

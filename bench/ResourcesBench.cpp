// Resource stacks, flights and collectibles at game scale: the layouts of 10 stacks of 100 items in one
// physics step, one frame of 300 bricks arcing into a stack that drives on, and one physics step of 10
// collectible sensors among 500 collectibles; each reports allocations per frame too.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/object/World.h"
#include "platform/physics/SphereCollider.h"
#include "resources/CollectibleTriggerController.h"
#include "resources/ResourceAnimationExtensions.h"
#include "resources/ResourceAntennaStackController.h"
#include "resources/ResourceLayeredStackController.h"
#include "support/AllocationCounter.h"

namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;

ResourceController& MakeItem(engine::World& world) {
    engine::SceneObject& object = world.CreateSceneObject("item");
    engine::SceneObject& look = world.CreateSceneObject("look");
    look.GetTransform().SetParent(&object.GetTransform(), false);
    auto& item = object.AddComponent<ResourceController>();
    item.content = &look.GetTransform();
    return item;
}

template <class Stack>
Stack& MakeStack(engine::World& world) {
    engine::SceneObject& object = world.CreateSceneObject("stack");
    object.SetActive(false);
    engine::SceneObject& container = world.CreateSceneObject("container");
    container.GetTransform().SetParent(&object.GetTransform(), false);
    auto& stack = object.AddComponent<Stack>();
    stack.SetStackContainer(&container.GetTransform());
    object.SetActive(true);
    return stack;
}

void Configure(ResourceLayeredStackController& stack, engine::World&) {
    stack.maxRows = 3;
    stack.maxCols = 2;
}

void Configure(ResourceAntennaStackController& stack, engine::World& world) {
    engine::Transform& pole = world.CreateSceneObject("pole").GetTransform();
    engine::Transform& end = world.CreateSceneObject("pole end").GetTransform();
    pole.SetParent(stack.StackContainer(), false);
    pole.SetLocalPosition({1, 0, 0});
    end.SetParent(&pole, false);
    stack.SetPoleEnd(&end);
}

/// One frame of one physics step: every stack lays out its 100 items.
template <class Stack>
void BM_LayoutOfTenStacksOfHundredItems(benchmark::State& state) {
    engine::World world(BenchSettings());
    for (int s = 0; s < 10; ++s) {
        Stack& stack = MakeStack<Stack>(world);
        Configure(stack, world);
        for (int i = 0; i < 100; ++i) stack.Push(&MakeItem(world));
    }
    for (int i = 0; i < 10; ++i) world.Frame(world.GetTime().fixedDeltaTime);  // started and laid out

    const long before = engine::testing::AllocationCount();
    for (auto _ : state) world.Frame(world.GetTime().fixedDeltaTime);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_LayoutOfTenStacksOfHundredItems<ResourceLayeredStackController>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutOfTenStacksOfHundredItems<ResourceAntennaStackController>)->Unit(benchmark::kMicrosecond);

/// One frame of 300 bricks in the arc of their flight, each re-reading its place on a stack that moves.
void BM_FrameOfThreeHundredFlights(benchmark::State& state) {
    engine::World world(BenchSettings());
    ResourceStackController& stack = MakeStack<ResourceStackController>(world);
    // Long flights, so they are all still arcing however many frames the benchmark runs.
    constexpr float kFlightSeconds = 1000;
    for (int i = 0; i < 300; ++i) {
        ResourceAnimationExtensions::AnimateMoveStoneToStack(MakeItem(world), stack, kFlightSeconds);
    }
    const double arcStart = 0.3 * kFlightSeconds + 1;
    while (world.GetTime().time < arcStart) world.Frame(world.GetTime().maximumDeltaTime);

    engine::Transform& vehicle = stack.GetTransform();
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) {
        vehicle.Translate({0, 0, 0.1f});
        world.Frame(kFrameDelta);
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOfThreeHundredFlights)->Unit(benchmark::kMicrosecond);

/// One frame of one physics step: 10 sensors query for the 500 collectibles lying around them and announce
/// those within reach, which nobody takes, so the same ones are announced at every step.
void BM_PhysicsStepOfTenSensorsAmongFiveHundredCollectibles(benchmark::State& state) {
    engine::World world(BenchSettings());
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject& object = world.CreateSceneObject("collectible");
        object.SetActive(false);
        // A 25 x 20 field, 1.5 apart, so that the triggers do not overlap each other.
        object.GetTransform().SetPosition(
            {1.5f * static_cast<float>(i % 25), 0, 1.5f * static_cast<float>(i / 25)});
        object.AddComponent<engine::SphereCollider>().isTrigger = true;
        auto& collectible = object.AddComponent<CollectibleController>();
        collectible.collectDelay = 0;
        collectible.resource = &MakeItem(world);
        object.SetActive(true);
    }
    long announcements = 0;
    for (int i = 0; i < 10; ++i) {
        auto& sensor = world.CreateSceneObject("sensor").AddComponent<CollectibleTriggerController>();
        sensor.GetTransform().SetPosition({3.5f * static_cast<float>(i), 0, 3.5f * static_cast<float>(i)});
        sensor.SetRadius(2);
        sensor.OnCollectIntent.Subscribe([&](engine::Object*, const CollectEventArgs&) { ++announcements; });
    }
    for (int i = 0; i < 10; ++i) world.Frame(world.GetTime().fixedDeltaTime);  // started, placed

    announcements = 0;
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) world.Frame(world.GetTime().fixedDeltaTime);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) / frames;
    state.counters["announcements_per_step"] = static_cast<double>(announcements) / frames;
}
BENCHMARK(BM_PhysicsStepOfTenSensorsAmongFiveHundredCollectibles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

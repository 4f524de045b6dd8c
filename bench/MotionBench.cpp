// Frame cost of motion: running tweens, sequences, and evaluating a path by percent, with heap allocations per
// frame in steady state.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/object/Time.h"
#include "platform/object/World.h"
#include "platform/path/SplinePath.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenSystem.h"
#include "PlainBaseline.h"
#include "support/AllocationCounter.h"

namespace {

// Long enough that nothing finishes while the benchmark runs.
constexpr float kForever = 1e9f;

// Advances only the tween system, one frame per iteration, and reports the cost per item.
void AdvanceFrames(benchmark::State& state, engine::World& world, int items) {
    auto& tweens = engine::tween::TweenSystem::Of(world);
    engine::Time time;
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i) tweens.OnMotion(world, time);  // start everything, settle the lists

    const long allocationsBefore = engine::testing::AllocationCount();
    for (auto _ : state) tweens.OnMotion(world, time);
    const double frames = static_cast<double>(state.iterations());
    state.counters["per_item"] =
        benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - allocationsBefore) / frames;
}

/// An item as an engine-free program that destroys items in flight would name it: by its slot and the slot's
/// generation, which moves on when the item goes.
struct PlainItemSlot {
    bench::PlainPose* pose;
    uint32_t generation = 1;
};

/// What an engine-free program keeps per flight: the item it moves, the flight's ends, delay and clock, and what to
/// call when it lands.
struct PlainFlight {
    uint32_t item;
    uint32_t generation;
    glm::vec3 start;
    glm::vec3 end;
    double elapsed = 0;
    float delay = 0;
    float duration;
    bool done = false;
    void (*onLanded)() = nullptr;
};

/// The same frame of moves as the tweens below, with the same ease written inline. It does the work a flight
/// must however it is written: a flight whose item was destroyed stops, a delayed one waits, and a finished one
/// ends and says so.
void PlainFlightFrame(std::vector<PlainFlight>& flights, const std::vector<PlainItemSlot>& items, float delta) {
    for (PlainFlight& flight : flights) {
        if (flight.done) continue;
        const PlainItemSlot& item = items[flight.item];
        if (item.generation != flight.generation) {
            flight.done = true;
            continue;
        }
        flight.elapsed += delta;
        const double local = flight.elapsed - flight.delay;
        if (local < 0) continue;
        const float t = static_cast<float>(std::min(local / flight.duration, 1.0));
        const float eased = 1 - (1 - t) * (1 - t);
        item.pose->position = glm::mix(flight.start, flight.end, eased);
        if (t < 1) continue;
        flight.done = true;
        if (flight.onLanded != nullptr) flight.onLanded();
    }
}

void BM_RunningTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world(BenchSettings());
    // The moving items are objects of their own, made one after another as the scene's are.
    std::vector<std::unique_ptr<bench::PlainObject>> items;
    std::vector<PlainItemSlot> slots;
    std::vector<PlainFlight> flights;
    for (int i = 0; i < count; ++i) {
        engine::Transform& transform = world.CreateSceneObject("mover").GetTransform();
        const glm::vec3 end{static_cast<float>(i), 1, 2};
        engine::tween::Move(transform, end, kForever);
        items.push_back(std::make_unique<bench::PlainObject>(bench::PlainObject{"mover"}));
        slots.push_back({items.back()->pose.get()});
        flights.push_back({static_cast<uint32_t>(i), 1, glm::vec3(0), end, 0, 0, kForever});
    }
    auto& tweens = engine::tween::TweenSystem::Of(world);
    engine::Time time;
    time.deltaTime = time.unscaledDeltaTime = 1.0f / 60.0f;
    for (int i = 0; i < 3; ++i) tweens.OnMotion(world, time);  // start everything, settle the lists

    const long allocationsBefore = engine::testing::AllocationCount();
    bench::CompareWithPlain(
        state, [&] { return bench::SecondsOf([&] { tweens.OnMotion(world, time); }); },
        [&] {
            return bench::SecondsOf([&] {
                PlainFlightFrame(flights, slots, time.deltaTime);
                benchmark::ClobberMemory();
            });
        });
    state.counters["allocations_per_frame"] = static_cast<double>(engine::testing::AllocationCount() -
                                                                  allocationsBefore) /
                                              static_cast<double>(state.iterations());
}
BENCHMARK(BM_RunningTweens)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Sequences(benchmark::State& state) {
    using namespace engine::tween;
    const auto count = static_cast<int>(state.range(0));
    engine::World world(BenchSettings());
    for (int i = 0; i < count; ++i) {
        engine::Transform& transform = world.CreateSceneObject("item").GetTransform();
        Sequence::Create(world)
            .Append(Move(transform, {1, 0, 0}, kForever))
            .Join(Scale(transform, 2, kForever))
            .Append(LocalRotate(transform, {0, 360, 0}, kForever))
            .Append(Jump(transform, {0, 0, 0}, 1, 2, kForever));
    }
    AdvanceFrames(state, world, count);
}
BENCHMARK(BM_Sequences)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_PathEvaluate(benchmark::State& state) {
    engine::World world(BenchSettings());
    auto& path = world.CreateSceneObject("road").AddComponent<engine::SplinePath>();
    std::vector<glm::vec3> points;
    for (int i = 0; i < 50; ++i) points.emplace_back(8 * std::sin(i * 0.4f), 0, 10.0f * i);
    path.SetPoints(points);
    benchmark::DoNotOptimize(path.Length());  // build the table outside the loop
    double percent = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(path.Evaluate(percent).position);
        percent += 0.000137;
        if (percent > 1) percent -= 1;
    }
}
BENCHMARK(BM_PathEvaluate);

}  // namespace

BRICKROAD_BENCHMARK_MAIN();

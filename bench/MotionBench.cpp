// Frame cost of motion: running tweens, sequences, and evaluating a path by percent, with heap allocations per
// frame in steady state.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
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

/// What an engine-free program keeps per moving item: its position, and the flight's ends and clock.
struct PlainFlight {
    glm::vec3 start;
    glm::vec3 end;
    double elapsed = 0;
    float duration;
};

/// The same frame of moves as the tweens below, with the same ease written inline.
void PlainFlightFrame(std::vector<PlainFlight>& flights, std::vector<glm::vec3>& positions, float delta) {
    for (size_t i = 0; i < flights.size(); ++i) {
        PlainFlight& flight = flights[i];
        flight.elapsed += delta;
        const float t = static_cast<float>(std::min(flight.elapsed / flight.duration, 1.0));
        const float eased = 1 - (1 - t) * (1 - t);
        positions[i] = glm::mix(flight.start, flight.end, eased);
    }
}

void BM_RunningTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world(BenchSettings());
    std::vector<PlainFlight> flights;
    std::vector<glm::vec3> positions(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::Transform& transform = world.CreateSceneObject("mover").GetTransform();
        const glm::vec3 end{static_cast<float>(i), 1, 2};
        engine::tween::Move(transform, end, kForever);
        flights.push_back({glm::vec3(0), end, 0, kForever});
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
                PlainFlightFrame(flights, positions, time.deltaTime);
                benchmark::ClobberMemory();
            });
        });
    benchmark::DoNotOptimize(positions.data());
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

// Frame cost of the engine core: every-frame steps of many components, handle resolution, and heap allocations
// per frame in steady state.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/object/World.h"
#include "support/AllocationCounter.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += GetTime().DeltaTime(); }
};

engine::WorldSettings BenchSettings() {
    engine::WorldSettings settings;
    settings.preferencesFile = std::filesystem::temp_directory_path() / "brickroad-bench-preferences.json";
    return settings;
}

void BM_FramePerComponent(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world(BenchSettings());
    for (int i = 0; i < count; ++i) world.CreateSceneObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);  // start everything, settle the lists

    const long allocationsBefore = engine::testing::AllocationCount();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    const double frames = static_cast<double>(state.iterations());
    // Seconds per component step, printed with an SI prefix (n = nanoseconds).
    state.counters["time_per_component"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - allocationsBefore) / frames;
}
BENCHMARK(BM_FramePerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResolveRef(benchmark::State& state) {
    engine::World world(BenchSettings());
    std::vector<engine::Ref<Spinner>> refs;
    for (int i = 0; i < 10000; ++i) refs.emplace_back(world.CreateSceneObject("spinner").AddComponent<Spinner>());
    size_t at = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(refs[at].Get());
        at = (at + 1) % refs.size();
    }
}
BENCHMARK(BM_ResolveRef);

}  // namespace

BENCHMARK_MAIN();

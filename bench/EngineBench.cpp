// Frame cost of the engine core: every-frame steps of many components, handle resolution, and heap allocations
// per frame in steady state.
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/World.h"
#include "PlainBaseline.h"
#include "support/AllocationCounter.h"

namespace bench {

/// An engine-free program's every-frame objects: a virtual step each, owned through the base, each made along with
/// the object it belongs to. Like a component, each can be switched off, and one that is takes no steps. Outside
/// the unnamed namespace, as a game's own base is: inside, the compiler would know every type derived from it.
class PlainBase {
public:
    virtual ~PlainBase() = default;
    virtual void Update(float delta) = 0;
    bool enabled = true;
};

class PlainSpinner final : public PlainBase {
public:
    float angle = 0;
    void Update(float delta) override { angle += delta; }
};

/// One frame of a game's loop over its objects. A game's loop runs over many object types, so each step is a call
/// through the virtual table; seeing the only override here, the compiler would instead test for it and inline
/// it, which a loop over mixed types cannot do.
[[gnu::noinline, gnu::optimize("no-devirtualize-speculatively")]] void PlainFrame(
    const std::vector<std::unique_ptr<PlainBase>>& objects, float delta) {
    for (const auto& object : objects) {
        if (object->enabled) object->Update(delta);
    }
}

}  // namespace bench

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += GetTime().DeltaTime(); }
};

void BM_FramePerComponent(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world(BenchSettings());
    std::vector<std::unique_ptr<bench::PlainObject>> plainObjects;
    std::vector<std::unique_ptr<bench::PlainBase>> plain;
    for (int i = 0; i < count; ++i) {
        world.CreateSceneObject("spinner").AddComponent<Spinner>();
        plainObjects.push_back(std::make_unique<bench::PlainObject>(bench::PlainObject{"spinner"}));
        plain.push_back(std::make_unique<bench::PlainSpinner>());
    }
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);  // start everything, settle the lists

    const long allocationsBefore = engine::testing::AllocationCount();
    bench::CompareWithPlain(
        state, [&] { return bench::SecondsOf([&] { world.Frame(1.0f / 60.0f); }); },
        [&] {
            return bench::SecondsOf([&] {
                bench::PlainFrame(plain, 1.0f / 60.0f);
                benchmark::ClobberMemory();
            });
        });
    const double frames = static_cast<double>(state.iterations());
    // Seconds per component step, printed with an SI prefix (n = nanoseconds).
    state.counters["time_per_component"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - allocationsBefore) / frames;
}
BENCHMARK(BM_FramePerComponent)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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

/// Seconds to free `count` plain objects, made beforehand. Like the engine, it first makes every handle to them
/// read as gone (each handle slot's generation moves on), then frees them.
double PlainDestroySeconds(size_t count) {
    std::vector<std::unique_ptr<bench::PlainObject>> objects;
    std::vector<uint32_t> generations(count, 1);
    for (size_t i = 0; i < count; ++i) objects.push_back(std::make_unique<bench::PlainObject>(bench::PlainObject{"root"}));
    return bench::SecondsOf([&] {
        for (uint32_t& generation : generations) ++generation;
        objects.clear();
        benchmark::DoNotOptimize(generations.data());
    });
}

void BM_PlainDestroy(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    for (auto _ : state) state.SetIterationTime(PlainDestroySeconds(count));
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainDestroy)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Destroying root objects queued in one frame: the flush should cost each object the same however many there
// are.
void BM_DestroyRoots(benchmark::State& state) {
    const auto count = static_cast<size_t>(state.range(0));
    engine::World world(BenchSettings());
    std::vector<engine::Ref<engine::SceneObject>> roots;
    const auto destroyRoots = [&] {
        roots.clear();
        for (size_t i = 0; i < count; ++i) roots.emplace_back(world.CreateSceneObject("root"));
        return bench::SecondsOf([&] {
            for (const auto& root : roots) world.Destroy(*root);
            world.Frame(1.0f / 60.0f);
        });
    };
    bench::CompareWithPlain(state, destroyRoots, [count] { return PlainDestroySeconds(count); });
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DestroyRoots)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BRICKROAD_BENCHMARK_MAIN();

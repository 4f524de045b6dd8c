#pragma once
// Side-by-side measurement of an engine path against a plain, engine-free program doing the same work, in the
// same process, so the ratio shows how far the engine is from what the machine allows. The two run
// alternately in every iteration, and the benchmarks run in random interleaved order with repetitions (see
// the main below), because the machine the figures come from is shared and noisy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bench {

/// Where an engine-free object of a hierarchy sits: its local pose, the world matrix cached from it, and its place
/// among its parent's children.
struct PlainPose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    glm::mat4 world{1};
    PlainPose* parent = nullptr;
    std::vector<PlainPose*> children;
};

/// What an engine-free program keeps per object of a scene, the data an engine object holds too: a name, a tag, a
/// layer and an active flag, and its pose in a block of its own. Plain versions of engine work make and keep their
/// objects like this, so both sides find their data as spread out in memory.
struct PlainObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::unique_ptr<PlainPose> pose = std::make_unique<PlainPose>();
};

/// Seconds `work` takes.
template <class Work>
double SecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Each iteration runs `engine` then `plain`; each returns the seconds of its measured part (set-up left
/// out). The engine's seconds are the benchmark's time; `ratio_to_plain` divides the totals and `plain_time`
/// is the plain version's mean per iteration. Register with UseManualTime().
template <class Engine, class Plain>
void CompareWithPlain(benchmark::State& state, Engine engine, Plain plain) {
    double engineSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const double seconds = engine();
        state.SetIterationTime(seconds);
        engineSeconds += seconds;
        plainSeconds += plain();
    }
    state.counters["ratio_to_plain"] = engineSeconds / plainSeconds;
    state.counters["plain_time"] = benchmark::Counter(plainSeconds, benchmark::Counter::kAvgIterations);
}

/// The benchmark main with random interleaving and repetitions on unless the command line says otherwise.
inline int RunInterleaved(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {interleave.data(), repetitions.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench

#define BRICKROAD_BENCHMARK_MAIN()                \
    int main(int argc, char** argv) {             \
        return bench::RunInterleaved(argc, argv); \
    }

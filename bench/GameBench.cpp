// One frame of a level in play, headless: the real game scene with the runner driving its road.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/World.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"
#include "types/AllTypes.h"

namespace {

void BM_LevelInPlayFrame(benchmark::State& state) {
    RegisterAllTypes();
    engine::WorldSettings settings;
    settings.preferencesFile = std::filesystem::temp_directory_path() / "brickroad-bench-game.json";
    engine::World world(settings);
    engine::UiSystem::Of(world);
    std::string error;
    if (!engine::LoadProjectSettings(world, error) || !world.LoadSceneNow(0, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.Frame(1.0f / 60.0f);
    GameManager::Instance()->OnGameStart.Invoke();
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);

    PlayerController& player = *GameManager::Instance()->player;
    auto* follower = player.GetComponent<engine::SplineFollower>();
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        // Keep the runner on the road however long the benchmark runs.
        if (follower->Percent() > 0.9) follower->SetPercent(0.1);
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) / static_cast<double>(state.iterations());
    std::filesystem::remove(settings.preferencesFile);
}
BENCHMARK(BM_LevelInPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

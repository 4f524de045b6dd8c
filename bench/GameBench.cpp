// One frame of a level in play: the real game scene with the runner driving its road, headless without drawing,
// and drawn at the phone's 540x960 through SDL's off-screen driver with the sun's shadows on and off. On Mesa's
// software driver the drawing uses two threads (LP_NUM_THREADS=2 unless set otherwise).
#include "BenchSettings.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include <epoxy/gl.h>

#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowedLoop.h"
#include "support/AllocationCounter.h"
#include "types/AllTypes.h"

namespace {

// The game scene loaded and started, its runner ten frames down the road. False (with the reason) when it does not
// load or, with `drawn`, when no GL context can be made.
bool StartLevel(engine::World& world, bool drawn, std::string& error) {
    RegisterAllTypes();
    engine::RenderSystem::Of(world);
    engine::UiSystem::Of(world);
    world.GetApplication().screenWidth = 540;
    world.GetApplication().screenHeight = 960;
    if (drawn && !engine::AttachOffscreenGraphics(world)) {
        error = "no GL 3.3 context through SDL's offscreen driver";
        return false;
    }
    if (!engine::LoadProjectSettings(world, error) || !world.LoadSceneNow(0, &error)) return false;
    world.Frame(1.0f / 60.0f);
    GameManager::Instance()->OnGameStart.Invoke();
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);
    return true;
}

// Frames of the level in play; the runner is sent back before the end so that it drives for as long as it takes.
void DriveFrames(benchmark::State& state, engine::World& world, bool drawn) {
    PlayerController& player = *GameManager::Instance()->player;
    auto* follower = player.GetComponent<engine::SplineFollower>();
    const long before = engine::testing::AllocationCount();
    for (auto _ : state) {
        world.Frame(1.0f / 60.0f);
        if (drawn) glFinish();  // the software driver draws asynchronously; count the whole frame
        if (follower->Percent() > 0.9) follower->SetPercent(0.1);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(engine::testing::AllocationCount() - before) / frames;
}

void BM_LevelInPlayFrame(benchmark::State& state) {
    const engine::WorldSettings settings = BenchSettings("brickroad-bench-game.json");
    engine::World world(settings);
    if (std::string error; !StartLevel(world, false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    DriveFrames(state, world, false);
    std::filesystem::remove(settings.preferencesFile);
}
BENCHMARK(BM_LevelInPlayFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelInPlayFrameDrawn(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("LP_NUM_THREADS", "2", 0);
    const engine::WorldSettings settings = BenchSettings("brickroad-bench-game.json");
    engine::World world(settings);
    if (std::string error; !StartLevel(world, true, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<engine::Light*> lights;
    world.FindObjectsOfType(lights);
    for (engine::Light* light : lights) light->shadows = state.range(0) != 0;
    DriveFrames(state, world, true);
    engine::RenderSystem::Of(world).DetachGraphics();
    std::filesystem::remove(settings.preferencesFile);
}
BENCHMARK(BM_LevelInPlayFrameDrawn)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

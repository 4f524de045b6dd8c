// The simulation cost of the game as the bot plays it, headless without drawing: the heaviest frame of play
// (from the start tap to the end panel) over every shipped level, and the heap allocations of a frame of play
// in steady state. Runs repeat exactly (fixed delta, fixed seed, a bot that decides the same way each time),
// so the heaviest frame is found once and then replayed to be measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "autoplay/Autoplay.h"
#include "core/GameLevelsController.h"
#include "core/GameManager.h"
#include "core/PlayerController.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "support/AllocationCounter.h"
#include "types/AllTypes.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr int kShippedLevels = 10;

/// One level played by the good bot from its start screen, in a world of its own.
class BotGame {
  public:
    explicit BotGame(int level) {
        settings_.preferencesFile = std::filesystem::temp_directory_path() / "brickroad-bench-autoplay.json";
        std::filesystem::remove(settings_.preferencesFile);
        settings_.randomSeed = 7;
        RegisterAllTypes();
        GameLevelsController::runLevelOverride = level;
        world_ = std::make_unique<engine::World>(settings_);
        engine::RenderSystem::Of(*world_);
        engine::UiSystem::Of(*world_);
        std::string error;
        loaded_ = engine::LoadProjectSettings(*world_, error) && world_->LoadSceneNow(0, &error);
        auto input =
            std::make_unique<autoplay::AutoplayInput>(*world_, std::make_unique<autoplay::GoodPolicy>());
        bot_ = input.get();
        world_->SetInputSource(std::move(input));
    }
    ~BotGame() {
        world_.reset();
        GameLevelsController::runLevelOverride.reset();
        std::filesystem::remove(settings_.preferencesFile);
    }
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    bool Loaded() const { return loaded_; }
    /// True from the start tap until the level has ended.
    bool InPlay() const {
        const GameManager* manager = GameManager::Instance();
        return bot_->Results().Played() == 0 && manager != nullptr && manager->gameStarted() &&
               manager->player && manager->player->IsAlive() && !Ended();
    }
    bool Ended() const { return bot_->Results().Played() > 0 || frames_ > 60 * 60 * 5; }
    void Frame() {
        world_->Frame(kDelta);
        ++frames_;
    }
    uint64_t Frames() const { return frames_; }

  private:
    engine::WorldSettings settings_;
    std::unique_ptr<engine::World> world_;
    autoplay::AutoplayInput* bot_ = nullptr;
    bool loaded_ = false;
    uint64_t frames_ = 0;
};

struct HeaviestFrame {
    int level = -1;
    uint64_t frame = 0;
    double microseconds = 0;
};

/// Plays every level twice, keeps each frame's faster time (so a stall of the shared machine is not taken for
/// the game's cost) and answers the slowest frame of play.
HeaviestFrame FindHeaviestFrame() {
    HeaviestFrame heaviest;
    for (int level = 0; level < kShippedLevels; ++level) {
        std::vector<double> fastest;
        for (int run = 0; run < 2; ++run) {
            BotGame game(level);
            if (!game.Loaded()) return {};
            for (size_t index = 0; !game.Ended(); ++index) {
                const bool inPlay = game.InPlay();
                const auto start = std::chrono::steady_clock::now();
                game.Frame();
                const double took =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count();
                // The frame that ends the level loads the next one: loading, not play.
                const double counted = inPlay && game.InPlay() ? took : 0;
                if (index >= fastest.size())
                    fastest.push_back(counted);
                else
                    fastest[index] = std::min(fastest[index], counted);
            }
        }
        const auto slowest = std::max_element(fastest.begin(), fastest.end());
        if (slowest != fastest.end() && *slowest > heaviest.microseconds)
            heaviest = {level, static_cast<uint64_t>(slowest - fastest.begin()) + 1, *slowest};
    }
    return heaviest;
}

void BM_HeaviestFrameOfPlay(benchmark::State& state) {
    static const HeaviestFrame heaviest = FindHeaviestFrame();
    if (heaviest.level < 0) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    for (auto _ : state) {
        BotGame game(heaviest.level);
        while (game.Frames() + 1 < heaviest.frame) game.Frame();
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["level"] = heaviest.level + 1;
    state.counters["frame"] = static_cast<double>(heaviest.frame);
}
BENCHMARK(BM_HeaviestFrameOfPlay)->UseManualTime()->Iterations(10)->Unit(benchmark::kMicrosecond);

/// Frames of play of the heaviest level, past its first seconds, with the bot steering.
void BM_SteadyPlayFrame(benchmark::State& state) {
    static const HeaviestFrame heaviest = FindHeaviestFrame();
    std::unique_ptr<BotGame> game;
    const auto restartWhenOver = [&game] {
        if (game && game->InPlay()) return;
        game.reset();  // one world at a time: the game's singletons belong to the world that made them
        game = std::make_unique<BotGame>(std::max(heaviest.level, 0));
        while (!game->InPlay() && !game->Ended()) game->Frame();
        for (int frame = 0; frame < 120; ++frame) game->Frame();
    };
    restartWhenOver();
    long allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const long before = engine::testing::AllocationCount();
        game->Frame();
        allocations += engine::testing::AllocationCount() - before;
        ++frames;
        state.PauseTiming();
        restartWhenOver();
        state.ResumeTiming();
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_SteadyPlayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

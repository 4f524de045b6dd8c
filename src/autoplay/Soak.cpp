/*
 * Plays many levels headlessly and stops at the first sign of a broken world. RunSoak steps the
 * world one frame at a time, runs CheckFrame after each step and watches the bot's count of played
 * levels to notice when a level has ended. Shortly after such a change it has ObjectCounts compare
 * the live objects with the level's first recorded start. Along the way it samples resident memory
 * for the report.
 */
#include "autoplay/Soak.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <glm/glm.hpp>

#include "core/GameLevelsController.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/object/Scene.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace autoplay {
namespace {

bool Finite(glm::vec3 value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

bool Finite(glm::quat value) {
    return Finite(glm::vec3(value.x, value.y, value.z)) && std::isfinite(value.w);
}

// Checks local values only, so a bad number is found on the object that holds it and not on
// children that inherit it.
bool Finite(const engine::Transform& transform) {
    return Finite(transform.LocalPosition()) && Finite(transform.LocalRotation()) &&
           Finite(transform.LocalScale());
}

}  // namespace

uint64_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t sizePages = 0;
    uint64_t residentPages = 0;
    // The first two fields of statm are total and resident size in pages, hence the multiplication
    // by the page size: 1000 pages of 4096 bytes are 4,096,000 bytes.
    if (!(statm >> sizePages >> residentPages)) return 0;
    return residentPages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

std::string CheckFrame(engine::World& world) {
    // A walk down from the roots of the loaded scenes, without the type tests of a search by component.
    std::vector<engine::Scene*> scenes{&world.SurvivorsScene()};
    for (const auto& scene : world.LoadedScenes()) scenes.push_back(scene.get());
    size_t reached = 0;
    std::string failure;
    for (const engine::Scene* scene : scenes) {
        for (engine::SceneObject* root : scene->RootObjects()) {
            engine::WalkSubtree(*root, [&](engine::SceneObject& at) {
                ++reached;
                if (Finite(at.GetTransform())) return engine::SubtreeWalk::Descend;
                failure = fmt::format("'{}' has a transform that is not finite", at.Name());
                return engine::SubtreeWalk::Stop;
            });
            // Stopping the walk leaves the count incomplete, so the failure must return before the
            // totals are compared.
            if (!failure.empty()) return failure;
        }
    }
    // With 120 objects in the world and 117 reached from scene roots, the text reports 3 of 120.
    if (const size_t all = world.SceneObjectCount(); reached != all)
        return fmt::format("{} of {} objects belong to no loaded scene: they outlived their scene",
                           all - reached, all);
    return {};
}

std::string ObjectCounts::CheckLevelStart(const engine::World& world) {
    const GameLevelsController* levels = GameLevelsController::Instance();
    if (levels == nullptr) return {};
    const int level = levels->CurrentGameLevelIndex();
    const size_t live = world.LiveObjectCount();
    // try_emplace stores a count only for a level index not seen before, so the first start stays
    // the baseline. After a first start with 500 objects, 480 passes and leaves the baseline at
    // 500, and 503 fails with 3 more.
    const auto [first, inserted] = liveAtFirstStart_.try_emplace(level, live);
    if (inserted || live <= first->second) return {};
    return fmt::format("level index {} starts with {} live objects, {} more than the first time", level, live,
                       live - first->second);
}

SoakReport RunSoak(engine::World& world, const AutoplayInput& bot, uint64_t levels, uint64_t framesPerLevel) {
    const auto started = std::chrono::steady_clock::now();
    const float delta = engine::HeadlessRunLimits{}.frameDelta;
    ObjectCounts objects;
    SoakReport report;
    uint64_t levelStartFrame = 0;
    uint64_t played = 0;
    while (bot.Results().Played() < levels && report.failure.empty()) {
        world.Frame(delta);
        ++report.frames;
        report.failure = CheckFrame(world);
        // Counted a frame after the load: the old scene's objects hand their own assets (a brick's mesh) back
        // at the end of the frame after the one that unloads them, and how many there are follows how that
        // level went.
        if (report.frames == levelStartFrame + 1 && played > 0 && report.failure.empty())
            report.failure = objects.CheckLevelStart(world);
        if (bot.Results().Played() != played) {
            played = bot.Results().Played();
            levelStartFrame = report.frames;
            if (played == 10) report.residentAtLevel10 = ResidentBytes();
        }
        // Exactly framesPerLevel frames are allowed and the next one fails. The empty-failure test
        // keeps an earlier failure from being overwritten.
        if (report.frames - levelStartFrame > framesPerLevel && report.failure.empty())
            report.failure = fmt::format("level {} did not end within {} frames", played + 1, framesPerLevel);
        if (report.frames % 600 == 0 || played == levels)
            report.peakResidentBytes = std::max(report.peakResidentBytes, ResidentBytes());
        if (world.GetApplication().quitRequested && report.failure.empty()) report.failure = "the game quit";
    }
    report.outcomes = bot.Results();
    report.residentAtEnd = ResidentBytes();
    // The final reading is folded in so that the peak is never below the end value.
    report.peakResidentBytes = std::max(report.peakResidentBytes, report.residentAtEnd);
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return report;
}

}  // namespace autoplay

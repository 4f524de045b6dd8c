#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "autoplay/Autoplay.h"

namespace engine {
class World;
}

namespace autoplay {

/// The process's resident memory in bytes, from /proc/self/statm; 0 where it cannot be read.
uint64_t ResidentBytes();

/// The checks made after every frame of a long run: no transform holds a NaN or an infinity, and no object
/// belongs to a scene that is no longer loaded (one that outlived its scene).
/// Answers the first broken check of this frame, or an empty text.
std::string CheckFrame(engine::World& world);

/// Memory that stays flat: every start of a level must find no more live objects (scene objects, components
/// and data assets) than its first start did, or something of an earlier scene outlived it.
class ObjectCounts {
  public:
    /// Called once a level has been loaded; the broken check, or an empty text.
    std::string CheckLevelStart(const engine::World& world);

  private:
    std::map<int, size_t> liveAtFirstStart_;
};

struct SoakReport {
    Outcomes outcomes;
    uint64_t frames = 0;
    double wallSeconds = 0;
    uint64_t peakResidentBytes = 0;
    /// Resident memory once 10 levels were played (0 for a shorter run) and at the end.
    uint64_t residentAtLevel10 = 0;
    uint64_t residentAtEnd = 0;
    /// Empty when every check held.
    std::string failure;
};

/// Runs frames at the fixed headless delta until the bot has played `levels` levels, checking every frame.
/// A level that runs longer than `framesPerLevel` frames without ending counts as a broken check.
SoakReport RunSoak(engine::World& world, const AutoplayInput& bot, uint64_t levels,
                   uint64_t framesPerLevel = 60 * 60 * 5);

}  // namespace autoplay

#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class World;

/// How long a headless run lasts: a number of frames, a span of simulated seconds, or until the game quits.
struct HeadlessRunLimits {
    std::optional<uint64_t> frames;
    std::optional<double> seconds;
    /// Fixed delta of every frame, so headless runs repeat exactly.
    float frameDelta = 1.0f / 60.0f;
};

/// Runs frames of a world without a window until a limit is reached or quit is requested; returns the frames run.
uint64_t RunHeadless(World& world, const HeadlessRunLimits& limits);

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// The clock of one world. Scaled time follows `timeScale`; unscaled and real time do not.
struct Time {
    /// Seconds since the last frame, scaled; inside a physics step it is the fixed step.
    float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }

    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    /// A frame longer than this is cut to it, so a stall never makes the physics step spiral.
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    /// Seconds since the world started, not affected by the time scale.
    double realtimeSinceStartup = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine

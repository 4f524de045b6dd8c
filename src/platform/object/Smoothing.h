#pragma once

#include <algorithm>

namespace engine {

/// The critically damped spring step of `current` toward `target` over `deltaTime`, without a speed limit.
/// The rate lives in `velocity` between calls; a step that would pass the target lands on it.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    const float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        velocity = 0;
        return target;
    }
    return result;
}

}  // namespace engine

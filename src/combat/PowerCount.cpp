/*
 * Runs a count whose steps are each worked out from the fixed start and the elapsed time, so
 * rounding never adds up from frame to frame.
 */
#include "combat/PowerCount.h"

#include <algorithm>
#include <cmath>

engine::Routine CountPower(const engine::Time& time, float& current, float target, float duration,
                           std::function<void(float)> show) {
    const float start = current;
    float elapsed = 0;
    // A duration of zero or less skips the loop, so the division below never meets a zero.
    while (elapsed < duration) {
        elapsed += time.DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Halves go to the even neighbour under the default rounding mode.
        current = std::nearbyint(start + (target - start) * t);
        show(current);
        co_await engine::NextFrame{};
    }
    current = target;
    show(current);
}

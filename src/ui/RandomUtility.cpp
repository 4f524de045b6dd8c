#include "ui/RandomUtility.h"

#include <chrono>
#include <cmath>

#include "platform/log/Log.h"

std::mt19937_64 RandomUtility::rnd(
    static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

float RandomUtility::Range(float min, float max) {
    return (max - min) * Fraction() + min;
}

int RandomUtility::Range(int min, int max) {
    if (max <= min) {
        if (max < min) engine::Log::Error("random range [{}, {}) is empty; answering {}", min, max, min);
        return min;
    }
    return std::uniform_int_distribution<int>(min, max - 1)(rnd);
}

glm::vec3 RandomUtility::Range(glm::vec3 min, glm::vec3 max) {
    return (max - min) * Fraction() + min;
}

// The draw is made in double precision and narrowed; a double just below 1 rounds up to 1.0f, which would put
// the result on `max`, so the fraction stays below 1.
float RandomUtility::Fraction() {
    static constexpr float kBelowOne = 0x1.fffffep-1f;
    const auto fraction = static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(rnd));
    return std::fmin(fraction, kBelowOne);
}

#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The game's shared random generator; seeded once per run so that headless runs repeat exactly.
class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    /// A float in [min, max].
    float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(engine_); }
    /// An int in [min, max); min when the range is empty.
    int Range(int min, int max) {
        return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine

#pragma once

#include <random>

#include <glm/vec3.hpp>

/// A random-number source of its own, seeded from the clock when the program starts and apart from the
/// world's seeded generator, so drawing from it never changes a replay. Main thread only.
class RandomUtility {
  public:
    /// `min + (max − min) × r` with r uniform in [0, 1).
    static float Range(float min, float max);
    /// Uniform in [min, max); `min` when the range is empty (logged when `max` is below `min`).
    static int Range(int min, int max);
    /// One r for all three axes, so the results lie on the segment from `min` to `max`.
    static glm::vec3 Range(glm::vec3 min, glm::vec3 max);

  private:
    /// Uniform in [0, 1) as a float.
    static float Fraction();

    static std::mt19937_64 rnd;
};

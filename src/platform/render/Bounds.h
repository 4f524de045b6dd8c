#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box as a centre and half-sizes.
struct Bounds {
    glm::vec3 center{0};
    glm::vec3 extents{0};

    static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }
    bool Contains(glm::vec3 point) const {
        return glm::all(glm::lessThanEqual(glm::abs(point - center), extents));
    }
    /// The box that holds this one after `matrix` moves, turns and scales it.
    Bounds Transformed(const glm::mat4& matrix) const {
        const glm::mat3 linear(matrix);
        const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
        return {glm::vec3(matrix * glm::vec4(center, 1)), absolute * extents};
    }
};

}  // namespace engine

#pragma once

// Analytic nearest points shared by the primitive colliders. Frames come from a transform's matrix, whose columns
// are the scaled local axes (no skew).
#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

namespace engine::closest {

/// The largest axis scale of a local-to-world matrix: what round shapes scale by.
inline float MaxAxisScale(const glm::mat4& matrix) {
    const float x = glm::dot(glm::vec3(matrix[0]), glm::vec3(matrix[0]));
    const float y = glm::dot(glm::vec3(matrix[1]), glm::vec3(matrix[1]));
    const float z = glm::dot(glm::vec3(matrix[2]), glm::vec3(matrix[2]));
    return std::sqrt(std::max({x, y, z}));
}

/// Nearest point of the ball at `center` with `radius`; `point` itself when inside.
inline glm::vec3 OnBall(glm::vec3 point, glm::vec3 center, float radius) {
    const glm::vec3 offset = point - center;
    const float squared = glm::dot(offset, offset);
    if (squared <= radius * radius) return point;
    return center + offset * (radius / std::sqrt(squared));
}

/// Nearest point of the capsule around the segment center ± axis·halfLength (axis of unit length).
inline glm::vec3 OnCapsule(glm::vec3 point, glm::vec3 center, glm::vec3 axis, float halfLength, float radius) {
    // min and max rather than std::clamp: they compile to branch-free instructions, and query points fall on both
    // sides of the ends.
    const float along = std::min(std::max(glm::dot(point - center, axis), -halfLength), halfLength);
    return OnBall(point, center + axis * along, radius);
}

}  // namespace engine::closest

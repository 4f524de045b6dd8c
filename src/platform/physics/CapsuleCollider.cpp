/*
 * Turns a capsule's authored radius, height and direction into world dimensions, both for
 * nearest-point queries and for Bullet. ClosestPoint takes its scale from the lengths of the
 * matrix columns, so it does not depend on a built shape. BuildShape and ShapeMatches share
 * DimensionsAt, and built_ carries the last build's dimensions from one to the other.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/object/SceneObject.h"
#include "platform/physics/ClosestPoints.h"

namespace engine {
namespace {

struct AxisColumns {
    glm::vec3 axis;
    glm::vec3 first;
    glm::vec3 second;
};

// A switch rather than arithmetic on the index keeps every column index constant, which the nearest-point path
// needs to stay fast.
AxisColumns ColumnsAlong(CapsuleCollider::Axis direction, const glm::mat4& matrix) {
    switch (direction) {
        case CapsuleCollider::Axis::X: return {matrix[0], matrix[1], matrix[2]};
        case CapsuleCollider::Axis::Z: return {matrix[2], matrix[0], matrix[1]};
        case CapsuleCollider::Axis::Y: break;
    }
    return {matrix[1], matrix[2], matrix[0]};
}

}  // namespace

glm::vec3 CapsuleCollider::ClosestPoint(glm::vec3 worldPoint) const {
    const glm::mat4& matrix = GetSceneObject().GetTransform().LocalToWorldMatrix();
    const auto [axis, first, second] = ColumnsAlong(direction, matrix);
    const float axisSquared = glm::dot(axis, axis);
    const float axisScale = std::sqrt(axisSquared);
    const float worldRadius = std::abs(radius) * std::sqrt(std::max(glm::dot(first, first), glm::dot(second, second)));
    // Half the distance between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. A
    // height within twice the radius gives 0, which leaves a ball.
    const float halfSegment = std::max(0.5f * std::abs(height) * axisScale - worldRadius, 0.0f);
    const glm::vec3 worldCenter(matrix * glm::vec4(center.Get(), 1));
    // Measured along the unnormalised axis, so that no division waits for the square roots.
    const float reach = halfSegment * axisScale;
    const float along = std::min(std::max(glm::dot(worldPoint - worldCenter, axis), -reach), reach);
    // With an axis of length 2 and a half segment of 1.5, reach is 3; 3 / 4 = 0.75 axes is 1.5
    // units again. An axis scaled to zero falls back to the centre.
    const float toAxisUnits = axisSquared > 0 ? 1 / axisSquared : 0.0f;
    return closest::OnBall(worldPoint, worldCenter + axis * (along * toAxisUnits), worldRadius);
}

CapsuleCollider::Dimensions CapsuleCollider::DimensionsAt(glm::vec3 scale) const {
    const int along = static_cast<int>(direction.Get());
    const glm::vec3 magnitude = glm::abs(scale);
    // The remainders pick the two other axes: for Y (1) they are 2 and 0.
    const float worldRadius = std::abs(radius) * std::max(magnitude[(along + 1) % 3], magnitude[(along + 2) % 3]);
    const float worldHeight = std::abs(height) * magnitude[along];
    return {worldRadius, std::max(worldHeight - 2 * worldRadius, 0.0f), direction};
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(glm::vec3 scale) {
    built_ = DimensionsAt(scale);
    switch (direction) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(built_.radius, built_.segment);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(built_.radius, built_.segment);
        case Axis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(built_.radius, built_.segment);
}

bool CapsuleCollider::ShapeMatches(glm::vec3 scale) const { return DimensionsAt(scale) == built_; }

}  // namespace engine

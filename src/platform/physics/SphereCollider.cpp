/*
 * Builds a Bullet sphere for a given scale and finds closest points on the same ball. BuildShape
 * records the radius it used, so ShapeMatches can tell whether a scale or radius change calls for
 * a new shape.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/object/SceneObject.h"
#include "platform/physics/ClosestPoints.h"

namespace engine {

glm::vec3 SphereCollider::ClosestPoint(glm::vec3 worldPoint) const {
    const glm::mat4& matrix = GetSceneObject().GetTransform().LocalToWorldMatrix();
    const glm::vec3 worldCenter(matrix * glm::vec4(center.Get(), 1));
    return closest::OnBall(worldPoint, worldCenter, std::abs(radius) * closest::MaxAxisScale(matrix));
}

float SphereCollider::RadiusAt(glm::vec3 scale) const {
    const glm::vec3 magnitude = glm::abs(scale);
    // A radius of 0.5 under scale (1, -3, 2) gives 1.5; mirroring never makes it negative.
    return std::abs(radius) * std::max({magnitude.x, magnitude.y, magnitude.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(glm::vec3 scale) {
    builtRadius_ = RadiusAt(scale);
    return std::make_unique<btSphereShape>(builtRadius_);
}

bool SphereCollider::ShapeMatches(glm::vec3 scale) const { return RadiusAt(scale) == builtRadius_; }

}  // namespace engine

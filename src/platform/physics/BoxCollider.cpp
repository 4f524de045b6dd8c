#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/object/SceneObject.h"
#include "platform/physics/BulletMath.h"

namespace engine {
namespace {
// Bullet rounds box edges by the margin for most pairs; thin boxes get a smaller one so they keep their size, and
// triggers, never simulated, none at all so that their corners are exact.
constexpr float kMaximumMargin = 0.04f;
}  // namespace

glm::vec3 BoxCollider::ClosestPoint(glm::vec3 worldPoint) const {
    const glm::mat4& matrix = GetSceneObject().GetTransform().LocalToWorldMatrix();
    const glm::vec3 origin(matrix[3]);
    const glm::vec3 offset = worldPoint - origin;
    const glm::vec3 boxCenter = center;
    const glm::vec3 boxSize = size;
    glm::vec3 result = origin;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 axis(matrix[i]);
        const float squaredScale = glm::dot(axis, axis);
        const float local = squaredScale > 0 ? glm::dot(offset, axis) / squaredScale : boxCenter[i];
        const float half = 0.5f * std::abs(boxSize[i]);
        const float clamped = std::clamp(local, boxCenter[i] - half, boxCenter[i] + half);
        inside = inside && clamped == local;
        result += axis * clamped;
    }
    return inside ? worldPoint : result;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(glm::vec3 scale) {
    builtHalfExtents_ = HalfExtentsAt(scale);
    builtForTrigger_ = isTrigger;
    auto box = std::make_unique<btBoxShape>(ToBullet(builtHalfExtents_));
    const float smallest = std::min({builtHalfExtents_.x, builtHalfExtents_.y, builtHalfExtents_.z});
    box->setMargin(isTrigger ? 0.0f : std::min(kMaximumMargin, 0.2f * smallest));
    return box;
}

bool BoxCollider::ShapeMatches(glm::vec3 scale) const {
    return HalfExtentsAt(scale) == builtHalfExtents_ && isTrigger == builtForTrigger_;
}

}  // namespace engine

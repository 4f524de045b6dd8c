#pragma once

#include "platform/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A box of `size` around `center`, turned and scaled with its object.
class BoxCollider final : public Collider {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<BoxCollider>& type);

    PhysicsField<glm::vec3, Collider> size{*this, glm::vec3(1)};

    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) override;
    bool ShapeMatches(glm::vec3 scale) const override;

private:
    glm::vec3 HalfExtentsAt(glm::vec3 scale) const { return glm::abs(glm::vec3(size) * scale) * 0.5f; }

    glm::vec3 builtHalfExtents_{-1};
    bool builtForTrigger_ = false;
};

}  // namespace engine

#pragma once

#include "platform/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A ball around `center`; it stays round under non-uniform scale, growing with the largest axis.
class SphereCollider final : public Collider {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<SphereCollider>& type);

    PhysicsField<float, Collider> radius{*this, 0.5f};

    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) override;
    bool ShapeMatches(glm::vec3 scale) const override;

private:
    float RadiusAt(glm::vec3 scale) const;

    float builtRadius_ = -1;
};

}  // namespace engine

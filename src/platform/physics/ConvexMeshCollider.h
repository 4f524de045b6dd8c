#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

/// The convex hull of `points` (object space, around `center`), turned and scaled with its object. Changing the
/// points rebuilds the shape at the next physics step.
class ConvexMeshCollider final : public Collider {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<ConvexMeshCollider>& type);

    PhysicsField<std::vector<glm::vec3>, Collider> points{*this, {}};

    /// Exact for the hull of the points (GJK), with the transform as it is now.
    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) override;
    bool ShapeMatches(glm::vec3 scale) const override;

private:
    std::unique_ptr<btCollisionShape> MakeHull(glm::vec3 scale) const;

    std::vector<glm::vec3> builtPoints_;
    glm::vec3 builtScale_{0};
};

}  // namespace engine

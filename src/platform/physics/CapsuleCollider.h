#pragma once

#include <cstdint>

#include "platform/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A capsule around `center`: `height` is the whole length along `direction`, caps included (a sphere when it is
/// no more than twice the radius). The radius grows with the larger of the two other axis scales.
class CapsuleCollider final : public Collider {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<CapsuleCollider>& type);

    enum class Axis : uint8_t { X, Y, Z };

    PhysicsField<float, Collider> radius{*this, 0.5f};
    PhysicsField<float, Collider> height{*this, 2.0f};
    PhysicsField<Axis, Collider> direction{*this, Axis::Y};

    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) override;
    bool ShapeMatches(glm::vec3 scale) const override;

private:
    struct Dimensions {
        float radius;
        /// Between the centres of the caps.
        float segment;
        Axis direction;
        bool operator==(const Dimensions&) const = default;
    };
    Dimensions DimensionsAt(glm::vec3 scale) const;

    Dimensions built_{-1, -1, Axis::Y};
};

}  // namespace engine

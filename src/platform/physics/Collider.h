#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

template <class T>
class TypeBuilder;

class PhysicsSystem;
class Rigidbody;
class Transform;

/// A solid or trigger volume in the layer of its scene object. While active and enabled it belongs to the world's
/// physics and follows its transform (position, rotation and scale) at every physics step. A non-trigger collider
/// is static unless a Rigidbody on the same object drives it.
class Collider : public Component {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<Collider>& type);

    Collider();
    ~Collider() override;

    /// Offset of the volume from the object's origin, in the object's local space.
    glm::vec3 center{0};
    /// Triggers report overlaps through OnTriggerEnter/OnTriggerExit and never push anything.
    bool isTrigger = false;

    /// The point of the volume nearest to `worldPoint`, from the transform as it is now; the point itself when it
    /// is inside.
    virtual glm::vec3 ClosestPoint(glm::vec3 worldPoint) const = 0;
    Rigidbody* AttachedRigidbody() const { return body_; }
    /// Creation order among colliders; trigger events come in this order.
    uint64_t Serial() const { return serial_; }

protected:
    struct ShapePose {
        glm::vec3 position;
        glm::quat rotation;
    };

    void OnEnable() override;
    void OnDisable() override;

    /// A Bullet shape for the current fields at the object's world scale; remembers what it was built from.
    virtual std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) = 0;
    /// Whether the current fields at `scale` still describe the shape built last.
    virtual bool ShapeMatches(glm::vec3 scale) const = 0;
    /// Where the shape sits in the world: at the scaled center, turned with the object.
    virtual ShapePose WorldShapePose() const;
    /// Solid colliders that move by their transform alone and push bodies (the character controller).
    virtual bool IsKinematicWithoutBody() const { return false; }

    btCollisionShape* Shape() const { return shape_.get(); }
    /// The physics system this collider is registered with, or null.
    PhysicsSystem* System() const { return system_; }

private:
    friend class PhysicsSystem;
    friend class Rigidbody;
    friend class TriggerTracker;

    enum class Kind : uint8_t { Static, Trigger, Kinematic, Dynamic };
    /// What the fields and the attached body make this collider now.
    Kind WantedKind() const;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsSystem* system_ = nullptr;
    Rigidbody* body_ = nullptr;
    /// The transform state the physics object was last placed from. What every step reads comes last, so that
    /// it shares its cache lines with a derived collider's shape fields, which follow.
    glm::mat4 syncedMatrix_{0};
    size_t slot_ = SIZE_MAX;
    uint64_t serial_;
    const Transform* transform_ = nullptr;
    uint64_t syncedPose_ = 0;
    glm::vec3 syncedScale_{1};
    int syncedLayer_ = -1;
    Kind kind_ = Kind::Static;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/Component.h"
#include "platform/object/Transform.h"
#include "platform/physics/PhysicsField.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

template <class T>
class TypeBuilder;

class PhysicsSystem;
class Rigidbody;

/// A solid or trigger volume in the layer of its scene object. While active and enabled it belongs to the world's
/// physics and follows its transform (position, rotation and scale) at every physics step. A non-trigger collider
/// is static unless a Rigidbody on the same object drives it.
class Collider : public Component, private TransformWatcher {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<Collider>& type);

    Collider();
    ~Collider() override;

    /// Offset of the volume from the object's origin, in the object's local space.
    PhysicsField<glm::vec3, Collider> center{*this, glm::vec3(0)};
    /// Triggers report overlaps through OnTriggerEnter/OnTriggerExit and never push anything.
    PhysicsField<bool, Collider> isTrigger{*this, false};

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
    template <class, class>
    friend class PhysicsField;

    enum class Kind : uint8_t { Static, Trigger, Kinematic, Dynamic };
    /// What the fields and the attached body make this collider now.
    Kind WantedKind() const;
    /// A setting, the pose or the layer changed: the next physics step (or SyncTransforms) looks at this again.
    void OnFieldChanged();
    void OnPoseChanged() override { OnFieldChanged(); }
    void OnLayerChanged() override { OnFieldChanged(); }

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;
    PhysicsSystem* system_ = nullptr;
    Rigidbody* body_ = nullptr;
    /// What the physics object was last placed from.
    glm::mat4 syncedMatrix_{0};
    size_t slot_ = SIZE_MAX;
    /// Place in the system's list of colliders to look at again; SIZE_MAX while not in it.
    size_t changedSlot_ = SIZE_MAX;
    uint64_t serial_;
    Transform* transform_ = nullptr;
    uint64_t syncedPose_ = 0;
    glm::vec3 syncedScale_{1};
    glm::vec3 syncedCenter_{0};
    int syncedLayer_ = -1;
    Kind kind_ = Kind::Static;
};

}  // namespace engine

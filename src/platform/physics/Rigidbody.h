#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/object/Component.h"
#include "platform/physics/PhysicsField.h"

class btRigidBody;

namespace engine {

template <class T>
class TypeBuilder;

class Collider;

enum class ForceMode : uint8_t {
    /// Continuous force in newtons over the next physics step.
    Force,
    /// Continuous acceleration over the next step, whatever the mass.
    Acceleration,
    /// An instant change of momentum (newton-seconds).
    Impulse,
    /// An instant change of velocity, whatever the mass.
    VelocityChange,
};

/// Puts the first solid collider of its object under simulation. Dynamic bodies are moved by the physics step,
/// which writes their pose to the transform; kinematic ones follow the transform and push dynamic ones. Without a
/// solid collider on the object a rigid body does nothing.
class Rigidbody final : public Component {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<Rigidbody>& type);

    /// Kilograms.
    PhysicsField<float, Rigidbody> mass{*this, 1.0f};
    /// Fraction of the linear velocity lost per second (0 to 1).
    PhysicsField<float, Rigidbody> drag{*this, 0.0f};
    /// Fraction of the angular velocity lost per second (0 to 1).
    PhysicsField<float, Rigidbody> angularDrag{*this, 0.05f};
    PhysicsField<bool, Rigidbody> useGravity{*this, true};
    PhysicsField<bool, Rigidbody> isKinematic{*this, false};

    glm::vec3 Velocity() const;
    void SetVelocity(glm::vec3 velocity);
    /// Radians per second about each world axis.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);

    /// Bodies at rest stop being simulated until something touches them or they are woken.
    bool IsSleeping() const;
    void WakeUp();

    Collider* AttachedCollider() const { return collider_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    template <class, class>
    friend class PhysicsField;

    struct Settings {
        float mass = -1;
        float drag = -1;
        float angularDrag = -1;
        bool useGravity = true;
        bool operator==(const Settings&) const = default;
    };
    Settings Wanted() const { return {mass, drag, angularDrag, useGravity}; }
    /// Tells the attached collider, whose physics object carries these settings.
    void OnFieldChanged();
    /// The simulated body, or null while there is none (no solid collider, or it is a trigger).
    btRigidBody* Body() const;

    Collider* collider_ = nullptr;
    Settings applied_;
};

}  // namespace engine

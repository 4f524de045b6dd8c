/*
 * Passes velocity, force and sleep requests on to the Bullet body held by the attached collider.
 * Body() looks that body up on each call, so nothing here caches a pointer that a rebuilt physics
 * object would leave dangling. Without a collider, reads give zero or false and writes do nothing.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/object/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Rigidbody::OnEnable() { PhysicsSystem::Of(GetWorld()).Attach(*this); }

void Rigidbody::OnDisable() {
    // Detaches through the collider's own system; a collider that has already left its system
    // needs no detaching.
    if (collider_ != nullptr && collider_->system_ != nullptr) collider_->system_->Detach(*this);
}

void Rigidbody::OnFieldChanged() {
    if (collider_ != nullptr) collider_->OnFieldChanged();
}

btRigidBody* Rigidbody::Body() const {
    // The upcast gives null for collision objects that are not rigid bodies, such as a trigger's
    // ghost.
    return collider_ != nullptr ? btRigidBody::upcast(collider_->object_.get()) : nullptr;
}

glm::vec3 Rigidbody::Velocity() const {
    const btRigidBody* body = Body();
    return body != nullptr ? ToGlm(body->getLinearVelocity()) : glm::vec3(0);
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (btRigidBody* body = Body()) {
        body->setLinearVelocity(ToBullet(velocity));
        // Setting a velocity does not wake a sleeping Bullet body, so it would stay at rest
        // without this.
        body->activate(true);
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    const btRigidBody* body = Body();
    return body != nullptr ? ToGlm(body->getAngularVelocity()) : glm::vec3(0);
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (btRigidBody* body = Body()) {
        body->setAngularVelocity(ToBullet(velocity));
        body->activate(true);
    }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* body = Body();
    if (body == nullptr || isKinematic) return;
    const btVector3 value = ToBullet(force);
    switch (mode) {
        case ForceMode::Force: body->applyCentralForce(value); break;
        // Bullet divides by the mass again: an acceleration of 3 on a mass of 2 becomes a force of
        // 6.
        case ForceMode::Acceleration: body->applyCentralForce(value * mass); break;
        case ForceMode::Impulse: body->applyCentralImpulse(value); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + value); break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Body();
    return body != nullptr && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Body()) body->activate(true);
}

}  // namespace engine

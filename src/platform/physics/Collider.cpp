/*
 * Ties a component's life cycle to the physics system: enabling registers the collider, disabling
 * unregisters it, and changes in between only mark it for the next sync. It also derives the kind
 * and world pose from which its Bullet object is built.
 */
#include "platform/physics/Collider.h"

#include <atomic>

#include <btBulletCollisionCommon.h>

#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextSerial{1};
}  // namespace

Collider::Collider() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

Collider::~Collider() = default;

void Collider::OnEnable() { PhysicsSystem::Of(GetWorld()).Add(*this); }

void Collider::OnDisable() {
    if (system_ != nullptr) system_->Remove(*this);
}

Collider::Kind Collider::WantedKind() const {
    // Tested first, so a trigger stays a trigger even with a body attached.
    if (isTrigger) return Kind::Trigger;
    if (body_ != nullptr) return body_->isKinematic ? Kind::Kinematic : Kind::Dynamic;
    return IsKinematicWithoutBody() ? Kind::Kinematic : Kind::Static;
}

void Collider::OnFieldChanged() {
    if (system_ != nullptr) system_->MarkChanged(*this);
}

Collider::ShapePose Collider::WorldShapePose() const {
    const Transform& transform = GetTransform();
    return {transform.TransformPoint(center), transform.Rotation()};
}

}  // namespace engine

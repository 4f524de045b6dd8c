/*
 * Mirrors a world's colliders as Bullet collision objects and keeps the two sides in step. Changes
 * go to a pending list; SyncTransforms drains it and moves, updates or rebuilds Bullet objects by
 * comparing each collider with the synced values stored at the last look. A physics step runs
 * sync, simulation, write-back of awake dynamic bodies, a second sync if any were written, and
 * trigger detection, in that order; events go out afterwards. The stored kind_ tells which lists
 * an object is in, so a change of kind destroys and recreates the object.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// Bullet treats a mass of zero as a static body, so the mass of a dynamic one is clamped to at
// least this.
constexpr float kMinimumMass = 1e-7f;
// A load: at least this many colliders, and at least an eighth of the world, added since the last rebuild.
constexpr size_t kBulkAddMinimum = 256;
constexpr size_t kBulkAddShare = 8;

bool ValidLayer(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

PhysicsSystem::PhysicsSystem() : bullet_(std::make_unique<BulletWorld>()) {
    collisionMasks_.fill(Layers::kEverything);
}

PhysicsSystem::~PhysicsSystem() {
    // Objects are destroyed before systems, so this only matters when the system goes first.
    for (Collider* collider : colliders_) {
        DestroyObject(*collider);
        collider->transform_->RemoveWatcher(*collider);
        collider->changedSlot_ = SIZE_MAX;
        // With system_ null, a later OnDisable or field assignment returns early instead of
        // reaching the destroyed system.
        collider->system_ = nullptr;
    }
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* system = world.GetSystem<PhysicsSystem>()) return *system;
    return world.AddSystem<PhysicsSystem>();
}

glm::vec3 PhysicsSystem::Gravity() const { return ToGlm(bullet_->world.getGravity()); }

void PhysicsSystem::SetGravity(glm::vec3 gravity) { bullet_->world.setGravity(ToBullet(gravity)); }

void PhysicsSystem::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
        Log::Error("layer collision between {} and {}: layers are 0 to 31", layerA, layerB);
        return;
    }
    const LayerMask before = collisionMasks_[layerA];
    const auto set = [ignore](LayerMask& mask, int layer) {
        mask = ignore ? mask & ~Layers::MaskOf(layer) : mask | Layers::MaskOf(layer);
    };
    set(collisionMasks_[layerA], layerB);
    set(collisionMasks_[layerB], layerA);
    // Both rows are written together, so comparing one is enough. Ignoring layers 3 and 5 twice in
    // a row refreshes the filters only the first time.
    if (collisionMasks_[layerA] != before) RefreshFilters();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
    return (collisionMasks_[layerA] & Layers::MaskOf(layerB)) == 0;
}

LayerMask PhysicsSystem::CollisionMask(int layer) const { return ValidLayer(layer) ? collisionMasks_[layer] : 0; }

void PhysicsSystem::OnPhysicsStep(World&, float fixedDeltaTime) {
    SyncTransforms();
    // With zero substeps allowed, Bullet advances once by exactly fixedDeltaTime instead of
    // dividing the time into internal steps of its own.
    bullet_->world.stepSimulation(fixedDeltaTime, 0);
    // Children of bodies that moved carry colliders too; put them where the bodies went before the trigger test.
    if (WriteBackBodies()) SyncTransforms();
    triggers_.Update(*bullet_);
    OptimizeAfterBulkAdd();
}

// Bullet moves proxies that stopped moving into its fixed tree one by one over its next collide calls, and refines
// that tree only a little per step; rebuilding it once they are all in makes every later query cheaper.
void PhysicsSystem::OptimizeAfterBulkAdd() {
    if (stepsUntilOptimize_ == 0) {
        // In a world of 4000 colliders this takes 500 additions (500 * 8 = 4000); in one of 1000
        // the floor of 256 decides. Rebuilt objects count as well, because CreateObject does the
        // counting.
        if (addedSinceOptimize_ >= kBulkAddMinimum && addedSinceOptimize_ * kBulkAddShare >= colliders_.size()) {
            stepsUntilOptimize_ = btDbvtBroadphase::STAGECOUNT;
        }
        return;
    }
    // Additions made during the countdown do not restart it, and the reset below clears them too.
    if (--stepsUntilOptimize_ > 0) return;
    bullet_->OptimizeBroadphase();
    addedSinceOptimize_ = 0;
}

void PhysicsSystem::OnAfterPhysicsStep(World&) { triggers_.Dispatch(); }

void PhysicsSystem::OnShutdown(World&) { triggers_.SetSilent(true); }

void PhysicsSystem::SyncTransforms() {
    if (changed_.empty()) return;
    // After the swap, anything marked while syncing lands in changed_ for the next call and does
    // not alter the list being walked.
    syncing_.swap(changed_);
    std::erase(syncing_, nullptr);
    // In the order of the list of every collider, as a look at all of them would take them: Bullet's lists, and so
    // the simulation, come out the same.
    std::sort(syncing_.begin(), syncing_.end(),
              [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
    // These indices referred to changed_, which no longer holds the colliders. Clearing them all
    // before the first Sync lets a collider be marked afresh during that loop.
    for (Collider* collider : syncing_) collider->changedSlot_ = SIZE_MAX;
    for (Collider* collider : syncing_) Sync(*collider);
    syncing_.clear();
}

void PhysicsSystem::MarkChanged(Collider& collider) {
    // A collider has at most one entry, so many assignments between steps cost one look. The
    // stored index lets Remove blank that entry without a search.
    if (collider.changedSlot_ != SIZE_MAX) return;
    collider.changedSlot_ = changed_.size();
    changed_.push_back(&collider);
}

// --- Registration -------------------------------------------------------------------------------------------------

void PhysicsSystem::Add(Collider& collider) {
    collider.system_ = this;
    collider.transform_ = &collider.GetTransform();
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
    collider.transform_->AddWatcher(collider);
    Rigidbody* body = collider.GetComponent<Rigidbody>();
    // A body drives one collider, so the first eligible one takes it. The link must exist before
    // CreateObject, whose WantedKind call reads body_. Attach makes the same link from the body's
    // side.
    if (!collider.isTrigger && !collider.IsKinematicWithoutBody() && body != nullptr && body->IsActiveAndEnabled() &&
        body->collider_ == nullptr) {
        body->collider_ = &collider;
        collider.body_ = body;
    }
    CreateObject(collider);
}

void PhysicsSystem::Remove(Collider& collider) {
    triggers_.Forget(collider);
    collider.transform_->RemoveWatcher(collider);
    if (collider.changedSlot_ != SIZE_MAX) {
        changed_[collider.changedSlot_] = nullptr;
        collider.changedSlot_ = SIZE_MAX;
    }
    // The Bullet object holds a raw pointer to the shape, so the object has to go first.
    DestroyObject(collider);
    collider.shape_.reset();
    if (collider.body_ != nullptr) {
        collider.body_->collider_ = nullptr;
        collider.body_ = nullptr;
    }
    // Removing slot 1 of four moves the collider from slot 3 into it. When the collider is itself
    // the last one, these lines write its own slot back, which is why slot_ is reset only
    // afterwards.
    Collider* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.slot_ = SIZE_MAX;
    collider.system_ = nullptr;
}

// Links the body to the first eligible collider on its object and recreates that collider's Bullet
// object, since its kind may now differ. With no eligible collider, nothing changes.
void PhysicsSystem::Attach(Rigidbody& body) {
    std::vector<Collider*> colliders;
    body.GetSceneObject().GetComponents(colliders);
    for (Collider* collider : colliders) {
        if (collider->system_ != this || collider->isTrigger || collider->IsKinematicWithoutBody() ||
            collider->body_ != nullptr) {
            continue;
        }
        collider->body_ = &body;
        body.collider_ = collider;
        Rebuild(*collider);
        return;
    }
}

void PhysicsSystem::Detach(Rigidbody& body) {
    // The body must have a collider here. Both links are cut before the rebuild so that WantedKind
    // no longer sees the body.
    Collider& collider = *body.collider_;
    collider.body_ = nullptr;
    body.collider_ = nullptr;
    Rebuild(collider);
}

// --- Bullet objects -----------------------------------------------------------------------------------------------

btTransform PhysicsSystem::PoseOf(const Collider& collider) {
    const Collider::ShapePose pose = collider.WorldShapePose();
    return ToBullet(pose.rotation, pose.position);
}

void PhysicsSystem::CreateObject(Collider& collider) {
    const Transform& transform = collider.GetTransform();
    collider.syncedPose_ = transform.PoseVersion();
    collider.syncedMatrix_ = transform.LocalToWorldMatrix();
    collider.syncedScale_ = transform.LossyScale();
    collider.syncedCenter_ = collider.center;
    collider.syncedLayer_ = collider.GetSceneObject().Layer();
    collider.kind_ = collider.WantedKind();
    // A rebuild for a new layer or kind alone keeps the shape; it is replaced only when the fields
    // or scale no longer match. No Bullet object refers to the old shape at this point, because
    // Rebuild destroys the object first.
    if (!collider.shape_ || !collider.ShapeMatches(collider.syncedScale_)) {
        collider.shape_ = collider.BuildShape(collider.syncedScale_);
    }
    btCollisionShape* shape = collider.shape_.get();
    const btTransform pose = PoseOf(collider);

    if (collider.kind_ == Collider::Kind::Trigger) {
        auto ghost = std::make_unique<btGhostObject>();
        ghost->setCollisionShape(shape);
        ghost->setWorldTransform(pose);
        ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Never simulated; the system updates its bounds when it moves.
        ghost->forceActivationState(DISABLE_SIMULATION);
        collider.object_ = std::move(ghost);
        triggers_.AddTrigger(collider);
    } else {
        const bool dynamic = collider.kind_ == Collider::Kind::Dynamic;
        const float mass = dynamic ? std::max(collider.body_->mass.Get(), kMinimumMass) : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (dynamic) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        if (collider.kind_ == Collider::Kind::Kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // The transform moves this body, so Bullet must not put it to sleep between moves.
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        collider.object_ = std::move(body);
        if (collider.kind_ == Collider::Kind::Dynamic) dynamics_.Add(collider);
    }
    collider.object_->setUserPointer(&collider);
    AddToWorld(collider);
    ++addedSinceOptimize_;
}

void PhysicsSystem::AddToWorld(Collider& collider) {
    const int group = static_cast<int>(Layers::MaskOf(collider.syncedLayer_));
    const int mask = static_cast<int>(collisionMasks_[collider.syncedLayer_]);
    if (auto* body = btRigidBody::upcast(collider.object_.get())) {
        bullet_->world.addRigidBody(body, group, mask);
    } else {
        bullet_->world.addCollisionObject(collider.object_.get(), group, mask);
    }
    if (collider.kind_ == Collider::Kind::Dynamic) {
        // Makes ApplyBodySettings compare with a blank state, not with what an earlier Bullet body
        // was given.
        collider.body_->applied_ = {};
        ApplyBodySettings(collider);
    }
}

void PhysicsSystem::DestroyObject(Collider& collider) {
    if (!collider.object_) return;
    // kind_ is what the object was created as, which may differ from WantedKind by now, so it is
    // taken out of the list it was really put in.
    if (collider.kind_ == Collider::Kind::Trigger) triggers_.RemoveTrigger(collider);
    if (collider.kind_ == Collider::Kind::Dynamic) dynamics_.Remove(collider);
    bullet_->world.removeCollisionObject(collider.object_.get());
    collider.object_.reset();
}

void PhysicsSystem::Rebuild(Collider& collider) {
    DestroyObject(collider);
    CreateObject(collider);
}

void PhysicsSystem::RefreshFilters() {
    for (Collider* collider : colliders_) {
        // Bullet takes the group and mask when an object is added, so a changed matrix reaches
        // existing objects by removing and adding them again.
        bullet_->world.removeCollisionObject(collider->object_.get());
        AddToWorld(*collider);
    }
}

void PhysicsSystem::Sync(Collider& collider) {
    const Transform& transform = *collider.transform_;
    bool moved = false;
    if (const uint64_t pose = transform.PoseVersion(); pose != collider.syncedPose_) {
        collider.syncedPose_ = pose;
        // Set to where it was: nothing to place, and a resting body stays asleep.
        const glm::mat4& matrix = transform.LocalToWorldMatrix();
        moved = matrix != collider.syncedMatrix_;
        if (moved) {
            collider.syncedMatrix_ = matrix;
            collider.syncedScale_ = transform.LossyScale();
        }
    }
    if (collider.center != collider.syncedCenter_) {
        collider.syncedCenter_ = collider.center;
        moved = true;
    }
    // Must follow the scale update above, which ShapeMatches relies on. A rebuild reads pose,
    // center and body settings afresh, so nothing is left to do after it.
    if (collider.GetSceneObject().Layer() != collider.syncedLayer_ || collider.WantedKind() != collider.kind_ ||
        !collider.ShapeMatches(collider.syncedScale_)) {
        Rebuild(collider);
        return;
    }
    if (collider.kind_ == Collider::Kind::Dynamic) ApplyBodySettings(collider);
    if (moved) PlaceObject(collider);
}

void PhysicsSystem::PlaceObject(Collider& collider) {
    const btTransform pose = PoseOf(collider);
    btCollisionObject& object = *collider.object_;
    object.setWorldTransform(pose);
    // Kinematic bodies keep their previous pose as the interpolation pose: Bullet derives their velocity from it.
    if (collider.kind_ == Collider::Kind::Dynamic) {
        auto& body = static_cast<btRigidBody&>(object);
        body.setInterpolationWorldTransform(pose);
        // Wakes a sleeping body so that it reacts to its new surroundings.
        body.activate(true);
    }
    // Refreshes the broadphase bounds at once, so queries made before the next step find the
    // object in its new place.
    bullet_->world.updateSingleAabb(&object);
}

void PhysicsSystem::ApplyBodySettings(Collider& collider) {
    Rigidbody& settings = *collider.body_;
    if (settings.Wanted() == settings.applied_) return;
    auto& body = static_cast<btRigidBody&>(*collider.object_);
    const float mass = std::max(settings.mass.Get(), kMinimumMass);
    btVector3 inertia(0, 0, 0);
    collider.shape_->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(settings.drag, settings.angularDrag);
    if (settings.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bullet_->world.getGravity());
    } else {
        // The flag keeps Bullet from giving the body world gravity again when that gravity changes
        // or the body is re-added.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    settings.applied_ = settings.Wanted();
}

bool PhysicsSystem::WriteBackBodies() {
    bool moved = false;
    dynamics_.ForEach([&moved](Collider& collider) {
        const auto& body = static_cast<const btRigidBody&>(*collider.object_);
        if (!body.isActive()) return;
        const btTransform& pose = body.getWorldTransform();
        const glm::quat rotation = ToGlm(pose.getRotation());
        // Undoes the center offset that the shape pose includes. With center (0, 1, 0), scale 2
        // and no rotation, a body at (0, 5, 0) gives an offset of (0, 2, 0) and puts the object at
        // (0, 3, 0).
        const glm::vec3 offset = rotation * (collider.syncedCenter_ * collider.syncedScale_);
        const glm::vec3 position = ToGlm(pose.getOrigin()) - offset;
        Transform& transform = collider.GetTransform();
        transform.SetPositionAndRotation(position, rotation);
        collider.syncedMatrix_ = transform.LocalToWorldMatrix();
        // Recorded after the transform is written, so the next Sync does not take the body's own
        // motion for an outside move and place and wake it again.
        collider.syncedPose_ = transform.PoseVersion();
        moved = true;
    });
    return moved;
}

}  // namespace engine

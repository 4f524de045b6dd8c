/*
 * Moves an upright capsule by sweeping it through the Bullet world and writing the result back to
 * the transform. Move runs up, across and down passes through RunPasses, and runs them again
 * without the step when the first try climbed onto something it may not stand on. SweepFrom does
 * the sweeping for every pass, advancing the position and recording hits in hits_, which
 * NotifyHits hands to the object's receivers at the end. The passes work on the capsule's centre,
 * not on the object's own position, and read built_, the dimensions of the last built shape.
 */
#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/ClosestPoints.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
namespace {

constexpr int kMaxSlides = 4;
// Shorter moves count as none, which also keeps zero vectors away from the divisions and
// normalisations below.
constexpr float kShortestMove = 1e-5f;
// Grazing hits would back off without end to keep the skin along the normal.
constexpr float kShallowestApproach = 0.1f;
// How far beside and above a contact the face under it is probed.
constexpr float kProbeInset = 0.01f;
constexpr float kProbeHeight = 0.05f;
constexpr glm::vec3 kUp{0, 1, 0};

/// The nearest surface in the way: solid, in a layer the controller meets, not its own object, and facing the
/// motion (surfaces it slides along or leaves do not stop it).
struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    // The two ends must differ, since their difference is normalised; SweepFrom ensures it by
    // returning early on tiny moves.
    SweepCallback(const Collider& self, LayerMask mask, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), self(self), mask(mask), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse() || (static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask) == 0) {
            return false;
        }
        const auto* other = static_cast<const Collider*>(object->getUserPointer());
        return &other->GetSceneObject() != &self.GetSceneObject();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Skipping the base class leaves the closest fraction as it was, so a surface farther
        // along can still become the hit.
        if (normal.dot(direction) >= 0) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Collider& self;
    LayerMask mask;
    btVector3 direction;
};

}  // namespace

CollisionFlags CharacterController::Move(glm::vec3 motion) {
    if (System() == nullptr) {
        Log::Warning("Move on the character controller of '{}', which is not active", GetSceneObject().Name());
        return CollisionFlags::None;
    }
    const glm::vec3 start = WorldShapePose().position;
    // The step is used only with horizontal motion, so a purely vertical move is never lifted
    // first.
    const bool sideways = glm::length(glm::vec2(motion.x, motion.z)) > kShortestMove;
    hitCount_ = 0;
    Passes passes = RunPasses(start, motion, sideways ? std::max(stepOffset, 0.0f) : 0.0f);
    if (passes.cancelStep) {
        // Stepping up must not become a way up higher ledges or slopes too steep to walk.
        hitCount_ = 0;
        // The second try starts again from the same point, and the hits of the abandoned one are
        // dropped so receivers do not hear of them.
        passes = RunPasses(start, motion, 0);
    }

    Transform& transform = GetTransform();
    // Only the difference is applied, because start is the capsule's centre and may lie away from
    // the object's position by the scaled `center`.
    transform.SetPosition(transform.Position() + (passes.position - start));
    System()->Sync(*this);
    const float delta = GetTime().DeltaTime();
    // Uses the distance really covered, not the one asked for, so walking into a wall gives no
    // speed. A frame of zero length gives zero instead of a division by zero.
    velocity_ = delta > 0 ? (passes.position - start) / delta : glm::vec3(0);
    collisionFlags_ = passes.flags;
    // Comes after the flags and velocity are stored, so a receiver that asks for them gets this
    // move's values.
    NotifyHits();
    return passes.flags;
}

// Up by the rise and the step height, across, then down by the fall and whatever of the step was climbed: ledges
// up to the step height and slopes that rise less than it per move are walked up this way.
CharacterController::Passes CharacterController::RunPasses(glm::vec3 position, glm::vec3 motion, float step) {
    Passes passes;
    const float startHeight = position.y;
    const float rise = std::max(motion.y, 0.0f);
    // A ceiling met only by the extra step height is not reported as Above, since the caller did
    // not ask to go up.
    if (SweepFrom(position, kUp * (rise + step)).hit && rise > 0) passes.flags |= CollisionFlags::Above;
    // The part of the step that was really gained: with a step of 0.3 under a ceiling that leaves
    // 0.1, it is 0.1. Going down by the full step instead would sink the capsule below where it
    // began.
    const float climbed = std::max(position.y - startHeight - rise, 0.0f);
    passes.flags |= Slide(position, {motion.x, 0, motion.z});
    const Sweep down = SweepFrom(position, -kUp * (std::max(-motion.y, 0.0f) + climbed));
    if (down.hit) {
        const bool walkable = StandsOn(down, position);
        passes.flags |= walkable ? CollisionFlags::Below : CollisionFlags::Sides;
        // The height of the capsule's lowest point before the move: a centre at 1 with segment 1
        // and radius 0.5 gives 0. With a step of 0.3, landing on a contact at 0.35 then cancels
        // the step, even though the round bottom could slip over that edge.
        const float bottom = startHeight - 0.5f * built_.segment - built_.radius;
        passes.cancelStep = climbed > 0 && (!walkable || down.point.y - bottom > step);
    }
    passes.position = position;
    return passes;
}

CharacterController::Sweep CharacterController::SweepFrom(glm::vec3& position, glm::vec3 motion) {
    const float length = glm::length(motion);
    if (length < kShortestMove) return {};
    const glm::vec3 direction = motion / length;
    const float skin = std::max(skinWidth, 0.0f);
    // Looks a skin width past the end of the move, so a surface just beyond it already shortens
    // the travel.
    const float reach = length + skin;
    const btVector3 from = ToBullet(position);
    const btVector3 to = ToBullet(position + direction * reach);
    PhysicsSystem& physics = *System();
    SweepCallback callback(*this, physics.CollisionMask(GetSceneObject().Layer()), from, to);
    physics.bullet_->world.convexSweepTest(static_cast<const btConvexShape*>(Shape()),
                                           btTransform(btQuaternion::getIdentity(), from),
                                           btTransform(btQuaternion::getIdentity(), to), callback);
    if (!callback.hasHit()) {
        position += motion;
        return {};
    }
    const glm::vec3 normal = glm::normalize(ToGlm(callback.m_hitNormalWorld));
    // Keep the skin along the surface's normal, not along the motion.
    const float approach = std::max(-glm::dot(direction, normal), kShallowestApproach);
    // Head on, a wall 0.5 away with a skin of 0.02 allows 0.48. At an approach of 0.5 the back-off
    // doubles to 0.04, and the floor of 0.1 caps it at ten skins. The lower clamp means a capsule
    // already inside the skin stays put rather than being pushed back.
    const float travel = std::clamp(callback.m_closestHitFraction * reach - skin / approach, 0.0f, length);
    position += direction * travel;
    const glm::vec3 point = ToGlm(callback.m_hitPointWorld);
    // Hits past the limit still stop the motion but are not reported. One collider can fill
    // several entries when more than one sweep meets it.
    if (hitCount_ < kMaxRecordedHits) {
        hits_[hitCount_++] = {Ref<Collider>(static_cast<Collider*>(callback.m_hitCollisionObject->getUserPointer())),
                              point, normal, direction, length};
    }
    return {true, travel, normal, point, callback.m_hitCollisionObject};
}

// A round bottom resting on an edge touches it at a tilt, so the face under the contact decides, not the contact.
bool CharacterController::StandsOn(const Sweep& ground, glm::vec3 capsuleCenter) const {
    if (Walkable(ground.normal)) return true;
    // Points from the capsule's axis towards the contact, so the probe lands slightly inside the
    // ledge's top rather than on its edge. A contact straight below has almost no such direction
    // and is probed where it is.
    glm::vec3 outward(ground.point.x - capsuleCenter.x, 0, ground.point.z - capsuleCenter.z);
    if (glm::length(outward) > kShortestMove) outward = glm::normalize(outward) * kProbeInset;
    const btVector3 from = ToBullet(ground.point + outward + kUp * kProbeHeight);
    const btVector3 to = ToBullet(ground.point + outward - kUp * kProbeHeight);
    btCollisionWorld::ClosestRayResultCallback probe(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to),
                                    const_cast<btCollisionObject*>(ground.object), ground.object->getCollisionShape(),
                                    ground.object->getWorldTransform(), probe);
    // A probe that finds no face counts as not walkable.
    return probe.hasHit() && Walkable(glm::normalize(ToGlm(probe.m_hitNormalWorld)));
}

CollisionFlags CharacterController::Slide(glm::vec3& position, glm::vec3 motion) {
    CollisionFlags flags = CollisionFlags::None;
    for (int slide = 0; slide < kMaxSlides; ++slide) {
        const float length = glm::length(motion);
        if (length < kShortestMove) break;
        const Sweep sweep = SweepFrom(position, motion);
        if (!sweep.hit) break;
        // Whatever stops a sideways move is a wall here: it turns the motion along itself, never up.
        flags |= CollisionFlags::Sides;
        // Flattening the normal keeps the slide horizontal even on a slope. A surface facing
        // straight up or down leaves no direction to turn along, so the slide ends.
        glm::vec3 across(sweep.normal.x, 0, sweep.normal.z);
        if (glm::length(across) < kShortestMove) break;
        across = glm::normalize(across);
        // Moving (1, 0, 0) and stopped after 0.4 leaves (0.6, 0, 0). Against a wall facing
        // (-0.707, 0, 0.707), removing the part into the wall gives (0.3, 0, 0.3) for the next
        // round.
        const glm::vec3 remaining = motion * (1 - sweep.travel / length);
        motion = remaining - across * glm::dot(remaining, across);
    }
    return flags;
}

bool CharacterController::Walkable(glm::vec3 normal) const {
    // The normal's y is the cosine of the slope, so 45 degrees needs about 0.707. The small
    // tolerance keeps a slope right at the limit from failing by rounding.
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

void CharacterController::NotifyHits() {
    const Ref<CharacterController> self(this);
    for (size_t h = 0; h < hitCount_; ++h) {
        const RecordedHit& recorded = hits_[h];
        for (size_t i = 0;; ++i) {
            Collider* other = recorded.collider.Get();
            if (!self || other == nullptr) break;
            // Read afresh and walked by index, because a receiver may add or remove components
            // while it is being told.
            const auto& components = GetSceneObject().Components();
            if (i >= components.size()) break;
            if (auto* receiver = dynamic_cast<ControllerHitReceiver*>(components[i].get())) {
                receiver->OnControllerColliderHit(
                    {this, other, recorded.point, recorded.normal, recorded.moveDirection, recorded.moveLength});
            }
        }
    }
}

glm::vec3 CharacterController::ClosestPoint(glm::vec3 worldPoint) const {
    const glm::mat4& matrix = GetSceneObject().GetTransform().LocalToWorldMatrix();
    // The column lengths are the axis scales whatever the object's rotation, which is left out as
    // the capsule stays upright.
    const Dimensions dimensions = DimensionsAt(
        {glm::length(glm::vec3(matrix[0])), glm::length(glm::vec3(matrix[1])), glm::length(glm::vec3(matrix[2]))});
    const glm::vec3 worldCenter(matrix * glm::vec4(center.Get(), 1));
    return closest::OnCapsule(worldPoint, worldCenter, kUp, 0.5f * dimensions.segment, dimensions.radius);
}

CharacterController::Dimensions CharacterController::DimensionsAt(glm::vec3 scale) const {
    const glm::vec3 magnitude = glm::abs(scale);
    // Height 2 and radius 0.5 at scale 1 give a segment of 1. Widening x to 3 makes the radius
    // 1.5, more than the height can hold, so the segment becomes 0 and the shape a sphere.
    const float worldRadius = std::abs(radius) * std::max(magnitude.x, magnitude.z);
    return {worldRadius, std::max(std::abs(height) * magnitude.y - 2 * worldRadius, 0.0f)};
}

std::unique_ptr<btCollisionShape> CharacterController::BuildShape(glm::vec3 scale) {
    built_ = DimensionsAt(scale);
    return std::make_unique<btCapsuleShape>(built_.radius, built_.segment);
}

bool CharacterController::ShapeMatches(glm::vec3 scale) const { return DimensionsAt(scale) == built_; }

Collider::ShapePose CharacterController::WorldShapePose() const {
    // The centre follows the object's transform, while the identity rotation keeps the capsule
    // upright, matching the unrotated sweeps in SweepFrom.
    return {GetTransform().TransformPoint(center), glm::quat(1, 0, 0, 0)};
}

}  // namespace engine

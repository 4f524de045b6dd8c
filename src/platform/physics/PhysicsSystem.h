#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/object/EngineSystem.h"
#include "platform/object/Layers.h"
#include "platform/physics/ColliderList.h"
#include "platform/physics/TriggerTracker.h"

class btCollisionObject;
class btTransform;

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class World;
struct BulletWorld;

/// Whether a query reports trigger colliders.
enum class QueryTriggers : uint8_t { UseGlobal, Ignore, Collide };

struct RaycastHit {
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

/// The world's physics: colliders, rigid bodies and character controllers, the layer collision matrix, trigger
/// events and queries. Each physics step places the colliders at their transforms, simulates, writes dynamic
/// bodies back to their transforms and records trigger events, which are dispatched right after the step. Only
/// colliders whose transform moved (or one above it), whose object's layer changed or whose settings (their own,
/// their rigid body's) were assigned are looked at; the rest are where they were.
///
/// Queries see colliders where the last physics step (or SyncTransforms) placed them; colliders enabled since
/// are placed when they are enabled.
class PhysicsSystem final : public EngineSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    /// The world's physics system, added on first use.
    static PhysicsSystem& Of(World& world);

    glm::vec3 Gravity() const;
    void SetGravity(glm::vec3 gravity);
    /// What queries with QueryTriggers::UseGlobal do.
    bool queriesHitTriggers = true;

    /// The layer collision matrix (symmetric): ignored pairs of layers neither collide nor trigger.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    /// The layers that interact with `layer`.
    LayerMask CollisionMask(int layer) const;

    /// The nearest hit along the ray; rays that start inside a collider do not hit it.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask layerMask = Layers::kDefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Fills `results` with colliders that overlap the ball, in creation order, and returns how many; colliders
    /// beyond the buffer's size are left out.
    int OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results,
                      LayerMask layerMask = Layers::kEverything, QueryTriggers triggers = QueryTriggers::UseGlobal);
    int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::span<Collider*> results,
                   LayerMask layerMask = Layers::kEverything, QueryTriggers triggers = QueryTriggers::UseGlobal);
    /// Places every collider at its transform now and takes in changed settings, for queries between physics
    /// steps.
    void SyncTransforms();

    void OnPhysicsStep(World& world, float fixedDeltaTime) override;
    void OnAfterPhysicsStep(World& world) override;
    void OnShutdown(World& world) override;

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Attach(Rigidbody& body);
    void Detach(Rigidbody& body);
    /// Has the next SyncTransforms look at `collider` again.
    void MarkChanged(Collider& collider);

    static btTransform PoseOf(const Collider& collider);
    void CreateObject(Collider& collider);
    void AddToWorld(Collider& collider);
    void DestroyObject(Collider& collider);
    void Rebuild(Collider& collider);
    /// Follows changes of the transform, layer, kind, shape fields and body settings since the last look.
    void Sync(Collider& collider);
    void PlaceObject(Collider& collider);
    void ApplyBodySettings(Collider& collider);
    /// True when some dynamic body moved.
    bool WriteBackBodies();
    /// Rebuilds the broadphase trees a little after many colliders came at once (a load), once they have settled.
    void OptimizeAfterBulkAdd();
    void RefreshFilters();
    bool HitsTriggers(QueryTriggers triggers) const;
    int Overlap(btCollisionObject& query, LayerMask layerMask, QueryTriggers triggers, std::span<Collider*> results);

    std::unique_ptr<BulletWorld> bullet_;
    std::array<LayerMask, Layers::kCount> collisionMasks_;
    /// Every registered collider; removal swaps the last one in.
    std::vector<Collider*> colliders_;
    /// Colliders to look at again; removed ones leave null entries.
    std::vector<Collider*> changed_;
    /// The list being looked at, swapped with `changed_` so that both keep their buffers.
    std::vector<Collider*> syncing_;
    /// The colliders under simulation, which the step moves.
    ColliderList dynamics_;
    TriggerTracker triggers_;
    /// Physics objects created since the broadphase was last rebuilt.
    size_t addedSinceOptimize_ = 0;
    /// Steps left before the scheduled rebuild; 0 when none is.
    int stepsUntilOptimize_ = 0;
};

}  // namespace engine

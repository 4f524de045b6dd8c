/*
 * Answers ray casts and sphere or box overlap tests against the Bullet world. Both kinds of query
 * share one filter, applied to each broadphase proxy, so layers and triggers are treated alike. A
 * ray goes straight to Bullet's closest-hit test. An overlap shape sits on a temporary collision
 * object that these queries do not add to the world: its bounding box picks candidates, and an
 * exact test confirms each one. Overlap results go into the caller's span, whose size caps how
 * many are reported.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Bullet loses precision on very long rays; nothing in a level is this far away.
constexpr float kLongestRay = 1e5f;

struct QueryFilter {
    LayerMask layerMask;
    bool triggers;

    // The proxy's filter group is matched against the mask bit by bit, so one shared bit is enough
    // and a mask of 0 accepts nothing. An object without contact response counts as a trigger.
    bool Accepts(const btBroadphaseProxy& proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
        return (static_cast<LayerMask>(proxy.m_collisionFilterGroup) & layerMask) != 0 &&
               (triggers || object->hasContactResponse());
    }
};

struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
        : ClosestRayResultCallback(from, to), filter(filter) {}
    // Replaces Bullet's own group and mask test, so what the object is set to collide with does
    // not affect the ray.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(*proxy); }

    QueryFilter filter;
};

struct OverlapCallback final : btBroadphaseAabbCallback {
    OverlapCallback(BulletWorld& bullet, btCollisionObject& query, QueryFilter filter, std::span<Collider*> results)
        : bullet(bullet), query(query), filter(filter), results(results) {}

    bool process(const btBroadphaseProxy* proxy) override {
        // Once the span is full the exact test is skipped, so which colliders made it in depends
        // on the order the broadphase visits them, not on distance.
        if (count == results.size() || !filter.Accepts(*proxy)) return true;
        auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (bullet.Overlapping(query, object)) results[count++] = static_cast<Collider*>(object.getUserPointer());
        return true;
    }

    BulletWorld& bullet;
    btCollisionObject& query;
    QueryFilter filter;
    std::span<Collider*> results;
    size_t count = 0;
};

}  // namespace

bool PhysicsSystem::HitsTriggers(QueryTriggers triggers) const {
    return triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
}

std::optional<RaycastHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask layerMask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which a plain `length <= 0` would let through.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(origin);
    // Dividing by the length allows a direction of any size: for (0, 0, 2) and a reach of 10 the
    // factor is 5, and the ray ends 10 units away.
    const btVector3 to = ToBullet(origin + direction * (reach / length));
    RayCallback callback(from, to, {layerMask, HitsTriggers(triggers)});
    bullet_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    // The hit fraction runs from 0 to 1 along the ray, so 0.25 with a reach of 40 is a distance of
    // 10.
    return RaycastHit{ToGlm(callback.m_hitPointWorld), glm::normalize(ToGlm(callback.m_hitNormalWorld)),
                      callback.m_closestHitFraction * reach,
                      static_cast<Collider*>(callback.m_collisionObject->getUserPointer())};
}

int PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, std::span<Collider*> results, LayerMask layerMask,
                                 QueryTriggers triggers) {
    if (!(radius >= 0)) return 0;
    // The collision object keeps only a pointer to its shape, so the shape must live until Overlap
    // returns.
    btSphereShape sphere(radius);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    return Overlap(query, layerMask, triggers, results);
}

int PhysicsSystem::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation,
                              std::span<Collider*> results, LayerMask layerMask, QueryTriggers triggers) {
    if (!(glm::all(glm::greaterThanEqual(halfExtents, glm::vec3(0))))) return 0;
    btBoxShape box(ToBullet(halfExtents));
    box.setMargin(0);  // exact corners
    btCollisionObject query;
    query.setCollisionShape(&box);
    query.setWorldTransform(ToBullet(glm::normalize(rotation), center));
    return Overlap(query, layerMask, triggers, results);
}

int PhysicsSystem::Overlap(btCollisionObject& query, LayerMask layerMask, QueryTriggers triggers,
                           std::span<Collider*> results) {
    btVector3 min;
    btVector3 max;
    query.getCollisionShape()->getAabb(query.getWorldTransform(), min, max);
    OverlapCallback callback(*bullet_, query, {layerMask, HitsTriggers(triggers)}, results);
    bullet_->broadphase.aabbTest(min, max, callback);
    const auto found = results.first(callback.count);
    // Sorting by serial makes the order of the results independent of the broadphase's; only the
    // filled part of the span is touched.
    std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->Serial() < b->Serial(); });
    return static_cast<int>(callback.count);
}

}  // namespace engine

#include "platform/physics/BulletWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {
namespace {

// Triggers are confirmed by their own contact test after the step and pairs of two unmoved kinds never respond, so
// neither needs the step's contact manifolds.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

BulletWorld::BulletWorld() {
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    dispatcher.setNearCallback(NearCallback);
    // The physics system updates the bounds of what it moves; the rest of the world only moves when simulated.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
}

// Bullet's convex shapes are a core grown by a margin (a sphere's core is its centre), so two of them overlap when
// their cores are closer than both margins. GJK answers that without the penetration depth a contact test computes.
// Shapes that only touch do not overlap: a gate standing on the road is not inside it.
bool BulletWorld::Overlapping(btCollisionObject& a, btCollisionObject& b) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    if (shapeA->isConvex() && shapeB->isConvex()) {
        btGjkEpaSolver2::sResults results;
        const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
        if (btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(shapeA), a.getWorldTransform(),
                                      static_cast<const btConvexShape*>(shapeB), b.getWorldTransform(), guess,
                                      results)) {
            return results.distance < shapeA->getMargin() + shapeB->getMargin();
        }
        if (results.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    }
    return ContactTest(a, b);
}

bool BulletWorld::ContactTest(btCollisionObject& a, btCollisionObject& b) {
    struct Penetration final : btCollisionWorld::ContactResultCallback {
        bool overlapping = false;
        btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Contact tests also report near misses within the contact threshold.
            overlapping = overlapping || point.getDistance() < 0;
            return 0;
        }
    } penetration;
    world.contactPairTest(&a, &b, penetration);
    return penetration.overlapping;
}

void BulletWorld::OptimizeBroadphase() {
    broadphase.optimize();
    // The fixed tree is whole again: no need to go on refining it a little at every step.
    broadphase.m_fixedleft = 0;
}

}  // namespace engine

#pragma once

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

/// The Bullet objects behind one world's physics. The ghost-pair callback outlives the dynamics world, which
/// reports removed pairs to it while it is torn down.
struct BulletWorld {
    BulletWorld();

    /// Whether the two objects' shapes overlap (not only their bounding boxes); touching is not overlapping.
    bool Overlapping(btCollisionObject& a, btCollisionObject& b);
    /// Bullet's contact test, for pairs that GJK alone cannot settle.
    bool ContactTest(btCollisionObject& a, btCollisionObject& b);
    /// Rebuilds both broadphase trees from scratch.
    void OptimizeBroadphase();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btGhostPairCallback ghostPairs;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace engine

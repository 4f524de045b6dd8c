/*
 * Builds a Bullet convex hull from a point list and answers nearest-point queries against it.
 * BuildShape records the points and scale it used, and ShapeMatches compares the current values
 * with that record, so both the physics system and ClosestPoint can tell when the registered hull
 * is stale. MakeHull serves both paths and changes no members.
 */
#include "platform/physics/ConvexMeshCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/BulletMath.h"

namespace engine {
namespace {
// Bullet grows hulls by their margin; a small one keeps the hull close to the points.
constexpr float kHullMargin = 0.005f;
}  // namespace

glm::vec3 ConvexMeshCollider::ClosestPoint(glm::vec3 worldPoint) const {
    if (points->empty()) return GetTransform().TransformPoint(center);
    // The registered shape when it matches the transform as it is now; a temporary one otherwise.
    const glm::vec3 scale = GetTransform().LossyScale();
    std::unique_ptr<btCollisionShape> temporary;
    const btCollisionShape* hull = Shape();
    if (hull == nullptr || !ShapeMatches(scale)) {
        temporary = MakeHull(scale);
        hull = temporary.get();
    }
    const ShapePose pose = WorldShapePose();
    const btSphereShape probe(0);
    const btTransform probeAt(btQuaternion::getIdentity(), ToBullet(worldPoint));
    btGjkEpaSolver2::sResults results;
    if (!btGjkEpaSolver2::Distance(static_cast<const btConvexShape*>(hull), ToBullet(pose.rotation, pose.position),
                                   &probe, probeAt, btVector3(1, 0, 0), results)) {
        return worldPoint;  // inside
    }
    // The witnesses follow the argument order of Distance: index 0 lies on the hull, index 1 on
    // the zero-radius probe.
    return ToGlm(results.witnesses[0]);
}

std::unique_ptr<btCollisionShape> ConvexMeshCollider::MakeHull(glm::vec3 scale) const {
    const std::vector<glm::vec3>& corners = points;
    auto hull = corners.empty()
                    ? std::make_unique<btConvexHullShape>()
                    : std::make_unique<btConvexHullShape>(&corners[0].x, static_cast<int>(corners.size()),
                                                          static_cast<int>(sizeof(glm::vec3)));
    // One point at the origin gives an empty collider a hull with a vertex to work with.
    if (corners.empty()) hull->addPoint(btVector3(0, 0, 0));
    hull->setLocalScaling(ToBullet(glm::abs(scale)));
    hull->setMargin(kHullMargin);
    return hull;
}

std::unique_ptr<btCollisionShape> ConvexMeshCollider::BuildShape(glm::vec3 scale) {
    if (points->empty()) Log::Warning("convex mesh collider on '{}' has no points", GetSceneObject().Name());
    // An empty list is recorded too, so ShapeMatches holds afterwards and the warning is not
    // repeated at every sync.
    builtPoints_ = points;
    builtScale_ = glm::abs(scale);
    return MakeHull(scale);
}

bool ConvexMeshCollider::ShapeMatches(glm::vec3 scale) const {
    return glm::abs(scale) == builtScale_ && points == builtPoints_;
}

}  // namespace engine

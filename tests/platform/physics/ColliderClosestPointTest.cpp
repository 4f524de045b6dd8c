/*
 * Checks ClosestPoint on each collider shape against points worked out by hand. Each case names a
 * shape, a query point, the expected answer and an optional pose, scale and centre. The fixture
 * builds the collider from it, one step registers the shape with the physics world, and the query
 * follows. The cases cover points inside and outside, and how turning, scaling and moving the
 * centre change the volume.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConvexMeshCollider.h"

namespace engine::testing {
namespace {

enum class Shape { Box, Sphere, CapsuleY, CapsuleX, CapsuleZ, ConvexCube };

struct ClosestCase {
    const char* name;
    Shape shape;
    glm::vec3 point;
    glm::vec3 expected;
    // The fields from here on may be left out of a case. An empty {} written in their place gives
    // zeros and not the default, so a case that sets a centre must write its scale out even when
    // it is 1, as SphereCenterTurns does.
    glm::vec3 position{0};
    glm::vec3 eulerDegrees{0};
    glm::vec3 scale{1};
    glm::vec3 center{0};
};

class ColliderClosestPointTest : public PhysicsFixture, public ::testing::WithParamInterface<ClosestCase> {
protected:
    // Box 2×4×6, sphere of radius 1, capsule of radius 0.5 and height 3, convex hull of the corners of a 2-cube.
    Collider& Make(const ClosestCase& c) {
        Collider& collider = MakeShape(c.shape);
        // The centre lies in the collider's local space, so scale and rotation act on it too: in
        // BoxCenterScaled a centre at y = 1 and a half height of 2, both doubled, put the top at 2
        // + 4 = 6.
        collider.center = c.center;
        Transform& transform = collider.GetTransform();
        transform.SetPosition(c.position);
        transform.SetEulerAngles(c.eulerDegrees);
        transform.SetLocalScale(c.scale);
        return collider;
    }

private:
    Collider& MakeShape(Shape shape) {
        const auto capsule = [this](CapsuleCollider::Axis axis) -> Collider& {
            return Add<CapsuleCollider>("capsule", {}, [axis](CapsuleCollider& c) {
                // The height includes the round caps: 3 with a radius of 0.5 leaves a core line
                // from -1 to 1. In CapsuleCapEdge the point (3, 5) is off the core's end (0, 1) by
                // (3, 4), and 0.5 along that direction gives (0.3, 1.4).
                c.radius = 0.5f;
                c.height = 3;
                c.direction = axis;
            });
        };
        switch (shape) {
            case Shape::Box: return AddBox("box", {}, {2, 4, 6});
            // A sphere stays round under uneven scale and takes the largest factor, so a scale of
            // (1, 3, 1) gives a radius of 3 along z as well.
            case Shape::Sphere: return AddSphere("sphere", {}, 1);
            case Shape::CapsuleY: return capsule(CapsuleCollider::Axis::Y);
            case Shape::CapsuleX: return capsule(CapsuleCollider::Axis::X);
            case Shape::CapsuleZ: return capsule(CapsuleCollider::Axis::Z);
            // Leaves the switch for the hull below, so each path through the function returns a
            // collider. A new shape without a case of its own would become a hull too.
            case Shape::ConvexCube: break;
        }
        return Add<ConvexMeshCollider>("hull", {}, [](ConvexMeshCollider& hull) {
            for (int corner = 0; corner < 8; ++corner) {
                // Each bit of the number picks the sign on one axis: corner 5, binary 101, is (1,
                // -1, 1).
                hull.points.emplace_back(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            }
        });
    }
};

TEST_P(ColliderClosestPointTest, IsTheNearestPointOfTheVolumeOrThePointItselfInside) {
    const ClosestCase& c = GetParam();
    Collider& collider = Make(c);
    StepFrames(1);  // the hull's shape is the registered one from here on
    const glm::vec3 closest = collider.ClosestPoint(c.point);
    // The hull's answer is held to a looser tolerance than those of the other shapes.
    const float tolerance = c.shape == Shape::ConvexCube ? 2e-3f : 1e-5f;
    EXPECT_NEAR(closest.x, c.expected.x, tolerance);
    EXPECT_NEAR(closest.y, c.expected.y, tolerance);
    EXPECT_NEAR(closest.z, c.expected.z, tolerance);
    // A point inside must come back unchanged to the last bit, not merely close; the hull is left
    // out of this.
    if (c.point == c.expected && c.shape != Shape::ConvexCube) {
        EXPECT_EQ(closest, c.point);
    }
}

// BoxTurnedAboutZ in numbers: seen from the box turned by 45 degrees, the point (10, 0) is (7.07,
// -7.07). Held to the half sizes 1 and 2 it becomes (1, -2), and turned back (2.12, -0.71). A
// capsule scales its radius with the axes across it and its height with the axis along it: a scale
// of 2 on x makes the radius of a capsule along z 1, while a scale of 2 on z makes its half height
// 3.
INSTANTIATE_TEST_SUITE_P(
    ColliderShapes, ColliderClosestPointTest,
    ::testing::Values(
        ClosestCase{"BoxInside", Shape::Box, {0.5f, -1, 2}, {0.5f, -1, 2}},
        ClosestCase{"BoxFace", Shape::Box, {5, 0, 0}, {1, 0, 0}},
        ClosestCase{"BoxEdge", Shape::Box, {5, 5, 0}, {1, 2, 0}},
        ClosestCase{"BoxCorner", Shape::Box, {5, 5, -5}, {1, 2, -3}},
        ClosestCase{"BoxTurnedAboutY", Shape::Box, {10, 0, 0.5f}, {3, 0, 0.5f}, {}, {0, 90, 0}},
        ClosestCase{"BoxTurnedAboutZ", Shape::Box, {10, 0, 0}, {2.1213203f, -0.7071068f, 0}, {}, {0, 0, 45}},
        ClosestCase{"BoxMovedAndScaled", Shape::Box, {20, 0, 0}, {12, 0, 0}, {10, 0, 0}, {}, {2, 1, 1}},
        ClosestCase{"BoxCenterScaled", Shape::Box, {0, 10, 0}, {0, 6, 0}, {}, {}, {1, 2, 1}, {0, 1, 0}},
        ClosestCase{"SphereInside", Shape::Sphere, {0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}},
        ClosestCase{"SphereOutside", Shape::Sphere, {0, 5, 0}, {0, 1, 0}},
        ClosestCase{"SphereGrowsWithTheLargestScale", Shape::Sphere, {0, 0, 10}, {0, 0, 3}, {}, {}, {1, 3, 1}},
        ClosestCase{"SphereCenterTurns", Shape::Sphere, {0, 0, -10}, {0, 0, -2}, {}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}},
        ClosestCase{"CapsuleSide", Shape::CapsuleY, {5, 0, 0}, {0.5f, 0, 0}},
        ClosestCase{"CapsuleTop", Shape::CapsuleY, {0, 10, 0}, {0, 1.5f, 0}},
        ClosestCase{"CapsuleCapEdge", Shape::CapsuleY, {3, 5, 0}, {0.3f, 1.4f, 0}},
        ClosestCase{"CapsuleInside", Shape::CapsuleY, {0, 1.2f, 0.2f}, {0, 1.2f, 0.2f}},
        ClosestCase{"CapsuleAlongX", Shape::CapsuleX, {10, 0, 0}, {1.5f, 0, 0}},
        ClosestCase{"CapsuleTurnedAboutZ", Shape::CapsuleY, {10, 0, 0}, {1.5f, 0, 0}, {}, {0, 0, 90}},
        ClosestCase{"CapsuleRadiusScalesWithTheOtherAxes", Shape::CapsuleZ, {10, 0, 0.2f}, {1, 0, 0.2f}, {}, {},
                    {2, 1, 1}},
        ClosestCase{"CapsuleScaledAlongItsAxis", Shape::CapsuleZ, {0, 0, 10}, {0, 0, 3}, {}, {}, {1, 1, 2}},
        ClosestCase{"HullFace", Shape::ConvexCube, {5, 0.5f, 0}, {1, 0.5f, 0}},
        ClosestCase{"HullCornerScaledAndMoved", Shape::ConvexCube, {8, 5, 5}, {5, 1, 1}, {3, 0, 0}, {}, {2, 1, 1}},
        ClosestCase{"HullTurned", Shape::ConvexCube, {0, 0, 10}, {0, 0, 1.4142135f}, {}, {0, 45, 0}},
        ClosestCase{"HullInside", Shape::ConvexCube, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing

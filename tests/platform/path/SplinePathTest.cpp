/*
 * Tests the geometry of a spline path: positions, length, direction frame, projection and named
 * nodes. Percent means a share of the path's length from 0 to 1, and most checks rest on this:
 * equal steps of it cover equal distances, and control points, nodes and projections are all
 * expressed in it. Evaluate answers in world space, so several tests first move or turn the path's
 * object.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "PathTestSupport.h"
#include "platform/object/Transform.h"

namespace engine::testing {
namespace {

class PathSplineTest : public PathFixture {
protected:
    SplinePath& path = MakePath(bend);
};

TEST_F(PathSplineTest, PassesThroughItsControlPointsInWorldSpace) {
    Transform& transform = path.GetTransform();
    transform.SetPosition({5, 1, 0});
    transform.SetLocalEulerAngles({0, 90, 0});
    EXPECT_EQ(path.PointPercent(0), 0.0);
    EXPECT_EQ(path.PointPercent(bend.size() - 1), 1.0);
    for (size_t i = 0; i < bend.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(path.Evaluate(*path.PointPercent(i)).position, transform.TransformPoint(bend[i]));
    }
    // Percents outside 0 to 1 are held to the ends instead of running on past them.
    ExpectNear(path.Evaluate(-1).position, transform.TransformPoint(bend.front()));
    ExpectNear(path.Evaluate(2).position, transform.TransformPoint(bend.back()));
}

TEST_F(PathSplineTest, EqualStepsOfPercentCoverEqualLengths) {
    constexpr int steps = 200;
    const float step = path.Length() / steps;
    float covered = 0;
    for (int i = 1; i <= steps; ++i) {
        // A chord is slightly shorter than the curve it spans; with 200 steps the difference stays
        // within the 1% allowed here.
        const float chord =
            glm::distance(path.Evaluate((i - 1) / double{steps}).position, path.Evaluate(i / double{steps}).position);
        EXPECT_NEAR(chord, step, step * 0.01f) << "step " << i;
        covered += chord;
    }
    EXPECT_NEAR(covered, path.Length(), path.Length() * 1e-3f);
    EXPECT_NEAR(MakePath({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}).Length(), 10, 1e-4f);
}

TEST_F(PathSplineTest, TheFrameRunsAlongTheWorldPathLevelAcrossIt) {
    path.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // This path has its own object, which is not turned, so its frame can be written down by hand;
    // right is the cross product of up and forward.
    const SplinePath& straight = MakePath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
    const PathSample along = straight.Evaluate(0.4);
    ExpectNear(along.forward, {1, 0, 0});
    ExpectNear(along.up, {0, 1, 0});
    ExpectNear(along.right, {0, 0, -1});
    for (double percent : {0.05, 0.3, 0.6, 0.95}) {
        SCOPED_TRACE(percent);
        const PathSample sample = path.Evaluate(percent);
        // The direction between two points just behind and just ahead stands in for the tangent,
        // so forward is checked against positions alone.
        const glm::vec3 ahead = path.Evaluate(percent + 1e-3).position - path.Evaluate(percent - 1e-3).position;
        ExpectNear(sample.forward, glm::normalize(ahead), 2e-3f);
        // Right stays horizontal even where the path climbs, so the slope goes into up; the last
        // check rules out a frame turned upside down.
        EXPECT_NEAR(sample.right.y, 0, 1e-5f);
        EXPECT_NEAR(glm::dot(sample.up, sample.forward), 0, 1e-5f);
        EXPECT_NEAR(glm::dot(sample.right, sample.forward), 0, 1e-5f);
        EXPECT_GT(sample.up.y, 0);
    }
}

TEST_F(PathSplineTest, AClosedPathRunsBackToItsFirstPointSmoothly) {
    const std::vector<glm::vec3> square{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    const SplinePath& open = MakePath(square);
    const SplinePath& loop = MakePath(square, true);
    ExpectNear(loop.Evaluate(0).position, loop.Evaluate(1).position);
    // Compares the directions on both sides of the seam, where a path that merely ended at its
    // first point could have a kink.
    ExpectNear(loop.Evaluate(1e-4).forward, loop.Evaluate(1 - 1e-4).forward, 1e-2f);
    for (size_t i = 0; i < square.size(); ++i) ExpectNear(loop.Evaluate(*loop.PointPercent(i)).position, square[i]);
    // The closing side joins points 10 apart; the missing 1 allows for the other sides taking a
    // different shape.
    EXPECT_GT(loop.Length(), open.Length() + 9);
}

TEST_F(PathSplineTest, ProjectFindsThePercentOfTheNearestPoint) {
    path.GetTransform().SetPosition({-3, 2, 7});
    for (double percent : {0.0, 0.1, 0.35, 0.5, 0.8, 1.0}) {
        const PathSample sample = path.Evaluate(percent);
        EXPECT_NEAR(path.Project(sample.position + sample.right * 0.8f + sample.up * 0.3f), percent, 1e-3);
    }
    const PathSample start = path.Evaluate(0);
    // A point behind the start has the start itself as its nearest point, not a percent below 0.
    EXPECT_EQ(path.Project(start.position - start.forward * 5.0f), 0.0);
}

TEST_F(PathSplineTest, ChangingThePointsOrClosingThePathRebuildsIt) {
    const float before = path.Length();
    EXPECT_TRUE(path.SetPoint(bend.size() - 1, {30, 0, -3}));
    const float longer = path.Length();
    // The last control point moves from 11.3 to 19.7 units away from its neighbour, about 8.4 more
    // in a straight line.
    EXPECT_GT(longer, before + 8);
    path.SetClosed(true);
    // The way back from (30, 0, -3) to the origin is at least 30 units long.
    EXPECT_GT(path.Length(), longer + 25);
    EXPECT_FALSE(path.SetPoint(9, {}));
    EXPECT_TRUE(log_.Contains("path 'path' has no control point 9 (it has 5)"));
}

TEST_F(PathSplineTest, NodesNameAPercentOrFollowAControlPoint) {
    // The second value is a fixed percent and the third an optional control point, which takes
    // precedence: "finish" ignores its 0 and stands at point 3.
    path.nodes = {{"gate", 0.25, {}}, {"finish", 0, 3}};
    EXPECT_EQ(path.NodePercent("gate"), 0.25);
    const double finish = *path.NodePercent("finish");
    EXPECT_EQ(finish, path.PointPercent(3));
    // A longer first stretch gives point 3 a larger share of the length before it, so its percent
    // has to change.
    path.SetPoint(0, {-10, 0, 0});
    EXPECT_NE(path.NodePercent("finish"), finish) << "the node keeps to its point";
    EXPECT_EQ(path.NodePercent("start"), std::nullopt);
    EXPECT_TRUE(log_.Contains("path 'path' has no node 'start'"));
    // Two points remain, so the node's point 3 no longer exists and there is no percent to give.
    path.SetPoints({{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(path.NodePercent("finish"), std::nullopt);
}

TEST_F(PathSplineTest, APathOfOnePointHasNoLengthAndStaysThere) {
    const SplinePath& dot = MakePath({{1, 2, 3}});
    // Percent is a share of the length, so a length of zero needs answers of its own: the one
    // position, and 0 for any projection.
    EXPECT_EQ(dot.Length(), 0);
    ExpectNear(dot.Evaluate(0.5).position, {1, 2, 3});
    EXPECT_EQ(dot.Project({9, 9, 9}), 0.0);
}

}  // namespace
}  // namespace engine::testing

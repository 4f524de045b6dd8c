/*
 * Tests the flat strip of road that BuildRoadRibbon lays along a spline path. The first test
 * compares each row of the mesh with the path sampled at the same share of its length. The others
 * ask for meshes that are too large or make no sense, and expect an empty mesh with the reason in
 * the log.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "PathTestSupport.h"
#include "platform/object/Transform.h"
#include "platform/path/RoadRibbon.h"

namespace engine::testing {
namespace {

class PathRibbonTest : public PathFixture {
protected:
    SplinePath& path = MakePath(bend);
};

TEST_F(PathRibbonTest, AStripOfTheWidthFollowsThePathInItsLocalSpace) {
    path.GetTransform().SetPosition({100, 0, 0});  // the mesh belongs on the path's object: no world offset
    const RibbonMesh mesh = BuildRoadRibbon(path, 4, 2, 0.5f);
    // Two segments per unit, rounded up so that the last one still ends at the end of the path; n
    // quads need n + 1 rows of two vertices and 6n indices.
    const auto quads = static_cast<size_t>(std::ceil(path.Length() * 2));
    ASSERT_EQ(mesh.positions.size(), 2 * (quads + 1));
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    ASSERT_EQ(mesh.indices.size(), 6 * quads);
    for (size_t row = 0; row <= quads; ++row) {
        SCOPED_TRACE(row);
        const PathSample sample = path.EvaluateLocal(static_cast<double>(row) / quads);
        // Each row stores its left vertex at an even index and its right one just after it.
        const glm::vec3 left = mesh.positions[2 * row];
        const glm::vec3 right = mesh.positions[2 * row + 1];
        ExpectNear((left + right) / 2.0f, sample.position);
        ExpectNear(right - left, sample.right * 4.0f);
        ExpectNear(mesh.normals[2 * row], sample.up);
        EXPECT_EQ(mesh.uvs[2 * row], glm::vec2(0, mesh.uvs[2 * row + 1].y));
        EXPECT_EQ(mesh.uvs[2 * row + 1].x, 1);
    }
    // The last argument scales the texture along the road: at 0.5 the texture repeats once every
    // two units.
    EXPECT_NEAR(mesh.uvs.back().y, path.Length() * 0.5f, 1e-3f);
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const glm::vec3 a = mesh.positions.at(mesh.indices[i]);
        const glm::vec3 b = mesh.positions.at(mesh.indices[i + 1]);
        const glm::vec3 c = mesh.positions.at(mesh.indices[i + 2]);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0)
            << "counter-clockwise from above";
    }
}

// Counts past the limit, up to ones no 32-bit integer holds, must be refused before anything is allocated.
TEST_F(PathRibbonTest, NothingIsBuiltBeyondTheVertexLimit) {
    SplinePath& straight = MakePath({{0, 0, 0}, {0, 0, 1000}});
    // Solves 2 * (segments + 1) = limit for the density: 1048576 vertices allow 524287 segments,
    // about 524 per unit on a path of 1000. The factor 0.999 below leaves room for rounding up.
    const float atTheLimit = (kMaxRibbonVertices / 2 - 1) / straight.Length();
    const RibbonMesh fits = BuildRoadRibbon(straight, 4, atTheLimit * 0.999f, 1);
    EXPECT_FALSE(fits.positions.empty());
    EXPECT_LE(fits.positions.size(), kMaxRibbonVertices);
    for (float segmentsPerUnit : {atTheLimit * 1.01f, 1e7f, 1e30f, std::numeric_limits<float>::infinity()}) {
        // Cleared in each round, so that the single line expected below belongs to this call.
        log_.Clear();
        EXPECT_TRUE(BuildRoadRibbon(straight, 4, segmentsPerUnit, 1).positions.empty()) << segmentsPerUnit;
        ASSERT_EQ(log_.Lines().size(), 1u) << segmentsPerUnit;
        EXPECT_THAT(log_.Lines()[0].text, ::testing::HasSubstr("more than the limit of 1048576"))
            << segmentsPerUnit;
    }
}

TEST_F(PathRibbonTest, NothingIsBuiltForAPathWithoutLengthOrASizeThatIsNotPositive) {
    EXPECT_TRUE(BuildRoadRibbon(path, 0, 2, 1).positions.empty());
    EXPECT_TRUE(BuildRoadRibbon(path, 4, -1, 1).indices.empty());
    EXPECT_TRUE(log_.Contains("road ribbon for 'path': width 0 and segments per unit 2 must be positive"));
    // NaN is neither above nor below zero, so a check that only looks for values at or below zero
    // would let it through.
    EXPECT_TRUE(BuildRoadRibbon(path, 4, std::numeric_limits<float>::quiet_NaN(), 1).indices.empty());
    EXPECT_TRUE(BuildRoadRibbon(MakePath({{1, 1, 1}}), 4, 2, 1).positions.empty());
    EXPECT_TRUE(log_.Contains("road ribbon for 'path': the path has no length"));
}

}  // namespace
}  // namespace engine::testing

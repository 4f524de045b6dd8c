/*
 * Builds navigation meshes from simple boxes and checks their shape through path and position
 * queries. Each test assembles meshes and settings, passes them to BuildFrom and, when the build
 * succeeds, installs the result in the world's NavigationSystem before querying it. A refused
 * build returns null and logs an error, which the fixture looks up by the start of its text.
 * Parameterized cases cover climb and slope limits and invalid input.
 */
#include <gtest/gtest.h>

#include "NavMeshFixture.h"

namespace engine::testing {
namespace {

class NavMeshBuildTest : public WorldFixture {
protected:
    NavigationSystem& Navigation() { return NavigationSystem::Of(GetWorld()); }

    bool LoggedErrorStartingWith(std::string_view prefix) const {
        for (const LogLine& line : log_.Lines()) {
            if (line.level == LogLevel::Error && line.text.starts_with(prefix)) return true;
        }
        return false;
    }
};

TEST_F(NavMeshBuildTest, PathAroundAWallKeepsTheAgentRadiusFromIt) {
    // The wall spans x -0.5 to 0.5 and z -8 to 4.
    ASSERT_TRUE(Navigation().SetNavMesh(BuildFrom({Floor(), Box({0, 1, -2}, {1, 2, 12})})));
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(Navigation().CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    EXPECT_NEAR(glm::distance(corners.front(), glm::vec3(-5, 0, 0)), 0, 0.2f);
    EXPECT_NEAR(glm::distance(corners.back(), glm::vec3(5, 0, 0)), 0, 0.2f);
    // The shortest way round the wall's end is about 2 × hypot(5, 4.5) = 13.45, so a path cutting
    // through the wall, about 10 long, fails.
    EXPECT_GT(PathLength(corners), 2 * std::hypot(5.0f, 4.5f) - 0.1f);
    for (glm::vec3 corner : corners) {
        // A corner is either 0.4 clear of the wall's side (0.5 + 0.4 = 0.9) or 0.4 past its end (4
        // + 0.4 = 4.4).
        EXPECT_TRUE(std::abs(corner.x) >= 0.9f || corner.z >= 4.4f) << corner.x << ", " << corner.z;
    }
    EXPECT_TRUE(Navigation().SamplePosition({6, 0.5f, 6}, 1).has_value());
    EXPECT_NEAR(Navigation().SamplePosition({6, 0.5f, 6}, 1)->y, 0, 0.15f);
    EXPECT_FALSE(Navigation().SamplePosition({0, 0, 0}, 0.3f).has_value());  // eroded away beside the wall
}

// One raised shape beside the floor, with the limits to build under and whether the target on top
// can then be reached.
struct ReachCase {
    const char* name;
    TestMesh raised;
    glm::vec3 target;
    float climb;
    float maxSlope;
    bool reachable;
};

class NavMeshReachTest : public NavMeshBuildTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(NavMeshReachTest, RaisedGroundIsReachedWithinTheClimbAndSlopeOnly) {
    NavMeshBuildSettings settings;
    settings.agentClimb = GetParam().climb;
    settings.agentMaxSlope = GetParam().maxSlope;
    ASSERT_TRUE(Navigation().SetNavMesh(BuildFrom({Floor(), GetParam().raised}, settings)));
    std::vector<glm::vec3> corners;
    const bool found = Navigation().CalculatePath({-7, 0, 0}, GetParam().target, corners);
    EXPECT_EQ(found, GetParam().reachable);
    if (found) {
        // The floor continues beneath the step, so a path ending down there at y = 0 would miss
        // the 0.3 target by more than the tolerance.
        EXPECT_NEAR(corners.back().y, GetParam().target.y, 0.2f);
    }
}

// A 0.3 step up to a platform from x = 2, and a 20° ramp from x = 0 rising 2.7 over its 8 units.
const TestMesh kStep = Box({6, 0.15f, 0}, {8, 0.3f, 8});
// The top face's middle lies 4 units up the slope, at (4 cos 20°, 4 sin 20°) = (3.759, 1.368). The
// box is one unit thick, so its centre is moved half a unit from there, down along the face
// normal, which puts the top face's lower edge at the origin.
const TestMesh kRamp = Box({3.759f + 0.5f * std::sin(glm::radians(20.0f)), 1.368f - 0.5f * std::cos(glm::radians(20.0f)), 0},
                           {8, 1, 6}, 20);

// Each shape is tried on both sides of its limit: the 0.3 step with climbs of 0.4 and 0.2, the 20°
// ramp with slopes of 45 and 15. The ramp target's height follows from 6.8 × tan 20° ≈ 2.47.
INSTANTIATE_TEST_SUITE_P(
    NavGround, NavMeshReachTest,
    ::testing::Values(ReachCase{"StepWithinClimb", kStep, {6, 0.3f, 0}, 0.4f, 45, true},
                      ReachCase{"StepAboveClimb", kStep, {6, 0.3f, 0}, 0.2f, 45, false},
                      ReachCase{"RampWithinSlope", kRamp, {6.8f, 2.47f, 0}, 0.4f, 45, true},
                      ReachCase{"RampAboveSlope", kRamp, {6.8f, 2.47f, 0}, 0.4f, 15, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshBuildTest, TilesCoverTheBoundsAndPathsCrossThem) {
    NavMeshBuildSettings settings;
    settings.cellSize = 0.25f;
    settings.tileSize = 16;  // four units per tile: five by five over the floor
    const auto data = BuildFrom({Floor()}, settings);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->TileCount(), 25);
    ASSERT_TRUE(Navigation().SetNavMesh(data));
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(Navigation().CalculatePath({-9, 0, -9}, {9, 0, 9}, corners));
    // The straight diagonal is 18 × √2 ≈ 25.46 long, so crossing tile borders may add hardly any
    // detour.
    EXPECT_NEAR(PathLength(corners), std::sqrt(2.0f) * 18, 0.3f);
}

TEST_F(NavMeshBuildTest, BoundsLimitWhereTheMeshIsBuilt) {
    NavMeshBuildSettings settings;
    // These bounds cover x from 0 to 10, which leaves the floor's other half, with x = -5, without
    // a mesh.
    settings.boundsCenter = {5, 0, 0};
    settings.boundsSize = {10, 4, 20};
    ASSERT_TRUE(Navigation().SetNavMesh(BuildFrom({Floor()}, settings)));
    EXPECT_TRUE(Navigation().SamplePosition({5, 0, 0}, 0.5f).has_value());
    EXPECT_FALSE(Navigation().SamplePosition({-5, 0, 0}, 0.5f).has_value());
}

TEST_F(NavMeshBuildTest, WideTallBoundsBuildOnlyTheTilesTheGeometryReachesAtItsOwnHeight) {
    NavMeshBuildSettings settings;
    settings.tileSize = 64;  // about eleven units per tile: 90 by 90 tiles over the bounds
    settings.boundsSize = {1000, 1000, 1000};
    TestMesh high = Floor();
    // Multiplying from the left moves the floor in world units after its own scaling; from the
    // right, the 300 would shrink by the box's 0.2 height to 60.
    high.localToWorld = glm::translate(glm::mat4(1), glm::vec3(0, 300, 0)) * high.localToWorld;
    ASSERT_TRUE(Navigation().SetNavMesh(BuildFrom({high}, settings)));
    // A floor 20 wide touches at most three tiles of about eleven units along each axis, so 3 × 3
    // = 9 is the limit, against some 8100 for the whole bounds.
    EXPECT_LE(Navigation().NavMesh()->TileCount(), 9);
    const auto onTop = Navigation().SamplePosition({3, 300.5f, 3}, 1);
    ASSERT_TRUE(onTop.has_value());
    EXPECT_NEAR(onTop->y, 300, 0.2f);
}

// With bounds given, an empty result is valid and can be installed; the same lack of triangles
// without bounds is the NoTriangles error below.
TEST_F(NavMeshBuildTest, NoTrianglesInsideBoundsMakeAMeshWithNoTiles) {
    NavMeshBuildSettings settings;
    settings.boundsSize = {10, 10, 10};
    const auto data = NavMeshBuilder::Build(settings, {});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->TileCount(), 0);
    EXPECT_TRUE(Navigation().SetNavMesh(data));
}

struct BadBuildCase {
    const char* name;
    // Turns the valid floor or the default settings into the bad input, so each case differs from
    // a working build only by this change.
    std::function<void(TestMesh&, NavMeshBuildSettings&)> spoil;
    const char* error;
};

class NavMeshBadBuildTest : public NavMeshBuildTest, public ::testing::WithParamInterface<BadBuildCase> {};

TEST_P(NavMeshBadBuildTest, IsRefusedWithAnError) {
    TestMesh floor = Floor();
    NavMeshBuildSettings settings;
    GetParam().spoil(floor, settings);
    EXPECT_EQ(BuildFrom({floor}, settings), nullptr);
    EXPECT_TRUE(LoggedErrorStartingWith(GetParam().error));
}

// The floor is a cube of 6 faces with 4 vertices and 6 indices each, 24 and 36 in all; hence 35
// after one is removed. In the last case a tile is 0.05 wide, which makes 400 × 400 = 160000 tiles
// over the floor.
INSTANTIATE_TEST_SUITE_P(
    NavCases, NavMeshBadBuildTest,
    ::testing::Values(
        BadBuildCase{"IndicesNotInThrees", [](TestMesh& m, NavMeshBuildSettings&) { m.indices.pop_back(); },
                     "navigation source 0 has 35 indices"},
        BadBuildCase{"IndexPastTheVertices", [](TestMesh& m, NavMeshBuildSettings&) { m.indices[4] = 99; },
                     "navigation source 0 names vertex 99 of 24"},
        BadBuildCase{"NoTriangles", [](TestMesh& m, NavMeshBuildSettings&) { m.indices.clear(); },
                     "navigation build has no triangles and no bounds"},
        BadBuildCase{"NoCellSize", [](TestMesh&, NavMeshBuildSettings& s) { s.cellSize = 0; },
                     "navigation build settings out of range"},
        BadBuildCase{"UprightSlope", [](TestMesh&, NavMeshBuildSettings& s) { s.agentMaxSlope = 90; },
                     "navigation build settings out of range"},
        BadBuildCase{"TooManyTiles",
                     [](TestMesh&, NavMeshBuildSettings& s) {
                         s.cellSize = 0.05f;
                         s.tileSize = 1;
                     },
                     "navigation build needs"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::testing

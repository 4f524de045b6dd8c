/*
 * Checks mesh ownership, editing and generated shapes. A filter draws a shared mesh until GetMesh
 * gives it a copy of its own, which goes when the filter does or when another mesh is assigned.
 * Editing tests work on a small flat quad and compare recalculated normals and bounds with values
 * worked out by hand. The shape tests run one set of geometric checks over a table of builders,
 * and the last ones cover seeded noise and ribbon arrays supplied from outside.
 */
#include <gmock/gmock.h>

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "support/WorldFixture.h"

namespace engine::testing {
namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MeshTest : public WorldFixture {
protected:
    // One segment over 2 x 2 units gives 4 vertices and 6 indices at y = 0, with extents (1, 0,
    // 1). Several tests below depend on these numbers.
    Mesh& Quad() {
        Mesh& mesh = GetWorld().CreateAsset<Mesh>("quad");
        MeshPrimitives::Plane(mesh, {2, 2}, 1);
        return mesh;
    }
};

TEST_F(MeshTest, FirstWriteAccessGivesTheFilterItsOwnCopyAndLeavesTheSharedMeshAlone) {
    Mesh& shared = Quad();
    auto& first = Create("stone 1").AddComponent<MeshFilter>();
    auto& second = Create("stone 2").AddComponent<MeshFilter>();
    first.SetSharedMesh(&shared);
    second.SetSharedMesh(&shared);

    Mesh& own = first.GetMesh();
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(&first.GetMesh(), &own) << "later write accesses reuse the copy";
    EXPECT_EQ(first.SharedMesh(), &own);
    EXPECT_EQ(own.Vertices(), shared.Vertices());

    // The edit is made on a copy of the vertex list and reaches the mesh only through SetVertices.
    std::vector<glm::vec3> dented = own.Vertices();
    dented[0].y -= 0.5f;
    own.SetVertices(dented);
    EXPECT_EQ(shared.Vertices()[0].y, 0.0f);
    EXPECT_EQ(second.SharedMesh(), &shared);
}

TEST_F(MeshTest, AnOwnedCopyGoesWithItsFilterOrWhenAnotherMeshIsAssigned) {
    Mesh& shared = Quad();
    SceneObject& object = Create("stone");
    auto& filter = object.AddComponent<MeshFilter>();
    filter.SetSharedMesh(&shared);
    Ref<Mesh> copy = filter.GetMesh();
    // Assigning the very mesh the copy was made from also drops the copy, and the filter is back
    // to sharing.
    filter.SetSharedMesh(&shared);
    StepFrames(1);
    EXPECT_FALSE(copy) << "reassigning lets the copy go";

    // The filter shares again at this point, so this call makes a second copy, used to check the
    // other way a copy can end.
    copy = filter.GetMesh();
    GetWorld().Destroy(object);
    StepFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(Ref<Mesh>(shared));
}

TEST_F(MeshTest, NormalsAndBoundsFollowMovedVertices) {
    Mesh& mesh = Quad();
    EXPECT_EQ(mesh.GetBounds().extents, glm::vec3(1, 0, 1));

    // Lift the +x edge by 2: the quad tilts about z, so its normal leans toward -x.
    std::vector<glm::vec3> lifted = mesh.Vertices();
    for (glm::vec3& vertex : lifted) {
        if (vertex.x > 0) vertex.y += 2;
    }
    // The quad now rises 2 over a width of 2, a 45 degree slope, so each normal is about (-0.707,
    // 0.707, 0). Heights run from 0 to 2, which puts the centre at y = 1 with an extent of 1.
    mesh.SetVertices(lifted);
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    for (const glm::vec3& normal : mesh.Normals()) ExpectNear(normal, glm::normalize(glm::vec3(-1, 1, 0)));
    ExpectNear(mesh.GetBounds().center, {0, 1, 0});
    ExpectNear(mesh.GetBounds().extents, {1, 1, 1});
}

TEST_F(MeshTest, SharedVerticesAverageTheFacesAroundThem) {
    Mesh& mesh = GetWorld().CreateAsset<Mesh>("roof");
    // Two faces meeting at a ridge along z, one sloping each way, each touching every ridge vertex with the same
    // area: the ridge vertices point straight up.
    mesh.SetVertices({{-1, 0, 0}, {0, 1, 0}, {0, 1, 1}, {-1, 0, 1}, {1, 0, 0}, {1, 0, 1}});
    // Vertex 1 touches one triangle on each slope and vertex 2 touches two on each, all of equal
    // area. The sideways parts cancel: (-1, 1, 0) + (1, 1, 0) = (0, 2, 0), which is straight up.
    // Vertices 0 and 4 touch one slope only and keep its normal.
    ASSERT_TRUE(mesh.SetTriangles({0, 3, 2, 0, 2, 1, 2, 5, 4, 2, 4, 1}));
    mesh.RecalculateNormals();
    ExpectNear(mesh.Normals()[1], {0, 1, 0});
    ExpectNear(mesh.Normals()[2], {0, 1, 0});
    ExpectNear(mesh.Normals()[0], glm::normalize(glm::vec3(-1, 1, 0)));
    ExpectNear(mesh.Normals()[4], glm::normalize(glm::vec3(1, 1, 0)));
}

TEST_F(MeshTest, BadTrianglesAreRefusedAndLeaveTheMeshAsItWas) {
    Mesh& mesh = Quad();
    const std::vector<uint32_t> before = mesh.Triangles();
    // Taken before the bad calls to show that a refused call does not count as a change to the
    // mesh.
    const uint64_t version = mesh.Version();
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_TRUE(log_.Contains("mesh 'quad': 2 indices do not make whole triangles"));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 9}));
    EXPECT_TRUE(log_.Contains("mesh 'quad': index 9 is past the 4 vertices"));
    // The indices are valid here; it is the second argument, the sub-mesh number, that is out of
    // range.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 2}, 3));
    EXPECT_TRUE(log_.Contains("mesh 'quad': sub-mesh 3 does not exist (it has 1)"));
    EXPECT_EQ(mesh.Triangles(), before);
    EXPECT_EQ(mesh.Version(), version);
}

TEST_F(MeshTest, SubMeshesKeepTheirOwnTriangles) {
    Mesh& mesh = Quad();
    // Raising the count keeps the 6 indices of sub-mesh 0, so the total becomes 2 + 1 = 3
    // triangles.
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(mesh.Triangles(0).size(), 6u);
    EXPECT_EQ(mesh.Triangles(1), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.TriangleCount(), 3u);
    // Reading a sub-mesh that does not exist gives an empty list, whereas writing to one is
    // refused with a log message.
    EXPECT_TRUE(mesh.Triangles(5).empty());
}

struct PrimitiveCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*build)(Mesh&);
    // Expected half-sizes. A y of 0 also marks the shape as flat, which makes the test use
    // straight up as its outward direction.
    glm::vec3 extents;
    size_t triangles;
};

class PrimitiveTest : public MeshTest, public ::testing::WithParamInterface<PrimitiveCase> {};

// Every face must turn its front outward (clockwise seen from outside, the left-handed convention the renderer
// culls by), agree with its normals, and the bounds must hold the shape.
TEST_P(PrimitiveTest, FacesPointOutwardWithUnitNormalsInsideTheBounds) {
    Mesh& mesh = GetWorld().CreateAsset<Mesh>(GetParam().name);
    GetParam().build(mesh);
    ExpectNear(mesh.GetBounds().center, {0, 0, 0}, 1e-3f);
    ExpectNear(mesh.GetBounds().extents, GetParam().extents, 1e-3f);
    EXPECT_EQ(mesh.TriangleCount(), GetParam().triangles);
    ASSERT_EQ(mesh.Normals().size(), mesh.Vertices().size());
    ASSERT_EQ(mesh.Uvs().size(), mesh.Vertices().size());
    const auto& v = mesh.Vertices();
    const auto& triangles = mesh.Triangles();
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const glm::vec3 a = v[triangles[i]], b = v[triangles[i + 1]], c = v[triangles[i + 2]];
        // The winding order decides which way this vector points. A triangle without area gives a
        // zero vector and fails both checks below, since they demand more than 0.
        const glm::vec3 face = glm::cross(b - a, c - a);
        const glm::vec3 centroid = (a + b + c) / 3.0f;
        // The plane faces up; the closed shapes are convex around the origin.
        const glm::vec3 outward = GetParam().extents.y == 0 ? glm::vec3(0, 1, 0) : centroid;
        EXPECT_GT(glm::dot(face, outward), 0) << "triangle " << i / 3 << " faces inward";
        EXPECT_GT(glm::dot(face, mesh.Normals()[triangles[i]]), 0) << "triangle " << i / 3 << " disagrees with normals";
    }
    for (const glm::vec3& normal : mesh.Normals()) EXPECT_NEAR(glm::length(normal), 1, 1e-4f);
}

// The counts follow from the grids. The sphere has 4 rings of 8 quads, 64 triangles, less 16
// because quads at the poles shrink to single triangles. The capsule has 2 rings per cap and 1
// between them, so 80 - 16 = 64. The cylinder has 16 on its side and 8 on each end. One
// subdivision splits the icosahedron's 20 faces into 80; undivided, its corners miss the axes, so
// its extents are 0.851 at radius 1.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Box", [](Mesh& m) { MeshPrimitives::Box(m, {2, 4, 6}); }, {1, 2, 3}, 12},
        // 6 faces and 12 edge strips of two triangles each, 8 corner triangles
        PrimitiveCase{"BevelledBox", [](Mesh& m) { MeshPrimitives::Box(m, {2, 4, 6}, 0.25f); }, {1, 2, 3}, 44},
        PrimitiveCase{"Sphere", [](Mesh& m) { MeshPrimitives::Sphere(m, 1, 8, 4); }, {1, 1, 1}, 8 * 4 * 2 - 16},
        PrimitiveCase{"Icosphere", [](Mesh& m) { MeshPrimitives::Icosphere(m, {1, 1, 0, 0, true}); },
                      {1, 1, 1}, 80},
        PrimitiveCase{"SmoothIcosphere", [](Mesh& m) { MeshPrimitives::Icosphere(m, {1, 0, 0, 0, false}); },
                      {0.851f, 0.851f, 0.851f}, 20},
        PrimitiveCase{"Cylinder", [](Mesh& m) { MeshPrimitives::Cylinder(m, 1, 4, 8); }, {1, 2, 1}, 8 * 2 + 8 * 2},
        PrimitiveCase{"Capsule", [](Mesh& m) { MeshPrimitives::Capsule(m, 1, 4, 8, 2); }, {1, 2, 1},
                      8 * 5 * 2 - 16},
        PrimitiveCase{"Plane", [](Mesh& m) { MeshPrimitives::Plane(m, {4, 2}, 3); }, {2, 0, 1}, 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshTest, IcosphereNoiseRepeatsForASeedAndDiffersAcrossSeeds) {
    // Builds a new mesh on each call, so equal results come from the seed and not from a reused
    // mesh.
    auto stone = [&](uint32_t seed) {
        Mesh& mesh = GetWorld().CreateAsset<Mesh>("stone");
        MeshPrimitives::Icosphere(mesh, {1, 1, 0.2f, seed, true});
        return mesh.Vertices();
    };
    const auto first = stone(7);
    EXPECT_EQ(stone(7), first);
    EXPECT_NE(stone(8), first);
    for (const glm::vec3& vertex : first) {
        // Noise of 0.2 on a radius of 1 keeps every vertex between 0.8 and 1.2 from the centre;
        // the extra 1e-4 allows for rounding.
        EXPECT_GE(glm::length(vertex), 0.8f - 1e-4f);
        EXPECT_LE(glm::length(vertex), 1.2f + 1e-4f);
    }
}

// FromRibbon accepts this local type by its member names, so they must stay as they are. The
// indices are signed here, while the mesh stores them as uint32_t.
struct Ribbon {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;
};

TEST_F(MeshTest, RibbonArraysBecomeTheMeshAsGivenOrAreRefusedWhole) {
    Ribbon ribbon{{{-1, 0, 0}, {-1, 0, 5}, {1, 0, 5}, {1, 0, 0}},
                  std::vector<glm::vec3>(4, glm::vec3(0, 1, 0)),
                  {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                  {0, 1, 2, 0, 2, 3}};
    Mesh& road = GetWorld().CreateAsset<Mesh>("road");
    ASSERT_TRUE(MeshPrimitives::FromRibbon(road, ribbon));
    EXPECT_EQ(road.Vertices(), ribbon.positions);
    EXPECT_EQ(road.Triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    ExpectNear(road.GetBounds().center, {0, 0, 2.5f});

    ribbon.uvs.pop_back();
    EXPECT_FALSE(MeshPrimitives::FromRibbon(road, ribbon));
    EXPECT_TRUE(log_.Contains("ribbon mesh 'road': 4 positions but 4 normals and 3 uvs"));
    // Restores the fourth uv so that the index is the only thing wrong; otherwise the uneven array
    // lengths could still be the reason for the refusal.
    ribbon.uvs.push_back({1, 0});
    ribbon.indices.back() = 4;
    EXPECT_FALSE(MeshPrimitives::FromRibbon(road, ribbon));
    // The last index is still 3, from the first successful build, so the refused ribbon replaced
    // none of the triangles.
    EXPECT_EQ(road.Triangles().back(), 3u);
}

}  // namespace
}  // namespace engine::testing

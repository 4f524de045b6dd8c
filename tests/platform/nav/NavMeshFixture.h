#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavigationSystem.h"
#include "support/WorldFixture.h"

namespace engine::testing {

/// A triangle mesh that a test builds navigation from.
struct TestMesh {
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    glm::mat4 localToWorld{1};

    NavMeshBuildSource Source() const { return {vertices, indices, localToWorld}; }
};

/// A unit cube's twelve triangles, each wound so that Recast sees its outward side as up-facing when it is.
inline TestMesh Cube(glm::mat4 localToWorld) {
    TestMesh mesh;
    mesh.localToWorld = localToWorld;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 normal(0);
            normal[axis] = side * 2;
            glm::vec3 u(0);
            glm::vec3 v(0);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const auto base = static_cast<uint32_t>(mesh.vertices.size());
            for (glm::vec3 corner : {-u - v, u - v, u + v, -u + v}) mesh.vertices.push_back(normal * 0.5f + corner);
            // Recast takes cross(b - a, c - a) as the face normal.
            const bool outward = glm::dot(glm::cross(mesh.vertices[base + 1] - mesh.vertices[base],
                                                     mesh.vertices[base + 2] - mesh.vertices[base]),
                                          normal) > 0;
            const std::vector<uint32_t> order = outward ? std::vector<uint32_t>{0, 1, 2, 0, 2, 3}
                                                        : std::vector<uint32_t>{0, 2, 1, 0, 3, 2};
            for (uint32_t index : order) mesh.indices.push_back(base + index);
        }
    }
    return mesh;
}

/// A box of `size` centred at `center`, turned `degreesAboutZ` about the z axis.
inline TestMesh Box(glm::vec3 center, glm::vec3 size, float degreesAboutZ = 0) {
    glm::mat4 transform = glm::translate(glm::mat4(1), center);
    transform = glm::rotate(transform, glm::radians(degreesAboutZ), glm::vec3(0, 0, 1));
    return Cube(glm::scale(transform, size));
}

/// A 20 × 20 floor with its top at y = 0.
inline TestMesh Floor() { return Box({0, -0.1f, 0}, {20, 0.2f, 20}); }

inline std::shared_ptr<NavMeshData> BuildFrom(const std::vector<TestMesh>& meshes,
                                              const NavMeshBuildSettings& settings = {}) {
    std::vector<NavMeshBuildSource> sources;
    for (const TestMesh& mesh : meshes) sources.push_back(mesh.Source());
    return NavMeshBuilder::Build(settings, sources);
}

inline float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace engine::testing

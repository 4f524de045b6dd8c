#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

/// Pushes in every vertex of `mesh` that lies inside a shape: a vertex whose world point is its own closest
/// point on the shape (within 0.001) moves by `push`, given in mesh space. The vertex array is read once and,
/// when anything moved, written back once with its normals and bounds recomputed. `closestPoint(worldPoint)`
/// answers the shape's nearest point, the point itself inside. Returns the number of vertices pushed.
template <class ClosestPoint>
int DentMesh(engine::Mesh& mesh, const glm::mat4& meshToWorld, glm::vec3 push, ClosestPoint&& closestPoint) {
    constexpr float kContactDistanceSquared = 0.001f * 0.001f;
    std::vector<glm::vec3> vertices = mesh.Vertices();
    int pushed = 0;
    for (glm::vec3& vertex : vertices) {
        const glm::vec3 world(meshToWorld * glm::vec4(vertex, 1));
        const glm::vec3 offset = closestPoint(world) - world;
        if (glm::dot(offset, offset) >= kContactDistanceSquared) continue;
        vertex += push;
        ++pushed;
    }
    if (pushed == 0) return 0;
    mesh.SetVertices(std::move(vertices));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    return pushed;
}

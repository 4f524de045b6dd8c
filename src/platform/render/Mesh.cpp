/*
 * Stores a mesh's arrays and index lists and measures bounds and normals from them. Setters move
 * the new data in and then take a fresh version through Touch, which is how a change gets noticed.
 * Positions have to be set before triangles, because SetTriangles checks each index against the
 * current vertices and measures the bounds from them.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

#include "platform/log/Log.h"

namespace engine {

uint64_t Mesh::NextVersion() {
    // Process-wide, so a copy or a new mesh never carries a version that a cached upload already has.
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

// Leaves the bounds and index lists as they are; call SetTriangles or RecalculateBounds afterwards
// to measure the new positions.
void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    Touch();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    uvs_ = std::move(uvs);
    Touch();
}

void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}

void Mesh::SetSubMeshCount(size_t count) {
    // A count of 0 still leaves one list, which the default sub-mesh index 0 relies on.
    subMeshes_.resize(std::max<size_t>(count, 1));
    Touch();
}

const std::vector<uint32_t>& Mesh::Triangles(size_t subMesh) const {
    static const std::vector<uint32_t> none;
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : none;
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles, size_t subMesh) {
    if (subMesh >= subMeshes_.size()) {
        Log::Error("mesh '{}': sub-mesh {} does not exist (it has {})", Name(), subMesh, subMeshes_.size());
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Log::Error("mesh '{}': {} indices do not make whole triangles", Name(), triangles.size());
        return false;
    }
    // With 4 vertices, 3 is the highest index accepted. The checks all come before the move below,
    // so a refusal leaves the old list, bounds and version in place.
    const auto outside = std::find_if(triangles.begin(), triangles.end(),
                                      [this](uint32_t index) { return index >= vertices_.size(); });
    if (outside != triangles.end()) {
        Log::Error("mesh '{}': index {} is past the {} vertices", Name(), *outside, vertices_.size());
        return false;
    }
    subMeshes_[subMesh] = std::move(triangles);
    RecalculateBounds();
    Touch();
    return true;
}

size_t Mesh::TriangleCount() const {
    size_t indices = 0;
    for (const auto& subMesh : subMeshes_) indices += subMesh.size();
    return indices / 3;
}

// Sums run across sub-meshes, so a vertex used by two of them is smoothed over the border;
// separate vertices at one position are not joined.
void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0));
    for (const auto& subMesh : subMeshes_) {
        for (size_t i = 0; i + 2 < subMesh.size(); i += 3) {
            const uint32_t a = subMesh[i], b = subMesh[i + 1], c = subMesh[i + 2];
            // Clockwise from the front in a left-handed world: this cross product points out of the front face,
            // and its length (twice the area) weights the face.
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (glm::vec3& normal : sums) {
        const float length = glm::length(normal);
        // An unused vertex, or one whose faces cancel out, has no direction to normalise; it
        // points straight up instead of being divided by zero.
        normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(sums);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 min = vertices_.front();
    glm::vec3 max = min;
    for (const glm::vec3& vertex : vertices_) {
        min = glm::min(min, vertex);
        max = glm::max(max, vertex);
    }
    bounds_ = Bounds::FromMinMax(min, max);
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
    Touch();
}

void Mesh::CopyFrom(const Mesh& other) {
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uvs_ = other.uvs_;
    colors_ = other.colors_;
    subMeshes_ = other.subMeshes_;
    bounds_ = other.bounds_;
    // The copy takes a version of its own, not that of `other`.
    Touch();
}

}  // namespace engine

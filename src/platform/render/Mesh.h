#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Color.h"
#include "platform/object/DataAsset.h"
#include "platform/render/Bounds.h"

namespace engine {

/// Triangle geometry on the CPU: per-vertex positions, normals, uvs and colours, and one index list per sub-mesh
/// (one material each). Triangles are clockwise seen from their front, as the left-handed world expects. Every
/// edit bumps Version(); the renderer re-uploads a mesh whose version moved since its last upload.
class Mesh : public DataAsset {
public:
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<glm::vec3> vertices);
    /// Empty, or one per vertex; missing normals draw as zero.
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    void SetNormals(std::vector<glm::vec3> normals);
    const std::vector<glm::vec2>& Uvs() const { return uvs_; }
    void SetUvs(std::vector<glm::vec2> uvs);
    /// Empty, or one per vertex; missing colours draw as white.
    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);

    size_t SubMeshCount() const { return subMeshes_.size(); }
    /// Keeps the first `count` index lists, adding empty ones as needed (at least one always exists).
    void SetSubMeshCount(size_t count);
    /// Indices of one sub-mesh, three per triangle; empty for a sub-mesh that does not exist.
    const std::vector<uint32_t>& Triangles(size_t subMesh = 0) const;
    /// Replaces a sub-mesh's indices and recomputes the bounds. False (logged, nothing changed) when the count is
    /// not a multiple of three, an index is past the vertices, or the sub-mesh does not exist.
    bool SetTriangles(std::vector<uint32_t> triangles, size_t subMesh = 0);
    size_t TriangleCount() const;

    /// Smooth normals: each vertex gets the area-weighted mean of the faces that use it.
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    /// Removes every vertex and triangle, leaving one empty sub-mesh.
    void Clear();
    /// Copies the geometry and bounds of `other` (not its name).
    void CopyFrom(const Mesh& other);
    uint64_t Version() const { return version_; }

private:
    void Touch() { version_ = NextVersion(); }
    static uint64_t NextVersion();

    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    Bounds bounds_;
    uint64_t version_ = NextVersion();
};

}  // namespace engine

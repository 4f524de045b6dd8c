/*
 * Lays a flat strip of quads along a path by sampling it at even steps of percent. BuildRoadRibbon
 * turns bad sizes away with an empty mesh, then emits one vertex pair per row. AddQuad finds
 * vertices by row number alone, so rows must be added in order to a mesh that started empty.
 */
#include "platform/path/RoadRibbon.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/path/SplinePath.h"

namespace engine {

namespace {

void AddRow(RibbonMesh& mesh, const PathSample& sample, float halfWidth, float v) {
    const glm::vec3 across = sample.right * halfWidth;
    mesh.positions.insert(mesh.positions.end(), {sample.position - across, sample.position + across});
    mesh.normals.insert(mesh.normals.end(), {sample.up, sample.up});
    mesh.uvs.insert(mesh.uvs.end(), {{0, v}, {1, v}});
}

// Rows `row` and `row + 1` make a quad of two triangles, left edge first.
void AddQuad(RibbonMesh& mesh, uint32_t row) {
    // Row r owns vertices 2r and 2r + 1, so row 3 gives the triangles 6, 8, 7 and 7, 8, 9.
    const uint32_t left = 2 * row;
    const uint32_t right = left + 1;
    const uint32_t nextLeft = left + 2;
    const uint32_t nextRight = left + 3;
    mesh.indices.insert(mesh.indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
}

}  // namespace

RibbonMesh BuildRoadRibbon(const SplinePath& path, float width, float segmentsPerUnit, float uvTiling) {
    const float length = path.Length();
    if (!(width > 0) || !(segmentsPerUnit > 0)) {  // NaN too
        Log::Error("road ribbon for '{}': width {} and segments per unit {} must be positive", path.Name(), width,
                   segmentsPerUnit);
        return {};
    }
    if (length <= 0) {
        Log::Warning("road ribbon for '{}': the path has no length", path.Name());
        return {};
    }
    // In double, and checked before any conversion to an integer: a huge count would not fit one.
    const double quadCount = std::max(1.0, std::ceil(static_cast<double>(length) * segmentsPerUnit));
    // There is one more row than quads: 10.2 units at 2 per unit round up to 21 quads, so 22 rows
    // and 44 vertices.
    const double vertexCount = 2 * (quadCount + 1);
    if (!(vertexCount <= kMaxRibbonVertices)) {
        Log::Error(
            "road ribbon for '{}': {} units of path at segmentsPerUnit {} need {} vertices, more than the "
            "limit of {}",
            path.Name(), length, segmentsPerUnit, vertexCount, kMaxRibbonVertices);
        return {};
    }
    const auto quads = static_cast<uint32_t>(quadCount);
    RibbonMesh mesh;
    mesh.positions.reserve(2 * (quads + 1));
    mesh.normals.reserve(2 * (quads + 1));
    mesh.uvs.reserve(2 * (quads + 1));
    mesh.indices.reserve(6 * quads);
    for (uint32_t row = 0; row <= quads; ++row) {
        const double percent = static_cast<double>(row) / quads;
        // On a closed path the last row lies on the first but has its own vertices, so v need not
        // jump back to 0.
        AddRow(mesh, path.EvaluateLocal(percent), width / 2, static_cast<float>(percent) * length * uvTiling);
        // The quad names the next row's vertices before they are added; the last row has no next
        // one.
        if (row < quads) AddQuad(mesh, row);
    }
    return mesh;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class SplinePath;

/// The most vertices one ribbon may have: two per row, so a million vertices lay 100 km of road at a row per
/// metre.
inline constexpr uint32_t kMaxRibbonVertices = 1u << 20;
/// The densest authored spacing of rows, per unit of road length.
inline constexpr float kMaxRibbonSegmentsPerUnit = 100;

/// An indexed triangle mesh: one normal and one texture coordinate per position.
struct RibbonMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
};

/// A flat strip `width` wide centred on `path`, in the path's local space so it belongs on the path's object.
/// It has a row of two vertices every 1 / `segmentsPerUnit` units (at least two rows); u runs from 0 on the
/// left edge to 1 on the right, v is the distance along the path times `uvTiling`. Normals are the path's up,
/// and the triangles wind counter-clockwise seen from above. Empty, logged, for a path of no length, a size
/// that is not positive, or more rows than kMaxRibbonVertices allows.
RibbonMesh BuildRoadRibbon(const SplinePath& path, float width, float segmentsPerUnit, float uvTiling);

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class SplinePath;

/// An indexed triangle mesh: one normal and one texture coordinate per position.
struct RibbonMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
};

/// A flat strip `width` wide centred on `path`, in the path's local space so it belongs on the path's object. It
/// has a row of two vertices every 1 / `segmentsPerUnit` units (at least two rows); u runs from 0 on the left edge
/// to 1 on the right, v is the distance along the path times `uvTiling`. Normals are the path's up, and the
/// triangles wind counter-clockwise seen from above. Empty, logged, for a path of no length or a size that is not
/// positive.
RibbonMesh BuildRoadRibbon(const SplinePath& path, float width, float segmentsPerUnit, float uvTiling);

}  // namespace engine

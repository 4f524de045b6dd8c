#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/glm.hpp>

namespace engine {

class NavMeshData;

/// One triangle mesh that navigation is built from.
struct NavMeshBuildSource {
    std::span<const glm::vec3> vertices;
    /// Three per triangle, into `vertices`.
    std::span<const uint32_t> indices;
    glm::mat4 localToWorld{1};
};

/// Agent and voxel settings of a navigation-mesh build, in world units.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    /// Steepest walkable slope, in degrees (below 90).
    float agentMaxSlope = 45;
    /// Highest step an agent walks up.
    float agentClimb = 0.4f;
    /// Walkable islands smaller than this (square units) are dropped.
    float minRegionArea = 2;
    /// Horizontal voxel size; a third of the agent radius or less keeps corners tight.
    float cellSize = 1.0f / 6;
    /// Vertical voxel size; 0 takes half the cell size.
    float cellHeight = 0;
    /// Tile side in voxels; 0 builds one tile over the whole bounds.
    int tileSize = 0;
    /// The box to build in; a size with any component at or below 0 takes the bounds of the sources.
    glm::vec3 boundsCenter{0};
    glm::vec3 boundsSize{0};
};

/// Builds navigation data at run time with Recast.
class NavMeshBuilder {
public:
    /// Null, with a logged error, when the settings or the sources cannot make navigation data. Tiles with no
    /// walkable surface are left out; sources without triangles inside given bounds make a mesh with no
    /// tiles.
    static std::shared_ptr<NavMeshData> Build(const NavMeshBuildSettings& settings,
                                              std::span<const NavMeshBuildSource> sources);
};

}  // namespace engine

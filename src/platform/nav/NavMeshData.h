#pragma once

#include <glm/glm.hpp>

#include "platform/nav/DetourPtr.h"
#include "platform/nav/NavMeshBuilder.h"

namespace engine {

/// Built navigation: a tiled Detour mesh and the settings it was built for. Shared by the navigation system that
/// uses it and whoever built it.
class NavMeshData {
public:
    NavMeshData(DetourPtr<dtNavMesh> mesh, const NavMeshBuildSettings& settings, glm::vec3 boundsMin,
                glm::vec3 boundsMax);

    const NavMeshBuildSettings& Settings() const { return settings_; }
    glm::vec3 BoundsMin() const { return boundsMin_; }
    glm::vec3 BoundsMax() const { return boundsMax_; }
    /// Tiles that have a walkable surface.
    int TileCount() const { return tileCount_; }
    int PolygonCount() const { return polygonCount_; }
    dtNavMesh& Detour() const { return *mesh_; }

private:
    DetourPtr<dtNavMesh> mesh_;
    NavMeshBuildSettings settings_;
    glm::vec3 boundsMin_;
    glm::vec3 boundsMax_;
    int tileCount_ = 0;
    int polygonCount_ = 0;
};

}  // namespace engine

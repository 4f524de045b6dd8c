/*
 * Takes over a finished Detour mesh together with its settings and bounds, and counts its tiles
 * and polygons once, at construction.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourNavMesh.h>

namespace engine {

NavMeshData::NavMeshData(DetourPtr<dtNavMesh> mesh, const NavMeshBuildSettings& settings, glm::vec3 boundsMin,
                         glm::vec3 boundsMax)
    : mesh_(std::move(mesh)), settings_(settings), boundsMin_(boundsMin), boundsMax_(boundsMax) {
    // Goes through mesh_ because the parameter has been moved from. Unused tile slots have no
    // header and are skipped.
    const dtNavMesh& detour = *mesh_;
    for (int i = 0; i < detour.getMaxTiles(); ++i) {
        const dtMeshTile* tile = detour.getTile(i);
        if (tile == nullptr || tile->header == nullptr) continue;
        ++tileCount_;
        polygonCount_ += tile->header->polyCount;
    }
}

}  // namespace engine

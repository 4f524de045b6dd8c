/*
 * Pairs each Detour type with its own free function, including Detour's headers here so
 * DetourPtr.h needs only forward declarations.
 */
#include "platform/nav/DetourPtr.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

void DetourDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
void DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

}  // namespace engine

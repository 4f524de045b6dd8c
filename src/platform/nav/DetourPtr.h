#pragma once

#include <memory>

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

/// Frees Detour objects with Detour's own allocator.
struct DetourDeleter {
    void operator()(dtCrowd* crowd) const;
    void operator()(dtNavMesh* mesh) const;
    void operator()(dtNavMeshQuery* query) const;
};

template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

}  // namespace engine

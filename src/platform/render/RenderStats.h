#pragma once

#include <cstddef>

namespace engine {

/// What the last drawn frame cost, for the debug overlay and benchmarks.
struct RenderStats {
    size_t cameras = 0;
    size_t drawCalls = 0;
    /// Draws into the sun's shadow map.
    size_t shadowDrawCalls = 0;
    size_t meshes = 0;
    size_t triangles = 0;
    size_t particles = 0;
    size_t labels = 0;
    /// Meshes whose GPU copy was rewritten this frame.
    size_t meshUploads = 0;
};

}  // namespace engine

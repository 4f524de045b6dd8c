#pragma once

#include <string>

#include "platform/input/Key.h"
#include "platform/render/Batch2D.h"
#include "platform/render/RenderStats.h"

namespace engine {

class World;

/// Frame time and object counts in the top-left corner, shown and hidden with a key (F3).
class DebugOverlay {
public:
    bool visible = false;
    Key toggleKey = Key::F3;

    /// Follows the toggle key and the frame time; the render system calls it every frame, window or not.
    void Update(World& world);
    /// The lines shown, from the frame time, the world's counts and the last frame's drawing.
    std::string Text(World& world, const RenderStats& stats) const;
    void Draw(World& world, const RenderStats& stats, Batch2D& batch) const;

private:
    float smoothedDelta_ = 0;
};

}  // namespace engine

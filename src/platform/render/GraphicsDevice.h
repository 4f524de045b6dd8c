#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// A GL 3.3 core context for the render system to draw with, made by a window backend.
class GraphicsDevice {
public:
    virtual ~GraphicsDevice() = default;
    virtual void MakeCurrent() = 0;
    /// True when frames are shown on a surface (a window) rather than only kept off screen.
    virtual bool Presents() const = 0;
    /// The surface's size in pixels.
    virtual glm::ivec2 DrawableSize() const = 0;
};

}  // namespace engine

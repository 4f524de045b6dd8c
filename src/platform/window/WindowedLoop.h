#pragma once

#include <cstdint>
#include <optional>

#include "platform/render/RenderSystem.h"
#include "platform/window/WindowOptions.h"

namespace engine {

class World;

/// Opens a window, draws the world into it and runs `world.Frame(real seconds since the last frame)` until the
/// game or the window asks to quit or the frame limit is reached; resizing the window resizes the application's
/// screen. Returns the frames run, or none (logged) when no window with a GL 3.3 context can be opened. The
/// window closes and the render system lets its graphics go before this returns.
std::optional<uint64_t> RunWindowed(World& world, const WindowOptions& options);

/// Gives a headless world a hidden GL context (a hidden window, or SDL's off-screen driver without a display), so
/// its frames are drawn and screenshots can be taken. The context lives with the world's render system. False
/// (logged) when none can be made.
bool AttachOffscreenGraphics(World& world, const GraphicsOptions& options = {});

}  // namespace engine

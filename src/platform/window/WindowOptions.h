#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// How the windowed run opens its window and how long it lasts.
struct WindowOptions {
    std::string title = "brickroad";
    /// Window size in screen units; portrait like a phone by default.
    int width = 540;
    int height = 960;
    /// Covers the desktop; the size then comes from the display.
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    /// Without vsync (off, or not offered by the driver) the loop sleeps between frames to hold this rate, so an
    /// idle game does not spin a core; none runs as fast as it can.
    std::optional<double> frameRateCap = 60;
    /// Every frame advances the world by this many seconds instead of the real time since the last frame, as a
    /// headless run does: input scripts then replay exactly, at the cost of game time drifting from the clock
    /// when frames are slow.
    std::optional<float> fixedFrameDelta;
    /// Opens the window without showing it (the frames are still drawn and can be captured).
    bool hidden = false;
    /// Multisampling of the frame; 0 turns it off.
    int samples = 4;
    /// Stops after this many frames; none runs until the game or the window asks to quit.
    std::optional<uint64_t> frames;
    /// Mouse (as the touch pointer) and keys feed the world's input. Off when an input script drives the run; the
    /// window's close button still ends it.
    bool deviceInput = true;
};

}  // namespace engine

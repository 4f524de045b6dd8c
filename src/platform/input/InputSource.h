#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"

namespace engine {

/// Where something named is on the screen (a button, by its scene-object name), for input that taps by name;
/// none when nothing of that name is shown. The input layer only asks: whoever shows the things answers (the
/// UI system registers one with the world).
using PointLocator = std::function<std::optional<ScreenPoint>(std::string_view name)>;

/// Where a frame's events come from, so the frame loop polls a device and a recording alike.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the events of `frame` to `out` without clearing it; `locate` (possibly empty) places named
    /// things.
    virtual void Poll(std::uint64_t frame, const PointLocator& locate, std::vector<InputEvent>& out) = 0;
};

/// Replays an InputScript as if it were the device. A named tap is placed when its frame is polled, on the
/// centre of what `locate` finds, and is released on the same point a frame later even if the thing has gone
/// by then (a start button hides itself when pressed). Within a frame the releases of the named taps come
/// first, then the script's events, then the named presses. A name that `locate` cannot place is logged and
/// skipped.
class ScriptInputSource : public InputSource {
  public:
    explicit ScriptInputSource(InputScript script) : script(std::move(script)) {}

    void Poll(std::uint64_t frame, const PointLocator& locate, std::vector<InputEvent>& out) override;

    /// True once every scripted frame has been polled past, so a replay knows when to stop.
    bool Finished(std::uint64_t frame) const { return script.Empty() || frame > script.LastFrame(); }

  private:
    InputScript script;
    std::vector<InputEvent> releases;
    std::uint64_t pressFrame = 0;
};

}  // namespace engine

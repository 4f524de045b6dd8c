#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"

namespace engine {

/// Where a frame's events come from, so the frame loop polls a device and a recording alike.
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Appends the events of `frame` to `out` without clearing it.
    virtual void Poll(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
};

/// Replays an InputScript as if it were the device.
class ScriptInputSource : public InputSource {
  public:
    explicit ScriptInputSource(InputScript script) : script(std::move(script)) {}

    void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override {
        const auto events = script.EventsForFrame(frame);
        out.insert(out.end(), events.begin(), events.end());
    }

    /// True once every scripted frame has been polled past, so a replay knows when to stop.
    bool Finished(std::uint64_t frame) const { return script.Empty() || frame > script.LastFrame(); }

  private:
    InputScript script;
};

}  // namespace engine

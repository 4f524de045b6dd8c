#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

struct InputScriptResult;

/// Recorded per-frame input that stands in for a device in tests and replays.
///
/// Text format, one event per line; `#` starts a comment, blank lines are skipped:
///   <frame> down|move|up <x> <y>
///   <frame> key|keyup <KeyName>
///   <frame> tap <x> <y>                            down at frame, up at frame + 1
///   <frame> drag <x0> <y0> <x1> <y1> <frames>      down at frame, one move per frame for <frames>
///                                                  frames ending on (x1, y1), up the frame after
///   <frame> quit
/// Lines may come in any frame order; events of one frame keep their order in the file.
class InputScript {
  public:
    /// Longest drag accepted, so a typo cannot expand into millions of events.
    static constexpr std::uint64_t kMaxDragFrames = 100000;

    static InputScriptResult Parse(std::string_view text);
    /// Parse errors come back prefixed with the path.
    static InputScriptResult Load(const std::filesystem::path& path);

    /// Empty for a frame with no events.
    std::span<const InputEvent> EventsForFrame(std::uint64_t frame) const;
    /// Frame of the last event; 0 for an empty script.
    std::uint64_t LastFrame() const { return frames.empty() ? 0 : frames.back(); }
    bool Empty() const { return events.empty(); }

  private:
    // Parallel and sorted by frame, so one frame's events are a contiguous slice.
    std::vector<std::uint64_t> frames;
    std::vector<InputEvent> events;
};

/// Either a script, or an error naming the offending line ("input script line 3: unknown event 'jump'").
struct InputScriptResult {
    std::optional<InputScript> script;
    std::string error;
};

}  // namespace engine

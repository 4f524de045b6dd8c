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
///   <frame> secondarydown|secondaryup <x> <y>     the secondary pointer button (the right mouse button)
///   <frame> key|keyup <KeyName>
///   <frame> tap <x> <y>                            down at frame, up at frame + 1
///   <frame> drag <x0> <y0> <x1> <y1> <frames>      down at frame, one move per frame for <frames>
///                                                  frames ending on (x1, y1), up the frame after
///   <frame> tapon <object name>                    down at frame, up at frame + 1, on the centre of what the
///                                                  name shows on screen then (see ScriptInputSource)
///   <frame> quit
/// Lines may come in any frame order; events of one frame keep their order in the file (for named taps see
/// ScriptInputSource).
class InputScript {
  public:
    /// Longest drag accepted, so a typo cannot expand into millions of events.
    static constexpr std::uint64_t kMaxDragFrames = 100000;
    /// Most events a whole script may expand to (some 60 MB at the peak of parsing), so a few drag lines
    /// cannot take all memory.
    static constexpr std::size_t kMaxEvents = 1000000;

    static InputScriptResult Parse(std::string_view text);
    /// Parse errors come back prefixed with the path.
    static InputScriptResult Load(const std::filesystem::path& path);

    /// A tap on something named, whose place is only known while the script plays.
    struct NamedTap {
        std::uint64_t frame;
        std::string name;
    };

    /// Empty for a frame with no events.
    std::span<const InputEvent> EventsForFrame(std::uint64_t frame) const;
    /// The named taps pressed in `frame`, in file order; their releases come a frame later.
    std::span<const NamedTap> NamedTapsForFrame(std::uint64_t frame) const;
    /// Frame of the last event (a named tap's release included); 0 for an empty script.
    std::uint64_t LastFrame() const;
    bool Empty() const { return events.empty() && namedTaps.empty(); }

  private:
    // Parallel and sorted by frame, so one frame's events are a contiguous slice.
    std::vector<std::uint64_t> frames;
    std::vector<InputEvent> events;
    // Sorted by frame.
    std::vector<NamedTap> namedTaps;
};

/// Either a script, or an error naming the offending line ("input script line 3: unknown event 'jump'").
struct InputScriptResult {
    std::optional<InputScript> script;
    std::string error;
};

}  // namespace engine

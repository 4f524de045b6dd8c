#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine {

/// Collects the events of a live session and writes them as an input script that replays it exactly.
class InputRecorder {
  public:
    /// Frames may arrive in any order; one frame's events keep the order given.
    void Record(std::uint64_t frame, std::span<const InputEvent> events);

    /// Script text of everything recorded so far: down/move/up, secondarydown/secondaryup, key/keyup and quit
    /// lines only, without moves that leave the pointer where it already is.
    std::string ToText() const;
    /// Empty on success, otherwise what went wrong.
    [[nodiscard]] std::string Write(const std::filesystem::path& path) const;

    bool Empty() const { return recorded.empty(); }
    void Clear() { recorded.clear(); }

  private:
    struct TimedEvent {
        std::uint64_t frame;
        InputEvent event;
    };

    std::vector<TimedEvent> recorded;
};

}  // namespace engine

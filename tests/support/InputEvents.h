#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/InputEvent.h"

namespace engine::testing {

/// Events grouped by the frame they happen in.
using InputFrames = std::map<std::uint64_t, std::vector<InputEvent>>;

inline InputEvent Pointer(InputEvent::Kind kind, float x, float y) { return {.kind = kind, .x = x, .y = y}; }
inline InputEvent KeyEvent(InputEvent::Kind kind, Key key) { return {.kind = kind, .key = key}; }

}  // namespace engine::testing

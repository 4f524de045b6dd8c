#pragma once

#include <cstdint>

#include "platform/input/Key.h"

namespace engine {

/// One thing the player did, as a device backend or an input script reports it.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit };

    Kind kind = Kind::PointerMove;
    /// Screen pixels, origin bottom-left, y up; only meaningful for pointer events.
    float x = 0;
    float y = 0;
    /// Only meaningful for KeyDown and KeyUp.
    Key key{};
    /// The pointer button of PointerDown and PointerUp: 0 the primary (the left mouse button or the one
    /// tracked touch), 1 the secondary (the right mouse button). The pointer's position is shared by both.
    std::uint8_t button = 0;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace engine

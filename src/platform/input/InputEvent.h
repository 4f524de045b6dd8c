#pragma once

#include "platform/input/Key.h"

namespace engine {

/// One thing the player did, as a device backend or an input script reports it.
/// Pointer events are button 0: the left mouse button or the one tracked touch.
struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Quit };

    Kind kind = Kind::PointerMove;
    /// Screen pixels, origin bottom-left, y up; only meaningful for pointer events.
    float x = 0;
    float y = 0;
    /// Only meaningful for KeyDown and KeyUp.
    Key key{};

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace engine

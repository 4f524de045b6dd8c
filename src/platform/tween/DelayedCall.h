#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace engine {
class World;
}

namespace engine::tween {

/// Calls `callback` once `seconds` have passed: scaled seconds, or real ones with `realTime` (those run while the
/// time scale is 0). Killing the returned tween without completing it cancels the call.
Tween DelayedCall(World& world, float seconds, std::function<void()> callback, bool realTime = false);

}  // namespace engine::tween

#pragma once

#include <glm/glm.hpp>

#include "platform/object/Transform.h"
#include "platform/tween/Tween.h"

namespace engine::tween {

// Tweens of a transform. Each reads its start values when it starts (after its delay), holds the transform by
// handle and ends quietly when the transform's object is destroyed.

/// Moves the world position to `endValue`.
Tween Move(Transform& target, glm::vec3 endValue, float duration);
Tween LocalMove(Transform& target, glm::vec3 endValue, float duration);

namespace detail {
/// Moves one axis (0 x, 1 y, 2 z) and leaves the other two to whoever else moves them.
Tween MoveAxis(Transform& target, int axis, float endValue, float duration, bool local);
}  // namespace detail

inline Tween MoveX(Transform& target, float endValue, float duration) {
    return detail::MoveAxis(target, 0, endValue, duration, false);
}
inline Tween MoveY(Transform& target, float endValue, float duration) {
    return detail::MoveAxis(target, 1, endValue, duration, false);
}
inline Tween MoveZ(Transform& target, float endValue, float duration) {
    return detail::MoveAxis(target, 2, endValue, duration, false);
}
inline Tween LocalMoveX(Transform& target, float endValue, float duration) {
    return detail::MoveAxis(target, 0, endValue, duration, true);
}
inline Tween LocalMoveY(Transform& target, float endValue, float duration) {
    return detail::MoveAxis(target, 1, endValue, duration, true);
}
inline Tween LocalMoveZ(Transform& target, float endValue, float duration) {
    return detail::MoveAxis(target, 2, endValue, duration, true);
}

/// Jumps `numJumps` times (fewer than one count as one) to the world position `endValue`: x and z follow the
/// eased line, y the eased line plus a lift that peaks at `jumpPower` halfway through each jump, in linear time.
/// The last jump lands exactly on `endValue`.
Tween Jump(Transform& target, glm::vec3 endValue, float jumpPower, int numJumps, float duration);
Tween LocalJump(Transform& target, glm::vec3 endValue, float jumpPower, int numJumps, float duration);

/// Scales the local scale to `endValue` on every axis.
Tween Scale(Transform& target, float endValue, float duration);
Tween Scale(Transform& target, glm::vec3 endValue, float duration);

/// Turns by `eulerDelta` degrees (roll z, pitch x, yaw y, as Transform's Euler angles), interpolating the angles
/// themselves, so whole turns spin all the way round: a delta of 360 on an axis ends where it began.
Tween Rotate(Transform& target, glm::vec3 eulerDelta, float duration);
Tween LocalRotate(Transform& target, glm::vec3 eulerDelta, float duration);

/// Shakes the local position about its start: `vibrato` shakes per second, each up to `strength` on each axis,
/// turning from the last one by up to `randomness` degrees, shrinking to nothing with `fadeOut`. The shakes come
/// from the world's seeded generator, so runs repeat; the tween always ends exactly at the start position.
Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, float vibrato = 10, float randomness = 90,
                    bool fadeOut = true, bool snapping = false);

}  // namespace engine::tween

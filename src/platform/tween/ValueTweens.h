#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace engine {
class World;
}

namespace engine::tween {

// Tweens of any value reached through a getter (read once, when the tween starts) and a setter (every step), in
// the current world. They have no target: bind the owner of the value with SetTarget for the alive test. Without
// a current world they log an error and return an inactive handle.

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 endValue, float duration);
/// A colour as four floats: red, green, blue, alpha.
Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 endValue, float duration);

/// Runs a number from `from` to `to`, handing each step's value to `onValue`.
Tween Float(World& world, float from, float to, float duration, std::function<void(float)> onValue);

}  // namespace engine::tween

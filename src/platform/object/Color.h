/*
 * Holds a colour as four floats, opaque white by default, mapping r, g, b, a to x, y, z, w. Lerp
 * does not clamp t: from 0 to 1, t = 1.5 gives 1.5.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

/// A linear RGBA colour with components in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    static Color FromVec4(glm::vec4 v) { return {v.x, v.y, v.z, v.w}; }
    static Color Lerp(Color from, Color to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine

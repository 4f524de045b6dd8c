#pragma once

#include "platform/data/Reflection.h"

#include <glm/vec2.hpp>

namespace engine {

/// An axis-aligned rectangle: screen pixels with the origin bottom-left and y up, or a normalized viewport.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x <= x + width && point.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;

    static void Reflect(TypeBuilder<Rect>& type) {
        type.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
    }
};

}  // namespace engine

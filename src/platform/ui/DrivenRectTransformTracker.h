#pragma once

#include <cstdint>

#include "platform/object/Ref.h"

namespace engine {

class Object;
class RectTransform;

/// Rectangle properties that a component sets by itself.
enum class DrivenTransformProperties : uint8_t {
    None = 0,
    SizeDeltaX = 1 << 0,
    SizeDeltaY = 1 << 1,
};

inline DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
    return static_cast<DrivenTransformProperties>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

/// The record of what one driver sets on one rectangle, kept on the rectangle (`RectTransform::Driven()`) so
/// that editing tools and the layout code can tell a driven property from an authored one. Clear gives them
/// back.
class DrivenRectTransformTracker {
  public:
    void Add(const Object& driver, RectTransform& rect, DrivenTransformProperties properties);
    void Clear();

  private:
    Ref<RectTransform> rect_;
};

}  // namespace engine

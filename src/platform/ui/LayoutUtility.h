#pragma once

#include "platform/ui/LayoutSizes.h"

namespace engine {

class RectTransform;

/// What layout groups read from the elements they place.
class LayoutUtility {
  public:
    /// The larger of what the element's graphic and layout group ask (when enabled), with its LayoutElement's
    /// values put over them; the preferred size is never below the minimum.
    static LayoutSizes GetSizes(const RectTransform& rect, RectAxis axis);
    static float GetPreferredWidth(const RectTransform& rect) {
        return GetSizes(rect, RectAxis::Horizontal).preferred;
    }
    static float GetPreferredHeight(const RectTransform& rect) {
        return GetSizes(rect, RectAxis::Vertical).preferred;
    }
    /// Whether layout groups place this element: its object is active and no LayoutElement tells them to skip
    /// it.
    static bool TakesPart(const RectTransform& rect);
};

}  // namespace engine

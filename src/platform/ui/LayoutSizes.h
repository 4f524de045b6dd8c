#pragma once

namespace engine {

/// The two directions a rectangle is laid out in; layout passes run horizontal first.
enum class RectAxis { Horizontal = 0, Vertical = 1 };

inline int Index(RectAxis axis) {
    return static_cast<int>(axis);
}

/// What an element asks of the layout group that places it along one axis, in canvas units.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    /// Share of the space left over once every element has its preferred size; 0 takes none.
    float flexible = 0;
};

}  // namespace engine

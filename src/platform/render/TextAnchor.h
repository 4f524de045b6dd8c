#pragma once

namespace engine {

/// Which point of a text block (or of the box it is drawn in) sits at the given position.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0, 0.5 or 1 across (left to right) and up (bottom to top) for an anchor.
inline float AnchorX(TextAnchor anchor) { return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f; }
inline float AnchorY(TextAnchor anchor) { return 1 - static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f; }

}  // namespace engine

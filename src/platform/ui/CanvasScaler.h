#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"

namespace engine {

enum class ScaleMode {
    /// One canvas unit is scaleFactor pixels whatever the screen.
    ConstantPixelSize,
    /// The canvas keeps the reference resolution's proportions and grows or shrinks with the screen.
    ScaleWithScreenSize,
};

}  // namespace engine

template <>
struct engine::EnumReflection<engine::ScaleMode> {
    static constexpr std::array members{
        EnumMember<ScaleMode>{ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
        EnumMember<ScaleMode>{ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};

namespace engine {

/// Sits beside a screen canvas and sets how many pixels one canvas unit takes.
class CanvasScaler : public Component {
  public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    /// Pixels per canvas unit in ConstantPixelSize mode.
    float scaleFactor = 1;
    /// The screen size the layout was authored for.
    glm::vec2 referenceResolution{540, 960};
    /// 0 follows the screen's width, 1 its height; in between blends the two (in log space, so halving one
    /// and doubling the other cancel out at 0.5).
    float matchWidthOrHeight = 0;

    /// Pixels per canvas unit on a screen of this size.
    float ScaleFor(glm::ivec2 screen) const;

    static void Reflect(TypeBuilder<CanvasScaler>& type) {
        type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }

  private:
    mutable bool warned_ = false;
};

}  // namespace engine

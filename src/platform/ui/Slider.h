#pragma once

#include <array>

#include "platform/object/AuthoredEvent.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, BottomToTop };

}  // namespace engine

template <>
struct engine::EnumReflection<engine::SliderDirection> {
    static constexpr std::array members{
        EnumMember<SliderDirection>{SliderDirection::LeftToRight, "LeftToRight"},
        EnumMember<SliderDirection>{SliderDirection::BottomToTop, "BottomToTop"}};
};

namespace engine {

/// A value between two bounds shown by a fill rectangle, set by pressing or dragging along the slider.
class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    /// Stretched by its anchors from the start of its parent (the fill area) to the value's place.
    Ref<RectTransform> fillRect;
    /// Raised with the new value (bindings without an argument of their own receive it).
    AuthoredEvent onValueChanged;

    /// Clamped (and rounded with wholeNumbers); raises onValueChanged when the value moves.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    /// Where the value lies between the bounds, 0 to 1.
    float NormalizedValue() const;

    void OnPointerDown(glm::vec2 screenPoint) override;
    void OnDrag(glm::vec2 screenPoint) override;
    void Refresh() override;

    static void Reflect(TypeBuilder<Slider>& type) {
        type.Base<Selectable>()
            .Field("minValue", &Slider::minValue)
            .Field("maxValue", &Slider::maxValue)
            .Field("value", &Slider::value)
            .Field("wholeNumbers", &Slider::wholeNumbers)
            .Field("direction", &Slider::direction)
            .Field("fillRect", &Slider::fillRect)
            .Field("onValueChanged", &Slider::onValueChanged)
            .Method("SetValue", &Slider::SetValue);
    }

  private:
    /// False when the value did not move.
    bool Assign(float newValue);
    void SetFromPoint(glm::vec2 screenPoint);
    void UpdateFill();
    RectAxis Axis() const {
        return direction == SliderDirection::LeftToRight ? RectAxis::Horizontal : RectAxis::Vertical;
    }
};

}  // namespace engine

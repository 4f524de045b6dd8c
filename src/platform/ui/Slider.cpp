/*
 * Turns presses and drags into a value between two limits and shows it by stretching a fill
 * rectangle. Pointer input and SetValue both end in Assign, which limits the value and moves the
 * fill; listeners hear only of real changes.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetValue(float newValue) {
    if (Assign(newValue)) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Assign(newValue);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: from 10 down to 0, a value of 2.5 gives -7.5 / -10 = 0.75.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::OnPointerDown(glm::vec2 screenPoint) {
    Selectable::OnPointerDown(screenPoint);
    SetFromPoint(screenPoint);
}

void Slider::OnDrag(glm::vec2 screenPoint) {
    if (IsPressed()) SetFromPoint(screenPoint);
}

void Slider::Refresh() {
    Selectable::Refresh();
    UpdateFill();
}

bool Slider::Assign(float newValue) {
    // std::clamp needs its bounds in order, so they are sorted in case minValue is the larger.
    newValue = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) newValue = std::round(newValue);
    // Compared after limiting and rounding: asking for 12 on a slider already at its maximum of 10
    // notifies nobody.
    const bool moved = newValue != value;
    value = newValue;
    UpdateFill();
    return moved;
}

// The point is measured along the fill area, so a drag tracks the fill's edge under the finger.
void Slider::SetFromPoint(glm::vec2 screenPoint) {
    if (!IsInteractable()) return;
    const RectTransform* fill = fillRect.Get();
    // The fill's own rectangle changes with the value, so its parent serves as the fixed scale.
    const RectTransform* area = fill != nullptr ? fill->ParentRect() : GetComponent<RectTransform>();
    if (area == nullptr) return;
    const Rect screen = area->ScreenRect();
    const int i = Index(Axis());
    const float length = i == 0 ? screen.width : screen.height;
    if (length <= 0) return;
    // A point at 150 on an area starting at 100 and 200 long gives 0.25, or 2.5 in a range of 0 to
    // 10.
    const float t = std::clamp((screenPoint[i] - screen.Min()[i]) / length, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateFill() {
    RectTransform* fill = fillRect.Get();
    if (fill == nullptr) return;
    const int i = Index(Axis());
    fill->anchorMin[i] = 0;
    fill->anchorMax[i] = NormalizedValue();
}

}  // namespace engine

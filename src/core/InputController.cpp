/*
 * Turns pointer dragging into one running number that the runner reads as its sideways position.
 * SwipeInput watches the button: a press records the anchor point, holding it feeds DragStep, and
 * a release clears the anchor. DragStep moves the anchor to the current pointer, so a frame adds
 * only the distance covered since the previous one.
 */
#include "core/InputController.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/object/World.h"

namespace {

std::string LowerBoundFirst(const glm::vec2& bounds) {
    // An empty text means the bounds are valid; std::clamp in DragStep is undefined when the lower
    // bound exceeds the upper.
    if (bounds.x <= bounds.y) return {};
    return fmt::format("the lower bound (x, {}) is above the upper bound (y, {})", bounds.x, bounds.y);
}

}  // namespace

void InputController::Reflect(engine::TypeBuilder<InputController>& type) {
    type.Field("allowInput", &InputController::allowInput)
        .Field("swipeInputDirection", &InputController::swipeInputDirection)
        .Field("inputSensibility", &InputController::inputSensibility)
        .Field("bounds", &InputController::bounds, LowerBoundFirst);
}

float InputController::SwipeInput() {
    if (!allowInput) return swipeValue;
    const engine::Input& input = GetWorld().GetInput();
    const glm::vec3 pointer(input.PointerPosition().x, input.PointerPosition().y, 0);
    if (input.GetMouseButtonDown(0)) {
        beginTouchMousePos = pointer;  // no movement in the frame the touch begins
    } else if (input.GetMouseButton(0)) {
        swipeValue = DragStep(pointer);
    } else if (input.GetMouseButtonUp(0)) {
        beginTouchMousePos = glm::vec3(0);
    }
    return swipeValue;
}

float InputController::DragStep(glm::vec3 pointer) {
    currentMousePos = pointer;
    const glm::vec3 previous = beginTouchMousePos;
    beginTouchMousePos = currentMousePos;
    if (swipeInputDirection == Direction::Vertical) {
        variation += inputSensibility * ((currentMousePos.y - previous.y) / 150.0f);
    } else {
        // At sensibility 3, a drag from 100 to 175 adds 75 / 150 * 3 = 1.5.
        variation += ((currentMousePos.x - previous.x) / 150.0f) * inputSensibility;
    }
    return std::clamp(variation, bounds.x, bounds.y);
}

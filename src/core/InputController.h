#pragma once

#include <glm/glm.hpp>

#include "core/SingletonMonobehaviour.h"
#include "platform/data/Reflection.h"


/// Turns dragging of the touch pointer into a bounded sideways value for the runner.
class InputController : public SingletonMonobehaviour<InputController> {
public:
    enum class Direction { Vertical = 0, Horizontal = 1 };

    /// While false the swipe value is frozen at its last value.
    bool allowInput = false;
    Direction swipeInputDirection = Direction::Vertical;
    float inputSensibility = 0;
    /// x is the lower bound, y the upper one; files that invert them do not load.
    glm::vec2 bounds{-2, 2};

    /// The current sideways value; the runner asks once per frame.
    float SwipeInput();

    static void Reflect(engine::TypeBuilder<InputController>& type);

private:
    float DragStep(glm::vec3 pointer);

    glm::vec3 beginTouchMousePos{0};
    glm::vec3 currentMousePos{0};
    float swipeValue = 0;
    /// The accumulated drag, never clamped nor reset: a drag past a bound must be undone in full.
    float variation = 0;
};

template <>
struct engine::EnumReflection<InputController::Direction> {
    static constexpr std::array members{
        EnumMember<InputController::Direction>{InputController::Direction::Vertical, "Vertical"},
        EnumMember<InputController::Direction>{InputController::Direction::Horizontal, "Horizontal"}};
};

/*
 * Turns each frame's input events into key, pointer, axis and button state that can be queried by
 * key, number or name. BeginFrame drives everything: it clears the one-frame flags, applies the
 * events in order, then updates the axes from the resulting held keys and pointer movement. Held
 * state carries over between frames, while pressed and released flags last for one. Named buttons
 * store no state of their own; their queries look up the binding and combine the key and pointer
 * queries.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

std::size_t KeyIndex(Key key) {
    return static_cast<std::size_t>(key);
}

// Bitset test, set and reset throw on an index out of range, so key events and key queries check
// here first.
bool ValidKey(Key key) {
    return KeyIndex(key) < kKeyCount;
}

// Stops at the target instead of passing it: from 0.9 toward 1 with a step of 0.25 the result is
// 1, not 1.15. The step must not be negative.
float MoveToward(float current, float target, float maxStep) {
    if (current < target) return std::min(current + maxStep, target);
    return std::max(current - maxStep, target);
}

}  // namespace

Input::Input() {
    AddAxis({.name = "Horizontal", .negative = {Key::Left, Key::A}, .positive = {Key::Right, Key::D}});
    AddAxis({.name = "Vertical", .negative = {Key::Down, Key::S}, .positive = {Key::Up, Key::W}});
    AddAxis({.name = "Mouse X", .source = AxisSource::PointerX, .sensitivity = 0.1f});
    AddAxis({.name = "Mouse Y", .source = AxisSource::PointerY, .sensitivity = 0.1f});
    AddButton({.name = "Fire1", .keys = {Key::LeftCtrl}, .pointer = true});
    AddButton({.name = "Jump", .keys = {Key::Space}});
    AddButton({.name = "Run", .keys = {Key::LeftShift}});
    AddButton({.name = "Submit", .keys = {Key::Enter}});
    AddButton({.name = "Cancel", .keys = {Key::Escape}});
}

void Input::BeginFrame(std::span<const InputEvent> events, float deltaSeconds) {
    // Only the transition flags and the movement are cleared. Held keys, held buttons and the
    // pointer position must survive, because next frame's transitions and movement are measured
    // against them.
    keysDown.reset();
    keysUp.reset();
    for (PointerButton& button : pointerButtons) button.down = button.up = false;
    pointerDelta = {};
    for (const InputEvent& event : events) Apply(event);
    // A negative step would move axis values away from their target, so it counts as no time
    // passing.
    const float step = std::max(deltaSeconds, 0.0f);
    // Runs after all events, since axes read the final held keys and the summed movement of the
    // frame.
    for (AxisState& axis : axes) UpdateAxis(axis, step);
}

void Input::Apply(const InputEvent& event) {
    // Repeated downs (key auto-repeat) and stray ups change nothing, so Down/Up mean real transitions.
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            // The position is updated before the button number is checked, so an event for an
            // unsupported button still moves the pointer.
            MovePointer(event, false);
            if (event.button >= kPointerButtons) break;
            // The old held state must be tested before it is overwritten below. A press and
            // release within one frame leave both down and up set with held false.
            if (!pointerButtons[event.button].held) pointerButtons[event.button].down = true;
            pointerButtons[event.button].held = true;
            break;
        case InputEvent::Kind::PointerMove:
            MovePointer(event, true);
            break;
        case InputEvent::Kind::PointerUp:
            MovePointer(event, true);
            if (event.button >= kPointerButtons) break;
            if (pointerButtons[event.button].held) pointerButtons[event.button].up = true;
            pointerButtons[event.button].held = false;
            break;
        case InputEvent::Kind::KeyDown:
            if (!ValidKey(event.key)) break;
            if (!keysHeld.test(KeyIndex(event.key))) keysDown.set(KeyIndex(event.key));
            keysHeld.set(KeyIndex(event.key));
            break;
        case InputEvent::Kind::KeyUp:
            if (!ValidKey(event.key)) break;
            if (keysHeld.test(KeyIndex(event.key))) keysUp.set(KeyIndex(event.key));
            keysHeld.reset(KeyIndex(event.key));
            break;
        case InputEvent::Kind::Quit:
            quitRequested = true;
            break;
    }
}

void Input::MovePointer(const InputEvent& event, bool countsAsMovement) {
    // The first position ever seen has nothing to move from; a touch landing elsewhere is not a swipe.
    if (pointerKnown && countsAsMovement) {
        // Differences add up over the frame: moves from x 10 to 14 and then to 20 add 4 and 6,
        // giving 10.
        pointerDelta.x += event.x - pointerPosition.x;
        pointerDelta.y += event.y - pointerPosition.y;
    }
    pointerPosition = {event.x, event.y};
    pointerKnown = true;
}

void Input::UpdateAxis(AxisState& axis, float deltaSeconds) const {
    const AxisBinding& binding = axis.binding;
    // Pointer axes ignore the elapsed time: 30 pixels at a sensitivity of 0.1 read 3 at any frame
    // rate, and drop to 0 in a frame without movement.
    if (binding.source != AxisSource::Keys) {
        const float pixels = binding.source == AxisSource::PointerX ? pointerDelta.x : pointerDelta.y;
        axis.raw = pixels * binding.sensitivity;
        axis.value = axis.raw;
        return;
    }
    const auto anyHeld = [this](const std::vector<Key>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](Key key) { return GetKey(key); });
    };
    // Several held keys on one side still count once, and keys held on both sides give 0, which
    // then falls back by gravity as if nothing were held.
    axis.raw = (anyHeld(binding.positive) ? 1.0f : 0.0f) - (anyHeld(binding.negative) ? 1.0f : 0.0f);
    if (axis.raw == 0.0f) {
        axis.value = MoveToward(axis.value, 0.0f, binding.gravity * deltaSeconds);
        return;
    }
    // The product is negative only when the value and the new direction have opposite signs. With
    // sensitivity 10 and a 0.02 second frame, a value of 0.5 with raw -1 restarts at 0 and ends at
    // -0.2; without snap it would be 0.3.
    if (binding.snap && axis.value * axis.raw < 0.0f) axis.value = 0.0f;
    axis.value = MoveToward(axis.value, axis.raw, binding.sensitivity * deltaSeconds);
}

const Input::PointerButton* Input::FindPointerButton(int button) const {
    // The negative check comes before the cast, which would turn -1 into a huge index.
    return button >= 0 && button < kPointerButtons ? &pointerButtons[static_cast<std::size_t>(button)]
                                                   : nullptr;
}

bool Input::GetMouseButtonDown(int button) const {
    const PointerButton* state = FindPointerButton(button);
    return state != nullptr && state->down;
}

bool Input::GetMouseButton(int button) const {
    const PointerButton* state = FindPointerButton(button);
    return state != nullptr && state->held;
}

bool Input::GetMouseButtonUp(int button) const {
    const PointerButton* state = FindPointerButton(button);
    return state != nullptr && state->up;
}

int Input::TouchCount() const {
    const PointerButton& touch = pointerButtons[0];
    // Testing down and up as well as held keeps a tap that began and ended within this frame
    // visible.
    return touch.held || touch.down || touch.up ? 1 : 0;
}

bool Input::GetKeyDown(Key key) const {
    return ValidKey(key) && keysDown.test(KeyIndex(key));
}

bool Input::GetKey(Key key) const {
    return ValidKey(key) && keysHeld.test(KeyIndex(key));
}

bool Input::GetKeyUp(Key key) const {
    return ValidKey(key) && keysUp.test(KeyIndex(key));
}

bool Input::AnyKeyDown() const {
    // The secondary pointer button does not count here.
    return keysDown.any() || GetMouseButtonDown(0);
}

float Input::GetAxis(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis ? axis->value : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const {
    const AxisState* axis = FindAxis(name);
    return axis ? axis->raw : 0.0f;
}

bool Input::GetButton(std::string_view name) const {
    const ButtonBinding* button = FindButton(name);
    if (!button) return false;
    if (button->pointer && GetMouseButton()) return true;
    return std::any_of(button->keys.begin(), button->keys.end(), [this](Key key) { return GetKey(key); });
}

bool Input::GetButtonDown(std::string_view name) const {
    const ButtonBinding* button = FindButton(name);
    if (!button) return false;
    if (button->pointer && GetMouseButtonDown()) return true;
    // Each key is tested on its own, so pressing a second bound key while the first is held reads
    // as down again.
    return std::any_of(button->keys.begin(), button->keys.end(), [this](Key key) { return GetKeyDown(key); });
}

bool Input::GetButtonUp(std::string_view name) const {
    const ButtonBinding* button = FindButton(name);
    if (!button) return false;
    if (button->pointer && GetMouseButtonUp()) return true;
    // One bound key going up is enough, even while another still holds the button, so GetButton
    // and GetButtonUp can both be true.
    return std::any_of(button->keys.begin(), button->keys.end(), [this](Key key) { return GetKeyUp(key); });
}

void Input::AddAxis(AxisBinding axis) {
    for (AxisState& existing : axes) {
        if (existing.binding.name == axis.name) {
            // Replaces the whole state in place, which sets both raw and value back to 0. Keeping
            // names unique matters because lookups stop at the first match.
            existing = {std::move(axis)};
            return;
        }
    }
    axes.push_back({std::move(axis)});
}

void Input::AddButton(ButtonBinding button) {
    for (ButtonBinding& existing : buttons) {
        if (existing.name == button.name) {
            existing = std::move(button);
            return;
        }
    }
    buttons.push_back(std::move(button));
}

bool Input::SetAxisSensitivity(std::string_view name, float sensitivity) {
    for (AxisState& axis : axes) {
        if (axis.binding.name == name) {
            // The current raw and smoothed values stay as they are until the next BeginFrame.
            axis.binding.sensitivity = sensitivity;
            return true;
        }
    }
    return false;
}

// The pointer refers into the axes vector, so it must not be kept across AddAxis.
const Input::AxisState* Input::FindAxis(std::string_view name) const {
    for (const AxisState& axis : axes) {
        if (axis.binding.name == name) return &axis;
    }
    return nullptr;
}

const ButtonBinding* Input::FindButton(std::string_view name) const {
    for (const ButtonBinding& button : buttons) {
        if (button.name == name) return &button;
    }
    return nullptr;
}

}  // namespace engine

/*
 * Maps two keys to motor changes on one character, with `current_` recording the last switch that
 * was accepted.
 */
#include "yard/MotorSwitchKeys.h"

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"

void MotorSwitchKeys::Update() {
    const engine::Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(engine::Key::F)) Switch(current_ == kFirstPerson ? kJoystick : kFirstPerson);
    // Sees the result of the F check above: from the joystick, both keys in one frame end on
    // navigation.
    if (input.GetKeyDown(engine::Key::G)) Switch(current_ == kNavigation ? kJoystick : kNavigation);
}

void MotorSwitchKeys::Switch(int index) {
    AICharacterController* driven = character.Get();
    if (driven == nullptr) {
        engine::Log::Error("{}: no character to switch motors on", Name());
        return;
    }
    // A refused switch leaves `current_` alone, so the next key press still toggles from the motor
    // in use.
    if (!driven->SetCurrentMotor(index)) return;
    current_ = index;
    if (index != kNavigation) return;
    // The goal's position is read once, at the switch. If this fails, the navigation motor stays
    // selected.
    if (const engine::Transform* goal = destination.Get();
        goal == nullptr || !driven->SetDestination(goal->Position()))
        engine::Log::Error("{}: the navigation motor has nowhere it can walk to", Name());
}

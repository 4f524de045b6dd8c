/*
 * Feeds the joystick into the walking body: the listener added on enable only stores the stick's
 * latest value, and UpdateMovement later hands it to the body together with the move speed.
 */
#include "characters/ArcadeIdleCharacterMotor.h"

#include "characters/TouchJoystick.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsSystem.h"

void ArcadeIdleCharacterMotor::Awake() {
    TurningCharacterMotor::Awake();
    body.Find(*this);
}

void ArcadeIdleCharacterMotor::OnEnable() {
    body.SetEnabled(true);
    if (TouchJoystick* stick = TouchJoystick::Instance())
        stick->onInput.AddListener(*this, [this](glm::vec2 value) { OnInput(value); });
    TurningCharacterMotor::OnEnable();
}

void ArcadeIdleCharacterMotor::OnDisable() {
    body.SetEnabled(false);
    // The motor itself is the key the listener was added under. The stick may be gone by now,
    // hence the null check.
    if (TouchJoystick* stick = TouchJoystick::Instance()) stick->onInput.RemoveListener(*this);
    // Whatever the stick said last is stale by the time this motor drives again.
    input = glm::vec2(0);
}

glm::vec3 ArcadeIdleCharacterMotor::velocity() const {
    return body.Velocity();
}

bool ArcadeIdleCharacterMotor::MovePosition(glm::vec3 position) {
    GetTransform().SetPosition(position);
    engine::PhysicsSystem::Of(GetWorld()).SyncTransforms();
    return true;
}

void ArcadeIdleCharacterMotor::UpdateMovement() {
    // The stored value is driven again on each call until the stick reports another.
    body.Drive(moveSpeed, input);
}

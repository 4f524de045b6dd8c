/*
 * Runs the per-frame sequence of a turning motor: copy settings, rotate the model, move, then
 * write the animator's speed. Rotation comes before movement, so it uses the velocity left by
 * earlier movement, while the animator step reads it afterwards.
 */
#include "characters/TurningCharacterMotor.h"

#include "characters/AICharacterController.h"

bool TurningCharacterMotor::LookAt(glm::vec3 direction) {
    lookAtDirection = direction;
    return true;
}

void TurningCharacterMotor::Start() {
    TakeOverModel();
}

void TurningCharacterMotor::OnEnable() {
    TakeOverModel();
}

void TurningCharacterMotor::TakeOverModel() {
    // The settings come first because they supply the model that receives the rotation.
    UpdateParameters();
    HandOverModelRotation(characterTransform.Get());
}

void TurningCharacterMotor::Update() {
    UpdateParameters();
    UpdateRotation();
    UpdateMovement();
    UpdateAnimator();
}

void TurningCharacterMotor::UpdateParameters() {
    const AICharacterController* owner = character.Get();
    // Without a character, the copies from the last successful refresh stay in use.
    if (owner == nullptr) return;
    rotationSpeed = owner->rotationSpeed;
    characterTransform = owner->character;
    const ICharacterAnimationController* animation = owner->Animation();
    // Looked up again every frame, so a replaced animator is picked up.
    animator = animation != nullptr ? animation->Animator() : nullptr;
    reverse = owner->moveBackwards;
    moveSpeed = MovingBackwards() ? owner->moveSpeed : owner->moveBackwardsSpeed;
}

void TurningCharacterMotor::UpdateRotation() {
    if (engine::Transform* model = characterTransform.Get())
        TurnModel(*model, lookAtDirection, velocity(), rotationSpeed);
}

void TurningCharacterMotor::UpdateAnimator() {
    if (engine::Animator* played = animator.Get())
        WriteSpeedParameter(*played, velocity(), MovingBackwards());
}

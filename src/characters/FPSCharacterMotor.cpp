#include "characters/FPSCharacterMotor.h"

#include <algorithm>
#include <cmath>

#include "characters/AICharacterController.h"
#include "platform/input/Input.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"

namespace {

/// Degrees in [-180, 180), so that a camera tilted up reads as a small negative pitch rather than almost a
/// whole turn, which the clamp would snap to the opposite limit.
float SignedDegrees(float degrees) {
    const float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    return (wrapped < 0 ? wrapped + 360.0f : wrapped) - 180.0f;
}

}  // namespace

void FPSCharacterMotor::Awake() {
    CharacterMotor::Awake();
    body.Find(*this);
}

void FPSCharacterMotor::Start() {
    TakeAnglesFromObject();
    UpdateParameters();
}

void FPSCharacterMotor::OnEnable() {
    body.SetEnabled(true);
    if (engine::Transform* view = camera.Get()) view->GetSceneObject().SetActive(true);
    TakeAnglesFromObject();
    UpdateParameters();
}

void FPSCharacterMotor::OnDisable() {
    body.SetEnabled(false);
    if (engine::Transform* view = camera.Get()) view->GetSceneObject().SetActive(false);
}

void FPSCharacterMotor::Update() {
    UpdateParameters();
    UpdateRotation();
    UpdateMovement();
    UpdateAnimator();
}

void FPSCharacterMotor::TakeAnglesFromObject() {
    const glm::vec3 angles = GetTransform().LocalEulerAngles();
    rotY = SignedDegrees(angles.y);
    rotX = std::clamp(SignedDegrees(angles.x), -clampAngle, clampAngle);
}

glm::vec3 FPSCharacterMotor::velocity() const {
    return body.Velocity();
}

bool FPSCharacterMotor::MovePosition(glm::vec3 position) {
    GetTransform().SetPosition(position);
    return true;
}

void FPSCharacterMotor::UpdateParameters() {
    const AICharacterController* owner = character.Get();
    if (owner == nullptr) return;
    moveSpeed = owner->moveSpeed;
    const ICharacterAnimationController* animation = owner->Animation();
    animator = animation != nullptr ? animation->Animator() : nullptr;
}

void FPSCharacterMotor::UpdateRotation() {
    const engine::Input& keys = GetWorld().GetInput();
    const float dt = GetTime().DeltaTime();
    rotY += keys.GetAxis("Mouse X") * mouseSensitivity * dt;
    rotX -= keys.GetAxis("Mouse Y") * mouseSensitivity * dt;
    rotX = std::clamp(rotX, -clampAngle, clampAngle);
    GetTransform().SetLocalEulerAngles({0, rotY, 0});
    if (engine::Transform* view = camera.Get()) view->SetLocalEulerAngles({rotX, 0, 0});
}

void FPSCharacterMotor::UpdateMovement() {
    body.SetEnabled(true);
    const engine::Input& keys = GetWorld().GetInput();
    // Scaled by the speed, then clamped to [-1, 1] by the walking component: a held key is full input at any
    // speed of 1 or more.
    body.Drive(moveSpeed,
               {keys.GetAxisRaw("Horizontal") * moveSpeed, keys.GetAxisRaw("Vertical") * moveSpeed});
}

void FPSCharacterMotor::UpdateAnimator() {
    engine::Animator* played = animator.Get();
    if (played == nullptr) return;
    // A character that cannot move reads as standing rather than dividing by zero.
    played->SetFloat("Speed", moveSpeed > 0 ? currentSpeed() / moveSpeed : 0.0f);
}

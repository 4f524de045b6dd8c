/*
 * Keeps one point in both world and platform space: each frame the platform's current transform
 * turns the local copy into a new world point, and the difference from the old one is how far the
 * platform carried it.
 */
#include "characters/CharacterMoveWithPlatform.h"

#include "characters/IAICharacter.h"
#include "platform/object/SceneObject.h"
#include "platform/physics/CharacterController.h"

void CharacterMoveWithPlatform::SetActivePlatform(engine::Transform* platform) {
    activePlatform = platform;
    // RememberPoint uses the platform without a check, so clearing it must skip this.
    if (platform != nullptr) RememberPoint();
}

void CharacterMoveWithPlatform::Start() {
    controller = GetComponent<engine::CharacterController>();
    character = GetComponent<IAICharacter>();
}

void CharacterMoveWithPlatform::Update() {
    engine::Transform* platform = activePlatform.Get();
    if (platform == nullptr) return;
    const glm::vec3 newPoint = platform->TransformPoint(activeLocalPlatformPoint);
    moveDirection = newPoint - activeGlobalPlatformPoint;
    if (glm::length(moveDirection) > 0.001f) {
        if (IAICharacter* carried = character.Get()) carried->MovePosition(newPoint);
    }
    // Reads the position afresh, so a refused move is not taken as done.
    RememberPoint();
}

void CharacterMoveWithPlatform::RememberPoint() {
    activeGlobalPlatformPoint = GetTransform().Position();
    activeLocalPlatformPoint = activePlatform->InverseTransformPoint(activeGlobalPlatformPoint);
}

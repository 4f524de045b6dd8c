#pragma once

#include <glm/glm.hpp>

#include "characters/CharacterMovement.h"
#include "platform/object/Ref.h"
#include "platform/physics/CharacterController.h"

/// The capsule controller and the walking component that a player-driven motor steers, both on the motor's
/// object. Either may be missing; then nothing is driven and the velocity is zero.
struct WalkingBody {
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<CharacterMovement> movement;

    void Find(const engine::Component& motor);
    void SetEnabled(bool enabled) const;
    /// The capsule controller's velocity.
    glm::vec3 Velocity() const;
    /// The walking speed and input for the next physics steps.
    void Drive(float walkSpeed, glm::vec2 input) const;
};

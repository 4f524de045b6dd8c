/*
 * Forwards a motor's commands to two sibling components, each checked separately, so one still
 * works when the other is absent. Find must run first, since the other methods use the references
 * it stores.
 */
#include "characters/WalkingBody.h"

void WalkingBody::Find(const engine::Component& motor) {
    controller = motor.GetComponent<engine::CharacterController>();
    movement = motor.GetComponent<CharacterMovement>();
}

void WalkingBody::SetEnabled(bool enabled) const {
    if (engine::CharacterController* capsule = controller.Get()) capsule->SetEnabled(enabled);
    if (CharacterMovement* walker = movement.Get()) walker->SetEnabled(enabled);
}

glm::vec3 WalkingBody::Velocity() const {
    const engine::CharacterController* capsule = controller.Get();
    return capsule != nullptr ? capsule->Velocity() : glm::vec3(0);
}

// Only stores values on the walking component; nothing moves in this call.
void WalkingBody::Drive(float walkSpeed, glm::vec2 input) const {
    CharacterMovement* walker = movement.Get();
    if (walker == nullptr) return;
    walker->m_WalkSpeed = walkSpeed;
    walker->m_Input = input;
}

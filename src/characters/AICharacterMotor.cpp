/*
 * Connects a character's movement requests to a navigation agent. Awake caches the agent, which is
 * then switched on and off together with the motor. Requests go to the agent only while it is
 * usable, and UpdateMovement refreshes its speed.
 */
#include "characters/AICharacterMotor.h"

#include "characters/AICharacterController.h"
#include "platform/nav/NavMeshAgent.h"

void AICharacterMotor::Awake() {
    TurningCharacterMotor::Awake();
    agent_ = GetComponent<engine::NavMeshAgent>();
    // The agent must not rotate the object, or it would compete with the turning this motor does
    // itself.
    if (engine::NavMeshAgent* walker = agent_.Get()) walker->updateRotation = false;
}

void AICharacterMotor::OnEnable() {
    if (engine::NavMeshAgent* walker = agent_.Get()) walker->SetEnabled(true);
    TurningCharacterMotor::OnEnable();
}

void AICharacterMotor::OnDisable() {
    if (engine::NavMeshAgent* walker = agent_.Get()) walker->SetEnabled(false);
}

glm::vec3 AICharacterMotor::velocity() const {
    const engine::NavMeshAgent* walker = agent_.Get();
    return walker != nullptr ? walker->Velocity() : glm::vec3(0);
}

bool AICharacterMotor::AgentUsable() const {
    const engine::NavMeshAgent* walker = agent_.Get();
    return walker != nullptr && walker->IsActiveAndEnabled() && walker->IsOnNavMesh();
}

bool AICharacterMotor::MovePosition(glm::vec3 position) {
    if (AgentUsable()) {
        agent_->Warp(position);
    } else {
        GetTransform().SetPosition(position);
    }
    return true;
}

bool AICharacterMotor::SetDestination(glm::vec3 position) {
    if (!AgentUsable()) return false;
    // Stop leaves this flag set, so it is cleared first or the agent would hold still despite its
    // new destination.
    agent_->isStopped = false;
    return agent_->SetDestination(position);
}

bool AICharacterMotor::Stop() {
    if (AgentUsable()) agent_->isStopped = true;
    return true;
}

void AICharacterMotor::UpdateMovement() {
    engine::NavMeshAgent* walker = agent_.Get();
    if (walker == nullptr) return;
    const AICharacterController* owner = character.Get();
    // Speed 5 with multiplier 1.5 gives 7.5; without a character the multiplier is 1.
    walker->speed = moveSpeed * (owner != nullptr ? owner->moveSpeedMultiplier : 1.0f);
}

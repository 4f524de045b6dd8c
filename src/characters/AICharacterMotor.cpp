#include "characters/AICharacterMotor.h"

#include "characters/AICharacterController.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"

void AICharacterMotor::Awake() {
    CharacterMotor::Awake();
    agent_ = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* walker = agent_.Get()) walker->updateRotation = false;
}

void AICharacterMotor::Start() {
    UpdateParameters();
    HandOverModelRotation(characterTransform.Get());
}

void AICharacterMotor::OnEnable() {
    if (engine::NavMeshAgent* walker = agent_.Get()) walker->SetEnabled(true);
    UpdateParameters();
    HandOverModelRotation(characterTransform.Get());
}

void AICharacterMotor::OnDisable() {
    if (engine::NavMeshAgent* walker = agent_.Get()) walker->SetEnabled(false);
}

void AICharacterMotor::Update() {
    UpdateParameters();
    UpdateRotation();
    UpdateMovement();
    UpdateAnimator();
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
    agent_->isStopped = false;
    return agent_->SetDestination(position);
}

bool AICharacterMotor::Stop() {
    if (AgentUsable()) agent_->isStopped = true;
    return true;
}

bool AICharacterMotor::LookAt(glm::vec3 direction) {
    lookAtDirection = direction;
    return true;
}

void AICharacterMotor::UpdateParameters() {
    const AICharacterController* owner = character.Get();
    if (owner == nullptr) return;
    rotationSpeed = owner->rotationSpeed;
    characterTransform = owner->character;
    const ICharacterAnimationController* animation = owner->Animation();
    animator = animation != nullptr ? animation->Animator() : nullptr;
    reverse = owner->moveBackwards;
    moveSpeed = MovingBackwards() ? owner->moveSpeed : owner->moveBackwardsSpeed;
}

void AICharacterMotor::UpdateRotation() {
    if (engine::Transform* model = characterTransform.Get())
        TurnModel(*model, lookAtDirection, velocity(), rotationSpeed);
}

void AICharacterMotor::UpdateMovement() {
    engine::NavMeshAgent* walker = agent_.Get();
    if (walker == nullptr) return;
    const AICharacterController* owner = character.Get();
    walker->speed = moveSpeed * (owner != nullptr ? owner->moveSpeedMultiplier : 1.0f);
}

void AICharacterMotor::UpdateAnimator() {
    if (engine::Animator* played = animator.Get())
        WriteSpeedParameter(*played, velocity(), MovingBackwards());
}

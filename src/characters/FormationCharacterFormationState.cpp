/*
 * Steers a formation member by copying its slot from FormationCharacterController on every state
 * update, so a slot moved by a new layout is followed without any notification.
 */
#include "characters/FormationCharacterFormationState.h"

#include "characters/AICharacterController.h"
#include "characters/FormationCharacterController.h"

void FormationCharacterFormationState::Awake() {
    AICharacterBaseState::Awake();
    formation = GetComponent<FormationCharacterController>();
}

void FormationCharacterFormationState::UpdateState() {
    AICharacterController* walker = character.Get();
    const FormationCharacterController* member = formation.Get();
    if (walker == nullptr || member == nullptr) return;
    destination = member->targetPosition;
    direction = member->targetDirection;
    if (walker->HasReached(destination, 1)) {
        walker->Stop();
        walker->LookAt(direction);
    } else {
        walker->SetDestination(destination);
        // A zero direction replaces the slot's facing while walking, and again in ExitState, so it
        // does not outlast the stand.
        walker->LookAt(glm::vec3(0));
    }
}

void FormationCharacterFormationState::ExitState() {
    if (AICharacterController* walker = character.Get()) {
        walker->Stop();
        walker->LookAt(glm::vec3(0));
    }
}

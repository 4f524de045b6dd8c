/*
 * Looks up the AI character on the state's own object at wake-up.
 */
#include "characters/AICharacterBaseState.h"

#include "characters/AICharacterController.h"

void AICharacterBaseState::Awake() {
    character = GetComponent<AICharacterController>();
}

/*
 * Enrols the character on this object in a formation once, at start, and switches its AI to the
 * formation state. If any of the three parts is missing, it logs an error and changes nothing.
 */
#include "yard/FormationMember.h"

#include "characters/AICharacterController.h"
#include "characters/FormationCharacterController.h"
#include "characters/FormationCharacterFormationState.h"
#include "platform/log/Log.h"

void FormationMember::Start() {
    FormationController* joined = formation.Get();
    auto* member = GetComponent<FormationCharacterController>();
    auto* walker = GetComponent<AICharacterController>();
    if (joined == nullptr || member == nullptr || walker == nullptr) {
        engine::Log::Error(
            "{}: a formation member needs a formation, a FormationCharacterController and an "
            "AICharacterController",
            Name());
        return;
    }
    // Joins first, so the character is already a member when the formation state takes over.
    joined->AddCharacter(*member);
    walker->ChangeState<FormationCharacterFormationState>();
}

/*
 * Adds the character components to the global type registry, the same one in which
 * CharacterTriggerController looks up a collider's type name for its error message.
 */
#include "characters/CharacterTypes.h"

#include "characters/AICharacterController.h"
#include "characters/AICharacterMotor.h"
#include "characters/ArcadeIdleCharacterMotor.h"
#include "characters/CharacterFollowerController.h"
#include "characters/CharacterMovement.h"
#include "characters/CharacterTriggerController.h"
#include "characters/FPSCharacterMotor.h"
#include "characters/FormationCharacterController.h"
#include "characters/FormationCharacterFormationState.h"
#include "characters/FormationController.h"
#include "characters/TouchJoystick.h"
#include "platform/data/Reflection.h"

// Each type is listed by hand, so a new component has to be added here as well as declared.
// ColumnFormationController has no header of its own: it is declared beside FormationController.
void RegisterCharacterTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<CharacterMoveWithPlatform>();
    registry.Add<CharacterAnimationController>();
    registry.Add<CharacterTriggerController>();
    registry.Add<AICharacterController>();
    registry.Add<AICharacterMotor>();
    registry.Add<ArcadeIdleCharacterMotor>();
    registry.Add<FPSCharacterMotor>();
    registry.Add<CharacterMovement>();
    registry.Add<TouchJoystick>();
    registry.Add<AICharacterIdleState>();
    registry.Add<FormationCharacterController>();
    registry.Add<FormationCharacterFormationState>();
    registry.Add<FormationController>();
    registry.Add<ColumnFormationController>();
    registry.Add<CharacterFollowerController>();
}

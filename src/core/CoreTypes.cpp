/*
 * Adds the core components, data assets and state machine types to the one global type registry.
 */
#include "core/CoreTypes.h"

#include "core/CameraFade.h"
#include "core/EndGameUIController.h"
#include "core/GameLevelsController.h"
#include "core/GameManager.h"
#include "core/InputController.h"
#include "core/LevelLoader.h"
#include "core/LevelNumberText.h"
#include "core/PauseController.h"
#include "core/PlayerController.h"
#include "core/SDKWenraInit.h"
#include "core/StartButtonController.h"
#include "core/StateMachine.h"
#include "platform/data/Reflection.h"

void RegisterCoreTypes() {
    auto& registry = engine::TypeRegistry::Global();
    // The data types come ahead of the components that refer to them, but the list is not strictly
    // in dependency order: GameManager is added before PlayerController, the type of its player
    // field.
    registry.Add<StateTransition>();
    registry.Add<StateMachine>();
    registry.Add<GameData>();
    registry.Add<GameManager>();
    registry.Add<SDKWenraInit>();
    registry.Add<GameLevelData>();
    registry.Add<GameLevelsController>();
    registry.Add<InputController>();
    registry.Add<PlayerController>();
    registry.Add<StartButtonController>();
    registry.Add<PauseController>();
    registry.Add<EndGameUIController>();
    registry.Add<LevelLoader>();
    registry.Add<LevelNumberText>();
    registry.Add<CameraFade>();
}

/*
 * Gathers type registration into a single call by running each module's own function in turn, the
 * engine's modules before the game's. Each function decides which types it adds, so a new type in
 * a listed module needs no change here, while a new module needs its header and its call.
 */
#include "types/AllTypes.h"

#include "characters/CharacterTypes.h"
#include "combat/CombatTypes.h"
#include "core/CoreTypes.h"
#include "economy/idle/EconomyTypes.h"
#include "interaction/InteractionTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/path/PathTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"
#include "platform/valueanim/ValueAnimTypes.h"
#include "resources/ResourceTypes.h"
#include "runner/RunnerTypes.h"
#include "save/SaveTypes.h"
#include "ui/WidgetTypes.h"
#include "unlockables/UnlockableTypes.h"
#include "yard/YardTypes.h"

void RegisterAllTypes() {
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterPathTypes();
    engine::RegisterAnimTypes();
    engine::RegisterRenderTypes();
    engine::RegisterUiTypes();
    engine::RegisterValueAnimTypes();
    // From here on the functions are the game's own, in the global namespace rather than in
    // engine.
    RegisterCoreTypes();
    RegisterWidgetTypes();
    RegisterInteractionTypes();
    RegisterRunnerTypes();
    RegisterSaveTypes();
    RegisterCharacterTypes();
    RegisterCombatTypes();
    RegisterEconomyTypes();
    RegisterResourceTypes();
    RegisterUnlockableTypes();
    RegisterYardTypes();
}

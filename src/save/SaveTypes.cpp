/*
 * Hands the save system's four types to the one global type registry, the process-wide list that
 * registration for the whole program adds to.
 */
#include "save/SaveTypes.h"

#include "platform/data/Reflection.h"
#include "save/SaveManager.h"
#include "save/SavedEntity.h"
#include "save/SavedObjectController.h"
#include "save/TaskController.h"

void RegisterSaveTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<EntitySaveSystem::Util::TaskController>();
    registry.Add<EntitySaveSystem::SavedEntity>();
    registry.Add<EntitySaveSystem::SaveManager>();
    registry.Add<SavedObjectController>();
}

/*
 * Resolves the manager lazily: a lookup that finds none leaves the reference empty, so the next
 * call tries again.
 */
#include "save/SavedEntity.h"

#include "save/SaveManager.h"

namespace EntitySaveSystem {

Base::BaseSaveManager<EntitySaveSystem::SaveData>* SavedEntity::SaveManager() {
    if (!saveManager) saveManager = EntitySaveSystem::SaveManager::Instance();
    return saveManager.Get();
}

}  // namespace EntitySaveSystem

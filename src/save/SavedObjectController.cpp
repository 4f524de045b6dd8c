/*
 * Carries one integer to and from its entity's record: setting it only marks it dirty, and the
 * record changes when SaveState runs.
 */
#include "save/SavedObjectController.h"

#include "save/SaveManager.h"

void SavedObjectController::Awake() { EntitySaveSystem::SaveManager::AddListener(*this); }

void SavedObjectController::SetValue(int v) {
    value = v;
    EntitySaveSystem::SaveManager::SetDirty(*this, false);
}

void SavedObjectController::SaveState(EntitySaveSystem::SavedEntityData& data) { data.SetValue("value", value); }

void SavedObjectController::LoadSavedState(EntitySaveSystem::SavedEntityData& data) {
    value = data.GetValue("value", 0);
}

#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "save/BaseSaveManager.h"
#include "save/BaseSavedEntity.h"
#include "save/SaveData.h"

namespace EntitySaveSystem {

/// The game's saved entity, saved by the authored manager or else by the scene's SaveManager.
class SavedEntity : public Base::BaseSavedEntity<EntitySaveSystem::SaveData> {
public:
    /// The authored manager while it is alive; otherwise SaveManager::Instance(), which is then remembered.
    Base::BaseSaveManager<EntitySaveSystem::SaveData>* SaveManager() override;

    static void Reflect(engine::TypeBuilder<SavedEntity>& type) {
        type.Base<Base::BaseSavedEntity<EntitySaveSystem::SaveData>>().Field("saveManager", &SavedEntity::saveManager);
    }

private:
    engine::Ref<Base::BaseSaveManager<EntitySaveSystem::SaveData>> saveManager;
};

}  // namespace EntitySaveSystem

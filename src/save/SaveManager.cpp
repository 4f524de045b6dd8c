#include "save/SaveManager.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/World.h"
#include "platform/storage/Utf8.h"

namespace EntitySaveSystem {

SaveManager* SaveManager::Instance() {
    if (!instance) {
        const engine::World* world = engine::World::Current();
        instance = world != nullptr ? world->FindObjectOfType<SaveManager>() : nullptr;
    }
    return instance.Get();
}

void SaveManager::Awake() {
    BaseSaveManager::Awake();
    instance = this;
}

void SaveManager::OnDestroy() {
    BaseSaveManager::OnDestroy();
    instance.Reset();
}

void SaveManager::OnInit() {
    std::vector<SavedEntity*> found;
    GetWorld().FindObjectsOfType(found, true);
    // The document is UTF-8: such an id would be written changed and never match its record again.
    std::erase_if(found, [](const SavedEntity* entity) {
        const std::optional<std::string> readable =
            entity->Ignore() ? std::nullopt : engine::RepairedUtf8(entity->Id());
        if (!readable) return false;
        engine::Log::Error("[SaveManager] the saved entity on '{}' has an id that is not valid UTF-8 ('{}'); "
                           "it is not saved",
                           entity->GetSceneObject().Name(), *readable);
        return true;
    });
    entities.assign(found.begin(), found.end());
}

void SaveManager::OnSaveData(EntitySaveSystem::SaveData& document) {
    ForEachEntity([&document](SavedEntity& entity) {
        const auto* record = document.entities.Find(entity.Id(), entity.RecordPosition());
        if (record == nullptr || !*record || !entity.IsDirty()) return;
        entity.SetDirty(false);
        entity.GetSaveState(**record);
    });
}

void SaveManager::OnLoadData(EntitySaveSystem::SaveData& document) {
    ForEachEntity([&document](SavedEntity& entity) {
        const auto* record = document.entities.Find(entity.Id(), entity.RecordPosition());
        if (record == nullptr) return;
        entity.SetDirty(false);
        entity.SetSaveState(*record);
    });
}

void SaveManager::OnFixData(EntitySaveSystem::SaveData& document) {
    ForEachEntity([&document](SavedEntity& entity) {
        if (document.entities.Find(entity.Id(), entity.RecordPosition()) == nullptr) {
            document.entities.Set(entity.Id(), std::make_shared<SavedEntityData>());
        }
    });
}

void SaveManager::OnResetData(EntitySaveSystem::SaveData& document) { document = EntitySaveSystem::SaveData(); }

}  // namespace EntitySaveSystem

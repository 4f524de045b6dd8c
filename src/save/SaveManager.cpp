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
    ForEachEntity(
        [&document](SavedEntity& entity) {
            const auto* record = document.entities.Find(entity.Id(), entity.RecordPosition());
            if (record == nullptr || !*record || !entity.IsDirty()) return;
            entity.SetDirty(false);
            entity.GetSaveState(**record);
        },
        [](const SavedEntity& entity) { entity.PrefetchSaveTargets(); });
}

void SaveManager::OnLoadData(EntitySaveSystem::SaveData& document) {
    ForEachEntity([&document](SavedEntity& entity) {
        const auto* record = document.entities.Find(entity.Id(), entity.RecordPosition());
        if (record == nullptr) return;
        entity.SetDirty(false);
        entity.SetSaveState(*record);
    });
}

// Every save runs this first, and it nearly always finds every entity with its record: it walks the entities only
// when the document's keys, the scanned entities or an id may have changed since it last did.
void SaveManager::OnFixData(EntitySaveSystem::SaveData& document) {
    RecordInputs inputs = CurrentRecordInputs(document);
    if (fixedFor == inputs) return;
    ForEachEntity([&document](SavedEntity& entity) {
        if (document.entities.Find(entity.Id(), entity.RecordPosition()) == nullptr) {
            document.entities.Set(entity.Id(), std::make_shared<SavedEntityData>());
        }
    });
    // Only the keys change on the way: the walk runs no game code.
    inputs.layout = document.entities.Layout();
    fixedFor = inputs;
}

SaveManager::RecordInputs SaveManager::CurrentRecordInputs(const EntitySaveSystem::SaveData& document) const {
    // The handles' ids stand for the entities (the list is open to anyone); an entity that goes needs nothing
    // more, and one that is ignored is so from its authored data on.
    uint64_t entitiesHash = entities.size();
    for (const engine::Ref<SavedEntity>& entity : entities) {
        const engine::ObjectId id = entity.Id();
        entitiesHash = (entitiesHash ^ (uint64_t{id.index} << 32 | id.generation)) * 0x100000001b3ull;
    }
    return {document.entities.Layout(), entitiesHash, SavedEntity::IdChanges()};
}

void SaveManager::OnResetData(EntitySaveSystem::SaveData& document) { document = EntitySaveSystem::SaveData(); }

}  // namespace EntitySaveSystem

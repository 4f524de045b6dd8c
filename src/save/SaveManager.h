#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "save/BaseSaveManager.h"
#include "save/SaveData.h"
#include "save/SavedEntity.h"

namespace EntitySaveSystem {

/// The scene's save manager for the game's document: one record per SavedEntity, by id.
class SaveManager : public Base::BaseSaveManager<EntitySaveSystem::SaveData> {
public:
    /// The registered manager while it is alive; otherwise the first one in the scene, which is then registered.
    static SaveManager* Instance();

    /// The saved entities of the scene, inactive ones included, as the last scan found them.
    std::vector<engine::Ref<SavedEntity>> entities;

    static void Reflect(engine::TypeBuilder<SaveManager>& type) {
        type.Base<Base::BaseSaveManager<EntitySaveSystem::SaveData>>();
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnInit() override;
    /// Each dirty entity with a record writes its state; the others keep their records as they are.
    void OnSaveData(EntitySaveSystem::SaveData& document) override;
    /// Each entity with a record is bound to it and handed its state.
    void OnLoadData(EntitySaveSystem::SaveData& document) override;
    /// Each entity without a record gets an empty one.
    void OnFixData(EntitySaveSystem::SaveData& document) override;
    void OnResetData(EntitySaveSystem::SaveData& document) override;

private:
    /// Calls `step` with every scanned entity that is still alive and not ignored. A walk over thousands of
    /// entities waits on memory at every one: it asks for each entity's table slot, then for its fields, then
    /// (`ahead`) for what its step reads beyond them, each some entities before it gets there.
    template <class Step, class Ahead>
    void ForEachEntity(Step step, Ahead ahead) {
        // By index, the size read again at every entity: a listener called from here may make the manager scan
        // again.
        for (size_t i = 0; i < entities.size(); ++i) {
            if (i + 2 * kLookahead < entities.size()) entities[i + 2 * kLookahead].PrefetchSlot();
            if (i + kLookahead < entities.size()) {
                if (const SavedEntity* later = entities[i + kLookahead].Get()) later->PrefetchFields();
            }
            if (i + kLookahead / 2 < entities.size()) {
                if (const SavedEntity* later = entities[i + kLookahead / 2].Get()) ahead(*later);
            }
            if (SavedEntity* entity = entities[i].Get(); entity != nullptr && !entity->Ignore()) step(*entity);
        }
    }
    template <class Step>
    void ForEachEntity(Step step) {
        ForEachEntity(step, [](const SavedEntity&) {});
    }
    static constexpr size_t kLookahead = 8;

    /// What the entities' records depend on: the document's keys, the scanned entities and their ids.
    struct RecordInputs {
        uint64_t layout = 0;
        uint64_t entities = 0;
        uint64_t idChanges = 0;
        bool operator==(const RecordInputs&) const = default;
    };
    RecordInputs CurrentRecordInputs(const EntitySaveSystem::SaveData& document) const;

    inline static engine::Ref<SaveManager> instance;
    /// As they were when OnFixData last gave every entity a record.
    std::optional<RecordInputs> fixedFor;
};

}  // namespace EntitySaveSystem

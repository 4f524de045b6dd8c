#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/BlockPool.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "save/Guid.h"
#include "save/ISavedEntityListener.h"
#include "save/SavedEntityData.h"

namespace EntitySaveSystem::Base {

template <class TSavedData>
    requires std::default_initializable<TSavedData> && std::copy_constructible<TSavedData>
class BaseSaveManager;

/// A scene object's place in the save document: its id names its record, and the listeners on it and below it
/// write into and read from that record through its two events.
template <class T>
class BaseSavedEntity : public engine::Component {
public:
    /// Raised, with the entity as argument, when the entity must write its state.
    using GetSaveStateEvent = engine::AuthoredEvent;
    /// Raised, with the entity as argument, when state has been handed to the entity.
    using SetSaveStateEvent = engine::AuthoredEvent;

    GetSaveStateEvent onSaveState;
    SetSaveStateEvent onLoadSaveState;
    /// The record bound to this entity, which the document holds too; null until the first load or refresh.
    std::shared_ptr<SavedEntityData> savedData;

    /// The entity's key in the document: unique per scene, and never empty unless the entity is ignored.
    const std::string& Id() const { return id; }
    void SetId(std::string value) {
        id = std::move(value);
        recordPosition = {};
        ++idChanges;
    }
    /// How many times any entity's id has been set in code; managers compare it to know that no id changed.
    static uint64_t IdChanges() { return idChanges; }
    /// An ignored entity takes no part in load or save.
    bool Ignore() const { return ignore; }
    bool IsDirty() const { return isDirty; }

    /// The manager that saves this entity; none in the base.
    virtual BaseSaveManager<T>* SaveManager() { return nullptr; }

    /// Asks the listeners to write their state into the bound record (the record passed is not used).
    void GetSaveState(SavedEntityData& /*data*/) { onSaveState.Invoke(AsArgument()); }
    /// Binds the record and hands it to the listeners.
    void SetSaveState(std::shared_ptr<SavedEntityData> data) {
        savedData = std::move(data);
        onLoadSaveState.Invoke(AsArgument());
    }
    /// Registers a listener (a component) and hands it the bound state at once, so one that comes after the load
    /// still gets its state; every other callback of the load event runs again as well.
    void AddListener(ISavedEntityListener& listener) {
        // The alive test runs on the component, found once: a handle typed by the interface would cast on every
        // save and load of every listener.
        const engine::Ref<engine::Object> alive(dynamic_cast<engine::Object*>(&listener));
        if (!alive) {
            engine::Log::Error("[SavedEntity] '{}': a listener must be a component; it was not registered", Name());
            return;
        }
        // The callbacks name the listener by its place here: small enough for the event to keep them inline, so a
        // save calls each listener without a trip to the heap.
        const size_t at = listeners.size();
        listeners.push_back({alive, &listener});
        onSaveState.AddListener([this, at] {
            if (const Listener& added = listeners[at]; added.alive && savedData) added.target->SaveState(*savedData);
        });
        onLoadSaveState.AddListener([this, at] {
            if (const Listener& added = listeners[at]; added.alive && savedData) {
                added.target->LoadSavedState(*savedData);
            }
        });
        onLoadSaveState.Invoke(AsArgument());
    }
    void SetDirty(bool dirty) { isDirty = dirty; }

    /// Asks the memory for the entity's own fields, a few entities before a walk over thousands reaches it.
    void PrefetchFields() const {
        const auto* bytes = reinterpret_cast<const char*>(this);
        for (size_t offset = 0; offset < sizeof(*this); offset += engine::kCacheLineBytes) {
            __builtin_prefetch(bytes + offset);
        }
    }
    /// Asks for what a save of the entity reads beyond its fields: its listeners (both lists) and its record.
    /// The fields must have been asked for a little before, since this reads them.
    void PrefetchSaveTargets() const {
        if (!listeners.empty()) __builtin_prefetch(listeners.data());
        onSaveState.PrefetchListeners();
        if (savedData) __builtin_prefetch(savedData.get());
    }
    /// Sets the id to a new random GUID.
    void RegenerateId() { SetId(Util::NewGuid()); }
    /// Where the manager last found the record under the id, so that each save finds it again without comparing
    /// ids; forgotten when the id changes.
    Util::DictionaryPosition& RecordPosition() { return recordPosition; }

    static void Reflect(engine::TypeBuilder<BaseSavedEntity>& type) {
        type.Field("id", &BaseSavedEntity::id)
            .Field("onSaveState", &BaseSavedEntity::onSaveState)
            .Field("onLoadSaveState", &BaseSavedEntity::onLoadSaveState)
            .Field("ignore", &BaseSavedEntity::ignore);
    }

protected:
    /// A dirty entity that goes (destroyed alone, with its scene, or at quit) first writes its state into its
    /// record: its listeners go with it, and the manager's next save must still find that state.
    void OnDestroy() override {
        if (!isDirty || !savedData) return;
        isDirty = false;
        GetSaveState(*savedData);
    }

private:
    struct Listener {
        engine::Ref<engine::Object> alive;
        ISavedEntityListener* target;
    };

    engine::MethodArgument AsArgument() { return engine::Ref<engine::Object>(this); }

    inline static uint64_t idChanges = 0;

    std::string id;
    Util::DictionaryPosition recordPosition;
    std::vector<Listener> listeners;
    bool ignore = false;
    bool isDirty = false;
};

}  // namespace EntitySaveSystem::Base

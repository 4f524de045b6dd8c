#pragma once

#include <array>
#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/data/EnumReflection.h"
#include "platform/data/Reflection.h"
#include "platform/log/Log.h"
#include "platform/object/Ref.h"
#include "platform/object/Routine.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "save/BaseSavedEntity.h"
#include "save/FileUtils.h"
#include "save/TaskController.h"

namespace EntitySaveSystem::Base {

/// Where the document's text lives.
enum class SaveLocation {
    /// The preference store, under the save key.
    PreferenceStore = 0,
    /// The file named by the save key and ".json" in the app's persistent data directory.
    PersistentDataPath = 1,
};

}  // namespace EntitySaveSystem::Base

template <>
struct engine::EnumReflection<EntitySaveSystem::Base::SaveLocation> {
    using Location = EntitySaveSystem::Base::SaveLocation;
    static constexpr std::array members{EnumMember<Location>{Location::PreferenceStore, "PreferenceStore"},
                                        EnumMember<Location>{Location::PersistentDataPath, "PersistentDataPath"}};
};

namespace EntitySaveSystem::Base {

/// The scene's keeper of one save document. Before its first frame it loads the document and hands every saved
/// entity its record; every two seconds, when something is dirty, it gathers the dirty entities' states on the
/// main thread, turns a copy of the document into text on a background thread and stores the text on the main
/// thread at the next frame.
///
/// TSavedData is the document: default-constructible, copied deeply (the copy is all the background thread
/// reads), and read and written by `bool FromJsonText(std::string_view, TSavedData&, std::string& problem)` and
/// `std::string ToJsonText(const TSavedData&)`, found by argument-dependent lookup. A document may also offer
/// `TakeSnapshot(const TSavedData&)`, a frozen form that is cheaper to take than the copy and that `ToJsonText`
/// writes as the same text; the background thread then reads that instead.
template <class TSavedData>
    requires std::default_initializable<TSavedData> && std::copy_constructible<TSavedData>
class BaseSaveManager : public engine::Component {
public:
    using SaveLocation = Base::SaveLocation;
    using Entity = BaseSavedEntity<TSavedData>;

    SaveLocation saveLocation = SaveLocation::PreferenceStore;
    bool loadingEnabled = true;
    bool savingEnabled = true;

    const std::string& SaveKey() const { return saveKey; }
    const TSavedData& SavedData() const { return savedData; }
    bool AutoSave() const { return autoSave; }
    /// The periodic save does not consult this flag.
    void ToggleAutoSave(bool value) { autoSave = value; }

    int ExecutionOrder() const override { return -500; }

    /// Scans for the saved entities if that has not happened yet, or again when `refresh`.
    void Init(bool refresh) {
        if (init && !refresh) return;
        init = true;
        OnInit();
    }

    /// Reads the document and hands every entity its record. Text that cannot be read, or is not a document,
    /// is kept aside (a file is renamed beside itself, a preference value copied under a new key) and the
    /// manager goes on with an empty document; if it cannot be kept aside, saving is switched off so it is
    /// not overwritten.
    void LoadData() {
        if (!loadingEnabled) return;
        TSavedData loaded = ReadDocument().value_or(TSavedData{});
        Init(false);
        FixData(loaded);
        OnLoadData(loaded);
        savedData = std::move(loaded);
    }

    void SetDirty() { isDirty = true; }

    /// Replaces the whole document with a fresh one. Entities keep the records they are bound to until the next
    /// load or refresh binds them to the new ones.
    void ResetData() {
        Init(false);
        OnResetData(savedData);
    }

    /// "{}" for no document; otherwise its compact JSON text, or none (logged) when it cannot be made.
    static std::optional<std::string> Serialize(const TSavedData* document) {
        if (document == nullptr) return std::string("{}");
        return TextOf(*document);
    }

    /// The document of a text: none for empty text, and none with `problem` set for text that is no document.
    static std::optional<TSavedData> Deserialize(std::string_view text, std::string* problem = nullptr) {
        if (text.empty()) return std::nullopt;
        TSavedData document;
        std::string reason;
        try {
            if (FromJsonText(text, document, reason)) return document;
        } catch (const std::exception& failure) {
            reason = failure.what();
        }
        if (problem != nullptr) *problem = reason.empty() ? "it could not be read as a document" : reason;
        return std::nullopt;
    }

    // Class-wide operations on the saved entity of a listener component: the first entity of the asked type on the
    // component's object or its nearest ancestor. Each returns false when the component is not a listener or has
    // no entity.

    template <class T>
    static bool TryGetSavedEntity(const engine::Component& component, T*& entity) {
        entity = nullptr;
        if (dynamic_cast<const ISavedEntityListener*>(&component) == nullptr) return false;
        entity = component.GetSceneObject().template GetComponentInParent<T>(true);
        return entity != nullptr;
    }
    /// Registers the component as a listener of its entity.
    static bool AddListener(engine::Component& component) {
        Entity* entity = nullptr;
        if (!TryGetSavedEntity(component, entity)) return false;
        entity->AddListener(dynamic_cast<ISavedEntityListener&>(component));
        return true;
    }
    /// Marks the entity and its manager dirty; saves at once when `saveNow`.
    static bool SetDirty(engine::Component& component, bool saveNow) {
        return WithDirtyEntity(component, [saveNow](BaseSaveManager& manager) {
            manager.SetDirty();
            if (saveNow) manager.SaveData();
        });
    }
    /// Marks the entity dirty and resets its manager's whole document; saves at once when `saveNow`.
    static bool ResetData(engine::Component& component, bool saveNow) {
        return WithDirtyEntity(component, [saveNow](BaseSaveManager& manager) {
            manager.ResetData();
            if (saveNow) manager.SaveData();
        });
    }
    /// Re-scans the entity's manager, gives new entities records and hands every entity its state again.
    static bool Refresh(engine::Component& component) {
        Entity* entity = nullptr;
        if (!TryGetSavedEntity(component, entity)) return false;
        if (BaseSaveManager* manager = entity->SaveManager()) manager->Refresh();
        return true;
    }
    /// Trims the list to `length` items, or pads it with default-constructed ones.
    template <class TList>
    static void FixLength(std::vector<TList>& list, size_t length) {
        list.resize(length);
    }

    static void Reflect(engine::TypeBuilder<BaseSaveManager>& type) {
        type.Field("saveLocation", &BaseSaveManager::saveLocation)
            .Field("saveKey", &BaseSaveManager::saveKey)
            .Field("loadingEnabled", &BaseSaveManager::loadingEnabled)
            .Field("savingEnabled", &BaseSaveManager::savingEnabled)
            .Field("autoLoad", &BaseSaveManager::autoLoad)
            .Field("logging", &BaseSaveManager::logging)
            .Field("autoSave", &BaseSaveManager::autoSave);
    }

protected:
    void Awake() override { Tasks(); }
    void Start() override {
        RemoveStaleTemporaries();
        if (autoLoad) LoadData();
        saveRoutine = StartRoutine(SaveRoutine());
    }
    /// Deactivating the object stops its routines, so the periodic save starts again when it comes back.
    void OnEnable() override {
        if (saveRoutine == engine::RoutineHandle{}) return;  // Start has not run yet; it starts the routine
        StopRoutine(saveRoutine);
        saveRoutine = StartRoutine(SaveRoutine());
    }
    /// Going, at quit or with the scene, waits for a save in flight and writes any dirty state once more, so that
    /// nothing of the last two seconds is lost.
    void OnDestroy() override {
        if (saving) FinishFlight();
        if (init && isDirty && BeginSave()) FinishSave(Serialize(&savedData));
    }

    virtual void OnInit() = 0;
    virtual void OnSaveData(TSavedData& document) = 0;
    virtual void OnLoadData(TSavedData& document) = 0;
    virtual void OnFixData(TSavedData& document) = 0;
    virtual void OnResetData(TSavedData& document) = 0;

private:
    /// The text of the document or of its snapshot; none (logged) when it cannot be made.
    template <class Document>
    static std::optional<std::string> TextOf(const Document& document) {
        try {
            return ToJsonText(document);
        } catch (const std::exception& failure) {
            engine::Log::Error("[SaveManager::SaveData] the document could not be turned into text: {}", failure.what());
        } catch (...) {
            engine::Log::Error("[SaveManager::SaveData] the document could not be turned into text");
        }
        return std::nullopt;
    }

    /// What the background thread writes out: the document's snapshot where it offers one, else a deep copy.
    static auto Snapshot(const TSavedData& document) {
        if constexpr (requires { TakeSnapshot(document); }) {
            return TakeSnapshot(document);
        } else {
            return TSavedData(document);
        }
    }

    template <class Step>
    static bool WithDirtyEntity(engine::Component& component, Step step) {
        Entity* entity = nullptr;
        if (!TryGetSavedEntity(component, entity)) return false;
        entity->SetDirty(true);
        if (BaseSaveManager* manager = entity->SaveManager()) step(*manager);
        return true;
    }

    void Refresh() {
        Init(true);
        OnFixData(savedData);
        OnLoadData(savedData);
    }

    void FixData(TSavedData& document) { OnFixData(document); }

    /// The stored document; none when nothing is stored, or when the text is damaged (and then kept aside).
    std::optional<TSavedData> ReadDocument() {
        std::string problem;
        const std::optional<std::string> text = ReadText(problem);
        Log("[SaveManager::LoadData] " + saveKey);
        // Nothing ever stores empty text, so empty text that is there is the trace of a failed write.
        if (text && text->empty() && HasStoredText()) problem = "it is empty";
        std::optional<TSavedData> document = text && problem.empty() ? Deserialize(*text, &problem) : std::nullopt;
        if (!problem.empty()) KeepDamagedText(problem);
        return document;
    }

    engine::Routine SaveRoutine() {
        for (;;) {
            if (init && savingEnabled && !saving && isDirty) SaveData();
            co_await engine::WaitSeconds{2};
        }
    }

    void SaveData() {
        if (!BeginSave()) return;
        // The background thread reads only this snapshot, so nothing the main thread does meanwhile can race it.
        using Frozen = decltype(Snapshot(savedData));
        auto snapshot = std::make_shared<const Frozen>(Snapshot(savedData));
        Util::TaskController* tasks = &Tasks();
        const engine::Ref<BaseSaveManager> self(this);
        tasks->RunOnBackground([tasks, self, snapshot] {
            std::optional<std::string> text = TextOf(*snapshot);
            tasks->RunOnMainThread(
                [self, text = std::move(text)] {
                    if (BaseSaveManager* manager = self.Get()) manager->FinishSave(text);
                },
                0);
        });
    }

    /// Gathers the dirty entities' states into the document; false when saving is off or a save is in flight.
    bool BeginSave() {
        if (!savingEnabled || saving) return false;
        isDirty = false;
        saving = true;
        Init(false);
        FixData(savedData);
        OnSaveData(savedData);
        return true;
    }

    /// Main thread: stores the text of a save. A failed attempt leaves the manager dirty, so it is tried again.
    void FinishSave(const std::optional<std::string>& text) {
        Log("[SaveManager::SaveData] " + saveKey);
        if (!text || !StoreText(*text)) isDirty = true;
        saving = false;
    }

    void FinishFlight() {
        Util::TaskController* tasks = taskController.Get();
        if (tasks == nullptr) return;
        tasks->WaitForBackground();
        tasks->RunActions();
    }

    Util::TaskController& Tasks() {
        if (!taskController) {
            Util::TaskController* found = GetComponent<Util::TaskController>();
            taskController = found != nullptr ? found : &GetSceneObject().template AddComponent<Util::TaskController>();
        }
        return *taskController;
    }

    std::string FileName() const { return saveKey + ".json"; }

    /// The stored text: empty when there is none; none, with the reason in `problem`, when it cannot be read.
    /// Other locations read as empty.
    std::optional<std::string> ReadText(std::string& problem) {
        switch (saveLocation) {
            case SaveLocation::PersistentDataPath: {
                std::optional<std::string> text = ::FileUtils::LoadFile(FileName());
                if (!text) problem = "it could not be read";
                return text;
            }
            case SaveLocation::PreferenceStore: {
                engine::PreferenceStore& preferences = GetWorld().Preferences();
                const std::optional<engine::PreferenceType> type = preferences.TypeOf(saveKey);
                if (type && *type != engine::PreferenceType::String) {
                    problem = fmt::format("it holds {}, not text", engine::DescribePreferenceType(*type));
                    return std::nullopt;
                }
                return preferences.GetString(saveKey);
            }
        }
        return std::string();
    }

    bool HasStoredText() {
        switch (saveLocation) {
            case SaveLocation::PersistentDataPath: return ::FileUtils::FileExists(FileName());
            case SaveLocation::PreferenceStore: return GetWorld().Preferences().HasKey(saveKey);
        }
        return false;
    }

    /// False (logged) when the text could not be stored. Other locations store nothing.
    bool StoreText(const std::string& text) {
        switch (saveLocation) {
            case SaveLocation::PersistentDataPath:
                if (!::FileUtils::SaveToFile(FileName(), text, false)) return false;
                RemoveStaleTemporaries();
                return true;
            case SaveLocation::PreferenceStore: GetWorld().Preferences().SetString(saveKey, text); return true;
        }
        return true;
    }

    void KeepDamagedText(const std::string& problem) {
        const std::string where = saveLocation == SaveLocation::PersistentDataPath
                                      ? "'" + ::FileUtils::GetLocalFilePath(FileName()).string() + "'"
                                      : "the preference '" + saveKey + "'";
        const std::string kept = KeepAside();
        if (kept.empty()) {
            savingEnabled = false;
            engine::Log::Error("[SaveManager::LoadData] {} is damaged ({}) and could not be kept aside; saving is off "
                               "so that it is not overwritten",
                               where, problem);
            return;
        }
        engine::Log::Error("[SaveManager::LoadData] {} is damaged ({}); kept it as {} and going on with an empty "
                           "document",
                           where, problem, kept);
    }

    /// Where the damaged text went, or empty when it could not be kept.
    std::string KeepAside() {
        if (saveLocation == SaveLocation::PersistentDataPath) {
            const auto kept = engine::KeepAside(::FileUtils::GetLocalFilePath(FileName()), "damaged");
            return kept.empty() ? std::string() : "'" + kept.string() + "'";
        }
        const std::string key = GetWorld().Preferences().KeepAside(saveKey, "damaged");
        return key.empty() ? std::string() : "the preference '" + key + "'";
    }

    /// A write killed half-way leaves its temporary file beside the document for good unless it is swept up.
    void RemoveStaleTemporaries() {
        if (saveLocation == SaveLocation::PersistentDataPath) {
            engine::RemoveStaleTemporaries(::FileUtils::GetLocalFilePath(FileName()));
        }
    }

    void Log(std::string_view message) const {
        if (logging) engine::Log::Info("{}", message);
    }

    std::string saveKey = "save_data";
    bool autoLoad = true;
    bool logging = false;
    bool autoSave = false;
    TSavedData savedData;
    /// Some entity changed since the last save started.
    bool isDirty = false;
    /// A save has started and its text has not been stored yet.
    bool saving = false;
    /// The entity scan has run.
    bool init = false;
    engine::Ref<Util::TaskController> taskController;
    engine::RoutineHandle saveRoutine;
};

}  // namespace EntitySaveSystem::Base

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Reflection.h"
#include "save/SaveManager.h"
#include "save/SaveTypes.h"
#include "save/SavedEntity.h"
#include "save/SavedObjectController.h"
#include "support/FileBytes.h"
#include "support/WorldFixture.h"

namespace savetest {

using EntitySaveSystem::SaveManager;
using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SavedEntityData;
using Location = EntitySaveSystem::Base::SaveLocation;

/// A listener of every kind of value the format knows, counting what it is asked to do.
class Probe : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    int count = 0;
    float ratio = 0;
    bool flag = false;
    std::string name;
    int saves = 0;
    int loads = 0;

    void SaveState(SavedEntityData& data) override {
        ++saves;
        data.SetValue("count", count);
        data.SetValue("ratio", ratio);
        data.SetValue("flag", flag);
        data.SetValue("name", name);
    }
    void LoadSavedState(SavedEntityData& data) override {
        ++loads;
        count = data.GetValue("count", count);
        ratio = data.GetValue("ratio", ratio);
        flag = data.GetValue("flag", flag);
        name = data.GetValue("name", name);
    }
    /// Changes the count as a game component would: set, then mark dirty.
    void Set(int value) {
        count = value;
        SaveManager::SetDirty(*this, false);
    }

protected:
    void Awake() override { SaveManager::AddListener(*this); }
};

/// A world with the save types registered, and helpers to author managers and entities.
class SaveFixture : public engine::testing::WorldFixture {
protected:
    SaveFixture() { RegisterSaveTypes(); }

    /// Sets authored fields through the type's declaration, as a scene file does.
    template <class T>
    void Author(T& component, const engine::Json& fields) {
        const engine::TypeInfo& type = engine::TypeRegistry::Global().Add<T>();
        engine::ReadContext context(&GetWorld(), "test");
        for (const auto& [name, value] : fields.items()) {
            const engine::FieldInfo* field = type.FindField(name);
            ASSERT_NE(field, nullptr) << name;
            ASSERT_TRUE(field->read(type.fieldOwner(component), value, context)) << context.Error();
        }
    }

    SaveManager& AddManager(const engine::Json& fields = engine::Json::object()) {
        SaveManager& manager = Create("SaveManager").AddComponent<SaveManager>();
        Author(manager, fields);
        return manager;
    }
    /// An object with a saved entity of this id (ignored when asked) and a T listening on it.
    template <class T = SavedObjectController>
    T& AddSaved(const std::string& id, bool ignore = false) {
        engine::SceneObject& object = Create(id);
        Author(object.AddComponent<SavedEntity>(), {{"id", id}, {"ignore", ignore}});
        return object.AddComponent<T>();
    }

    std::filesystem::path DataFile(std::string_view name = "save_data.json") const {
        return directory_.Path() / "data" / name;
    }
    std::string StoredPreference(std::string_view key = "save_data") {
        return GetWorld().Preferences().GetString(key);
    }
    /// The manager's document as it would be written now.
    static std::string Text(const SaveManager& manager) { return *SaveManager::Serialize(&manager.SavedData()); }
    /// Lets every started save finish its background part, so that its text waits in the queue.
    void FinishBackground() {
        std::vector<EntitySaveSystem::Util::TaskController*> controllers;
        GetWorld().FindObjectsOfType(controllers, true);
        for (auto* controller : controllers) controller->WaitForBackground();
    }
    /// Frames as StepFrames and StepSeconds run them, each after FinishBackground: a save started before a frame is
    /// then stored in it, however fast the frames run.
    void SettleFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            FinishBackground();
            GetWorld().Frame(kFrameDelta);
        }
        FinishBackground();
    }
    void Settle(double seconds) {
        const double end = GetWorld().GetTime().unscaledTime + seconds - 1e-9;
        while (GetWorld().GetTime().unscaledTime < end) SettleFrames(1);
    }
    bool Logged(std::string_view part) const {
        for (const engine::LogLine& line : log_.Lines()) {
            if (line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

}  // namespace savetest

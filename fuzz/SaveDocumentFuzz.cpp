// Any bytes as the stored save document: the save manager loads them or keeps them aside and starts empty, never a
// crash; and whatever reads as a document writes back to a text that reads back to the same text.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FuzzDirectory.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "save/SaveManager.h"

namespace {

using EntitySaveSystem::SaveManager;

/// Writing a read document must be a fixed point, and every value must answer every kind of read.
void CheckRoundTrip(std::string_view text) {
    const auto document = SaveManager::Deserialize(text);
    if (!document) return;
    const std::optional<std::string> written = SaveManager::Serialize(&*document);
    const auto again = written ? SaveManager::Deserialize(*written) : std::nullopt;
    if (!again || SaveManager::Serialize(&*again) != written) std::abort();
    for (const auto& [id, record] : document->entities) {
        for (const auto& [key, value] : record->data) {
            record->GetValue(key, 0);
            record->GetValue(key, 0.0f);
            record->GetValue(key, int64_t{0});
            record->GetValue(key, false);
            record->GetValue(key, "");
        }
    }
}

/// The same bytes as the file a manager loads at start; it must end up running with a document in memory.
void LoadThroughAManager(const std::filesystem::path& directory, std::string_view text) {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory / "data");
    engine::WriteFileAtomically(directory / "data" / "save_data.json", text);
    engine::WorldSettings settings;
    settings.preferencesFile = directory / "prefs.json";
    settings.dataDirectory = directory / "data";
    engine::World world(settings);
    auto& manager = world.CreateSceneObject("Save").AddComponent<SaveManager>();
    manager.saveLocation = EntitySaveSystem::Base::SaveLocation::PersistentDataPath;
    world.CreateSceneObject("Entity").AddComponent<EntitySaveSystem::SavedEntity>().SetId("e1");
    world.Frame(1.0f / 60);
    if (!manager.SavedData().entities.Contains("e1")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDirectory directory = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return FuzzDirectory("save");
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(text);
    LoadThroughAManager(directory.path, text);
    return 0;
}

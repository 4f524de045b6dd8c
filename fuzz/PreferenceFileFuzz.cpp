// Any bytes as the preference file: the store loads or keeps the file aside, never a crash.
#include <filesystem>
#include <string>

#include "FuzzDirectory.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDirectory directory = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return FuzzDirectory("prefs");
    }();
    // Emptied for each input: a damaged file is kept aside under a new name, which would pile up.
    for (const auto& entry : std::filesystem::directory_iterator(directory.path))
        std::filesystem::remove(entry);
    const auto file = directory.path / "prefs.json";
    engine::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PreferenceStore store(file);
    store.GetInt("a");
    store.SetString("b", "c");
    store.Save();
    return 0;
}

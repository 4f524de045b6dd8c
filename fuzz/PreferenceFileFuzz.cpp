// Any bytes as the preference file: the store loads or keeps the file aside, never a crash.
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto directory = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        auto path = std::filesystem::temp_directory_path() / ("brickroad-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const auto file = directory / "prefs.json";
    engine::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PreferenceStore store(file);
    store.GetInt("a");
    store.SetString("b", "c");
    store.Save();
    return 0;
}

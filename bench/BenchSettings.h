#pragma once

#include <filesystem>
#include <string>

#include "platform/object/World.h"

/// World settings for benchmarks: preferences go to a file in the temporary folder, never the player's.
inline engine::WorldSettings BenchSettings(const std::string& preferencesName = "brickroad-bench-preferences.json") {
    engine::WorldSettings settings;
    settings.preferencesFile = std::filesystem::temp_directory_path() / preferencesName;
    return settings;
}

#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <unistd.h>

#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "types/AllTypes.h"

/// A world whose assets folder is a private temporary directory, for loaders fed with fuzzed files.
struct FuzzWorld {
    FuzzWorld() {
        RegisterAllTypes();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        root = std::filesystem::temp_directory_path() / ("brickroad-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
    }
    ~FuzzWorld() { std::filesystem::remove_all(root); }

    /// A fresh world for one input, so that nothing one input loaded is cached for the next.
    std::unique_ptr<engine::World> MakeWorld() {
        engine::WorldSettings settings;
        settings.preferencesFile = root / "prefs.json";
        auto world = std::make_unique<engine::World>(settings);
        engine::AssetDatabase::Of(*world).SetRoot(root);
        return world;
    }
    void Write(std::string_view name, const uint8_t* data, size_t size) {
        engine::WriteFileAtomically(root / name, std::string_view(reinterpret_cast<const char*>(data), size));
    }

    std::filesystem::path root;
};

#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "FuzzDirectory.h"
#include "platform/data/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "types/AllTypes.h"

/// A world whose assets folder is a private temporary directory, for loaders fed with fuzzed files.
struct FuzzWorld {
    FuzzWorld() : directory("assets"), root(directory.path) {
        RegisterAllTypes();
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    }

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

    FuzzDirectory directory;
    std::filesystem::path root;
};

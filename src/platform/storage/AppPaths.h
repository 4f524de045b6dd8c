#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

/// Directories given on the command line; they win over everything else.
struct AppPathOverrides {
    std::optional<std::filesystem::path> configDir;
    std::optional<std::filesystem::path> dataDir;
};

/// Where the game keeps preferences (configDir) and saves and other player data (dataDir).
struct AppPaths {
    std::filesystem::path configDir;
    std::filesystem::path dataDir;

    /// Picks each directory from, in order: the override, BRICKROAD_CONFIG_DIR / BRICKROAD_DATA_DIR,
    /// $XDG_CONFIG_HOME/<app> / $XDG_DATA_HOME/<app>, then $HOME/.config/<app> / $HOME/.local/share/<app>.
    /// Empty values count as unset. Nothing is created on disk.
    static AppPaths Resolve(std::string_view appName, const AppPathOverrides& overrides = {});

    /// Creates both directories if missing; logs and returns false if either cannot be made.
    bool EnsureDirectories() const;
};

}  // namespace engine

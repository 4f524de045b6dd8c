/*
 * Works out where the game keeps its config and data, and creates those directories on request.
 * Resolve runs the same search for each path through Pick and creates nothing; EnsureDirectories
 * does that afterwards and reports failure through its result and the log.
 */
#include "platform/storage/AppPaths.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

// A variable set to an empty string counts as unset, so the search moves on to the next source.
std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

/// XDG variables must hold absolute paths; a relative one is to be ignored rather than guessed at.
std::optional<std::filesystem::path> XdgBase(const char* name) {
    auto value = Environment(name);
    if (value && value->is_relative()) {
        Log::Warning("Ignoring {}='{}': it is not an absolute path", name, value->string());
        return std::nullopt;
    }
    return value;
}

std::filesystem::path HomeDirectory() {
    if (auto home = Environment("HOME")) return *home;
    // Services and some launchers start the game without HOME; the account database still knows it.
    std::vector<char> buffer(16 * 1024);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry, leaving found null, so both are
    // checked. pw_dir points into buffer; the returned path copies it before buffer goes away.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return found->pw_dir;
    }
    Log::Warning("No home directory is known; keeping game files under the current directory");
    return ".";
}

// The first source that yields a path wins. An override or app variable is used exactly as given,
// without appName. For an appName of "game", an XDG base of /cfg gives /cfg/game, while a home of
// /home/me with ".config" gives /home/me/.config/game.
std::filesystem::path Pick(const std::optional<std::filesystem::path>& override, const char* appVariable,
                           const char* xdgVariable, const std::filesystem::path& homeRelative,
                           std::string_view appName) {
    if (override && !override->empty()) return *override;
    if (auto fromApp = Environment(appVariable)) return *fromApp;
    if (auto base = XdgBase(xdgVariable)) return *base / appName;
    return HomeDirectory() / homeRelative / appName;
}

bool EnsureDirectory(const std::filesystem::path& directory, const char* purpose) {
    std::error_code error;
    // Creates missing parents too, and a directory that already exists is no error. The error_code
    // overload reports failures here instead of throwing.
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Error("Cannot create the {} directory '{}': {}", purpose, directory.string(), error.message());
        return false;
    }
    if (!std::filesystem::is_directory(directory, error)) {
        Log::Error("The {} directory '{}' exists but is not a directory", purpose, directory.string());
        return false;
    }
    return true;
}

}  // namespace

AppPaths AppPaths::Resolve(std::string_view appName, const AppPathOverrides& overrides) {
    AppPaths paths;
    paths.configDir =
        Pick(overrides.configDir, "BRICKROAD_CONFIG_DIR", "XDG_CONFIG_HOME", ".config", appName);
    paths.dataDir = Pick(overrides.dataDir, "BRICKROAD_DATA_DIR", "XDG_DATA_HOME", ".local/share", appName);
    return paths;
}

bool AppPaths::EnsureDirectories() const {
    // Try both so that one log run reports every directory that is wrong.
    bool configReady = EnsureDirectory(configDir, "config");
    bool dataReady = EnsureDirectory(dataDir, "data");
    return configReady && dataReady;
}

}  // namespace engine

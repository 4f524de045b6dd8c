#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// File operations on names relative to the app's persistent data directory (the current world's; the working
/// directory while no world exists). Text is UTF-8 and is written as it is, without a byte-order mark. Failures
/// return false or none and are logged.
class FileUtils {
public:
    /// The data directory joined with `fileName`; a rooted `fileName` is returned unchanged.
    static std::filesystem::path GetLocalFilePath(std::string_view fileName);
    static bool FileExists(std::string_view fileName);
    /// False when no file exists (or it could not be deleted, which is logged).
    static bool DeleteFile(std::string_view fileName);

    /// Without progressive naming the file is replaced atomically: even across a crash it holds either the old
    /// bytes or the new ones. With it, the first free name of `fileName`, stem0000.ext, stem0001.ext, ... (stem and
    /// extension split at the last point; a name without one is all extension) is created; nothing is overwritten.
    static bool SaveToFile(std::string_view fileName, std::span<const std::uint8_t> bytes, bool progressiveFilename);
    static bool SaveToFile(std::string_view fileName, std::string_view text, bool progressiveFilename);

    /// The whole file's bytes; none when it is missing or cannot be read.
    static std::optional<std::vector<std::uint8_t>> OpenFile(std::string_view fileName);
    /// The whole file's text decoded as UTF-8, each damaged sequence read as U+FFFD (with a warning); empty
    /// when no file exists, none when it cannot be read.
    static std::optional<std::string> LoadFile(std::string_view fileName);
};

namespace EntitySaveSystem::Util {
/// The save system's own name for the same operations.
using FileUtils = ::FileUtils;
}  // namespace EntitySaveSystem::Util

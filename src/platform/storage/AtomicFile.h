#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Each function reports failure through `error` when given one, and logs it itself when not.

/// Replaces `target` with `bytes` so that, even across a crash or power cut, the file holds either the
/// old contents or the new ones. On failure the old file is left as it was.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

/// Removes the temporary files that writes of `target` left beside it when their process died half-way; those
/// of a process still running may be in use and stay. `target` itself is never touched. Returns how many
/// went.
size_t RemoveStaleTemporaries(const std::filesystem::path& target);

/// The largest file ReadWholeFile takes unless told otherwise: far above any scene, preference or save file,
/// far below what would exhaust memory.
inline constexpr size_t kMaxReadBytes = 64 * 1024 * 1024;

/// The contents of a regular file of at most `maxBytes` bytes (the target, when `file` is a link). Anything
/// else (a directory, a pipe, a device such as /dev/zero) is refused without waiting on it or reading it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error = nullptr,
                                         size_t maxBytes = kMaxReadBytes);

/// Renames a file that could not be used to an unused name beside it, such as
/// `prefs.json.damaged-20261223-064512`, so that nothing the player had is lost.
/// Returns the new path, or an empty path when the file could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& damaged, std::string_view reason);

}  // namespace engine

/*
 * Reads, writes and deletes files named relative to the world's data directory, and every path
 * used here is built by GetLocalFilePath. A save first creates the parent directories, then either
 * replaces the target through the atomic writer or, with progressive names, claims the first free
 * name and leaves existing files alone. Loading as text separates a missing file from an
 * unreadable one and repairs bad UTF-8, while opening as bytes returns the content unchanged.
 */
#include "save/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Utf8.h"

namespace {

namespace fs = std::filesystem;

// The view borrows the bytes without copying, so it must not outlive them.
std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// The n-th numbered name: the stem before the last point, n in at least four digits, the point and the rest.
std::string NumberedName(std::string_view fileName, int n) {
    // "shot.png" with n = 3 gives "shot0003.png". Without a point the whole name counts as the
    // extension, so "shot" gives "0003.shot".
    const size_t point = fileName.rfind('.');
    const std::string_view stem = point == std::string_view::npos ? std::string_view{} : fileName.substr(0, point);
    const std::string_view extension = point == std::string_view::npos ? fileName : fileName.substr(point + 1);
    return fmt::format("{}{:04}.{}", stem, n, extension);
}

enum class CreateResult { Written, Taken, Failed };

/// Writes a new file, refusing to touch one that exists (so two writers never share a name).
CreateResult CreateNew(const fs::path& target, std::string_view bytes) {
    // The "x" makes the existence test and the creation one step; testing first would let another
    // writer take the name in between.
    std::FILE* file = std::fopen(target.c_str(), "wbx");
    if (file == nullptr) {
        if (errno == EEXIST) return CreateResult::Taken;
        engine::Log::Error("[FileUtils] Cannot create '{}': {}", target.string(), std::generic_category().message(errno));
        return CreateResult::Failed;
    }
    // The order matters: fflush hands the stdio buffer to the system, and only then can fsync push
    // it to the disk.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0 &&
                         ::fsync(::fileno(file)) == 0;
    // Saved now because fclose may overwrite errno before the message is built.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed) return CreateResult::Written;
    engine::Log::Error("[FileUtils] Cannot write '{}': {}", target.string(),
                       std::generic_category().message(written ? errno : writeError));
    std::error_code ignored;
    // Removes the partial file, which would otherwise keep the name taken and look like a finished
    // save.
    fs::remove(target, ignored);
    return CreateResult::Failed;
}

bool SaveToNewFile(std::string_view fileName, std::string_view bytes) {
    CreateResult result = CreateNew(FileUtils::GetLocalFilePath(fileName), bytes);
    // Only a taken name moves on to the next number, from 0000 up; any other failure ends the
    // loop.
    for (int n = 0; result == CreateResult::Taken; ++n) {
        result = CreateNew(FileUtils::GetLocalFilePath(NumberedName(fileName, n)), bytes);
    }
    return result == CreateResult::Written;
}

}  // namespace

fs::path FileUtils::GetLocalFilePath(std::string_view fileName) {
    const engine::World* world = engine::World::Current();
    // Without a current world the path is relative to the working directory.
    return (world != nullptr ? world->DataDirectory() : fs::path()) / fs::path(fileName);
}

bool FileUtils::FileExists(std::string_view fileName) {
    std::error_code ignored;
    const fs::file_status status = fs::status(GetLocalFilePath(fileName), ignored);
    return fs::exists(status) && !fs::is_directory(status);
}

bool FileUtils::DeleteFile(std::string_view fileName) {
    if (!FileExists(fileName)) return false;
    std::error_code error;
    if (fs::remove(GetLocalFilePath(fileName), error)) return true;
    engine::Log::Error("[FileUtils] Cannot delete '{}': {}", GetLocalFilePath(fileName).string(), error.message());
    return false;
}

bool FileUtils::SaveToFile(std::string_view fileName, std::span<const std::uint8_t> bytes, bool progressiveFilename) {
    return SaveToFile(fileName, AsText(bytes), progressiveFilename);
}

bool FileUtils::SaveToFile(std::string_view fileName, std::string_view text, bool progressiveFilename) {
    const fs::path target = GetLocalFilePath(fileName);
    std::error_code ignored;
    // An error can be ignored here, since the write below fails if the directory is missing.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ignored);
    if (progressiveFilename) return SaveToNewFile(fileName, text);
    return engine::WriteFileAtomically(target, text);
}

std::optional<std::vector<std::uint8_t>> FileUtils::OpenFile(std::string_view fileName) {
    std::optional<std::string> bytes = engine::ReadWholeFile(GetLocalFilePath(fileName));
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> FileUtils::LoadFile(std::string_view fileName) {
    const fs::path path = GetLocalFilePath(fileName);
    std::error_code ignored;
    // A missing file reads as empty text, not as a failure: the save manager treats no value as
    // damage.
    if (!fs::exists(path, ignored)) return std::string();
    std::optional<std::string> text = engine::ReadWholeFile(path);
    if (!text) return std::nullopt;
    size_t replaced = 0;
    // Only the returned text is repaired; the file keeps its damaged bytes.
    if (std::optional<std::string> repaired = engine::RepairedUtf8(*text, &replaced)) {
        engine::Log::Warning("[FileUtils] '{}' is not valid UTF-8: {} damaged sequence(s) read as U+FFFD",
                             path.string(), replaced);
        return repaired;
    }
    return text;
}


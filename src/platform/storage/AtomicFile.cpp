#include "platform/storage/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

std::string Describe(int errorNumber) {
    return std::generic_category().message(errorNumber);
}

bool Fail(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    } else {
        Log::Write(LogLevel::Error, message);
    }
    return false;
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    /// Returns 0 or the errno of close, which is where some filesystems first report a failed write.
    int Close() {
        int result = ::close(std::exchange(fd, -1));
        return result == 0 ? 0 : errno;
    }

  private:
    int fd;
};

int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

std::filesystem::path DirectoryOf(const std::filesystem::path& file) {
    std::filesystem::path parent = file.parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

/// Temporary files of `target` are named this, then the writer's process id, a counter and a time, joined by
/// "-".
std::string TemporaryPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

/// The process id at the start of what follows a temporary file's prefix, or 0 when the name is not one we
/// make.
pid_t WriterOf(std::string_view rest) {
    pid_t writer = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), writer);
    const bool named = error == std::errc() && end != rest.data() + rest.size() && *end == '-';
    return named ? writer : 0;
}

bool ProcessIsGone(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

/// Opens a new file beside `target` under a name no other writer (thread or process) is using.
/// Returns the descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate =
            DirectoryOf(target) / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter.fetch_add(1)) + "-" + std::to_string(ticks));
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            temporary = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

std::string LocalTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "unknown-time";
    if (::localtime_r(&now, &local) != nullptr) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string FileNameSafe(std::string_view reason) {
    std::string safe;
    for (char c : reason) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        safe.push_back(plain ? c : '_');
    }
    return safe.empty() ? "kept" : safe;
}

/// Renames without ever replacing an existing file; returns 0 or the errno.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The filesystem cannot refuse to replace; checking first leaves a small window, which is acceptable
    // for a file nobody else is meant to be writing.
    std::error_code ignored;
    if (std::filesystem::exists(to, ignored)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error) {
    const std::string name = target.string();
    if (target.filename().empty()) return Fail(error, "Cannot write '" + name + "': the path names no file");
    std::error_code ignored;
    if (std::filesystem::is_directory(target, ignored)) {
        return Fail(error, "Cannot write '" + name + "': it is a directory");
    }

    std::filesystem::path temporary;
    FileDescriptor file(CreateTemporaryBeside(target, temporary));
    if (!file.IsOpen()) {
        const int openError = errno;
        return Fail(error, "Cannot write '" + name + "': creating a temporary file in '" +
                               DirectoryOf(target).string() + "' failed: " + Describe(openError));
    }
    auto abandon = [&](const char* step, int number) {
        ::unlink(temporary.c_str());
        return Fail(error, "Cannot write '" + name + "': " + step + " failed: " + Describe(number));
    };

    // Keep the mode of the file being replaced so an edit by the game does not change who may read it.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && ::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
        return abandon("copying the file mode", errno);
    }
    if (int number = WriteAll(file.Get(), bytes); number != 0) return abandon("writing", number);
    if (::fsync(file.Get()) != 0) return abandon("flushing to disk", errno);
    if (int number = file.Close(); number != 0) return abandon("closing", number);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon("replacing the old file", errno);

    // The new contents are in place now; failing to make the rename itself durable is not worth reporting
    // the whole write as failed, since there is nothing left to undo.
    FileDescriptor directory(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen() || ::fsync(directory.Get()) != 0) {
        const int flushError = errno;
        Log::Warning("Wrote '{}' but could not flush its directory to disk: {}", name, Describe(flushError));
    }
    return true;
}

size_t RemoveStaleTemporaries(const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    size_t removed = 0;
    std::error_code error;
    // Errors only end the sweep early: what is left is swept at the next write or start.
    for (std::filesystem::directory_iterator entry(DirectoryOf(target), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code ignored;
        if (!name.starts_with(prefix) ||
            entry->symlink_status(ignored).type() != std::filesystem::file_type::regular) {
            continue;
        }
        const pid_t writer = WriterOf(std::string_view(name).substr(prefix.size()));
        if (writer > 0 && ProcessIsGone(writer) && std::filesystem::remove(entry->path(), ignored)) ++removed;
    }
    if (removed > 0) {
        Log::Info("Removed {} temporary file(s) that interrupted writes of '{}' left behind", removed,
                  target.string());
    }
    return removed;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string* error,
                                         size_t maxBytes) {
    const std::string name = file.string();
    auto refuse = [&](const std::string& reason) -> std::optional<std::string> {
        Fail(error, "Cannot read '" + name + "': " + reason);
        return std::nullopt;
    };
    // Without O_NONBLOCK, opening a pipe that nobody writes to waits for ever.
    FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!input.IsOpen()) return refuse(Describe(errno));
    struct stat status {};
    if (::fstat(input.Get(), &status) != 0) return refuse(Describe(errno));
    if (S_ISDIR(status.st_mode)) return refuse("it is a directory");
    if (!S_ISREG(status.st_mode)) return refuse("it is not a regular file");
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<uintmax_t>(status.st_size) > maxBytes) return refuse(tooLarge);

    std::string contents;
    contents.reserve(static_cast<size_t>(status.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(input.Get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            const int readError = errno;
            if (readError == EINTR) continue;
            return refuse(Describe(readError));
        }
        // A file that grows while it is read is held to the same limit.
        if (static_cast<size_t>(count) > maxBytes - contents.size()) return refuse(tooLarge);
        contents.append(buffer, static_cast<size_t>(count));
    }
    return contents;
}

std::filesystem::path KeepAside(const std::filesystem::path& damaged, std::string_view reason) {
    const std::string base =
        damaged.filename().string() + "." + FileNameSafe(reason) + "-" + LocalTimestamp();
    int errorNumber = EEXIST;
    for (int attempt = 0; attempt < 1000 && errorNumber == EEXIST; ++attempt) {
        std::filesystem::path candidate =
            damaged.parent_path() / (attempt == 0 ? base : base + "-" + std::to_string(attempt));
        errorNumber = RenameNoReplace(damaged, candidate);
        if (errorNumber == 0) return candidate;
    }
    Log::Error("Could not move '{}' aside: {}", damaged.string(), Describe(errorNumber));
    return {};
}

}  // namespace engine

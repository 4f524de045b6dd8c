/*
 * Exercises whole-file writes, reads and moving files aside against a real directory. The fixture
 * gives each test an empty temporary directory and deletes it afterwards; a test sets up the paths
 * it needs, calls the functions, then compares results, bytes on disk and often the names left
 * behind. Failures show up in an error string passed in or, where none is passed, in a LogCapture
 * that has to exist before the call.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/storage/AtomicFile.h"

#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using engine::KeepAside;
using engine::LogCapture;
using engine::LogLevel;
using engine::ReadWholeFile;
using engine::WriteFileAtomically;

using engine::testing::Slurp;
using engine::testing::Spill;

// Sorted because directory iteration has no defined order. Comparing the full list lets a leftover
// temporary file fail a test, whatever its name.
std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool HasErrorMentioning(const LogCapture& capture, std::string_view text) {
    for (const auto& line : capture.Lines()) {
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

/// Root ignores permission bits, which would make permission tests pass for the wrong reason (or not at all).
/// Lowers the overriding capabilities on this thread only, for the lifetime of the object.
class PermissionsEnforced {
  public:
    // Version 3 of the interface passes 64 capability bits as two 32-bit words, hence the arrays
    // of two, and pid 0 means the calling thread. If reading the current sets fails, active stays
    // false and the destructor changes nothing.
    PermissionsEnforced() {
        header.version = _LINUX_CAPABILITY_VERSION_3;
        header.pid = 0;
        if (::syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct lowered[2] = {saved[0], saved[1]};
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
            // The quotient picks the word and the remainder the bit: CAP_DAC_OVERRIDE is 1, so it
            // clears bit 1 of word 0. Only the effective set is lowered; the permitted set stays,
            // which is what allows the destructor to raise the bits again.
            lowered[capability / 32].effective &= ~(1u << (capability % 32));
        }
        active = ::syscall(SYS_capset, &header, lowered) == 0;
    }
    ~PermissionsEnforced() {
        if (active) ::syscall(SYS_capset, &header, saved);
    }

  private:
    __user_cap_header_struct header{};
    __user_cap_data_struct saved[2]{};
    bool active = false;
};

class AtomicFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs a mutable buffer, and dir can
        // be set only after it succeeds.
        std::string pattern = (fs::temp_directory_path() / "brickroad-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // UnwritableDirectoryLeavesOldFile takes away write permission, and without it the entries
        // could not be deleted. Errors go to a code so that cleanup does not throw them.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
};

TEST_F(AtomicFileTest, WritesAndReplacesExactBytesLeavingNoTemporaries) {
    const fs::path target = dir / "prefs.json";
    // The length is given because the literal holds a null byte: 3 + 1 + 8 = 12. Without it the
    // string would end at "old".
    const std::string first("old\0contents", 12);
    std::string second(200 * 1024, '\0');
    // As 31 is odd, each run of 256 bytes contains every byte value once; i = 9 gives 279 % 256 =
    // 23.
    for (size_t i = 0; i < second.size(); ++i) second[i] = static_cast<char>(i * 31 % 256);

    std::string error;
    ASSERT_TRUE(WriteFileAtomically(target, first, &error)) << error;
    EXPECT_EQ(Slurp(target), first);
    ASSERT_TRUE(WriteFileAtomically(target, second, &error)) << error;
    EXPECT_EQ(Slurp(target), second);
    ASSERT_TRUE(WriteFileAtomically(target, "", &error)) << error;
    EXPECT_EQ(Slurp(target), "");

    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileTest, ReplacingKeepsTheFileMode) {
    const fs::path target = dir / "save.json";
    Spill(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(AtomicFileTest, TargetThatIsADirectoryIsLeftAlone) {
    const fs::path target = dir / "prefs.json";
    fs::create_directory(target);
    Spill(target / "inside", "keep me");

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, "bytes", &error));
    EXPECT_NE(error.find(target.string()), std::string::npos) << error;
    EXPECT_EQ(Slurp(target / "inside"), "keep me");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileTest, UnwritableDirectoryLeavesOldFile) {
    const fs::path target = dir / "prefs.json";
    Spill(target, "old");
    // Without the write bit no entry can be created or renamed here, while read and execute still
    // let Slurp and Entries look.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

    PermissionsEnforced enforced;
    const fs::path probe = dir / "probe";
    // Checks that the restriction really holds, since lowering the capabilities may have failed.
    // If the probe can be created, the test would prove nothing and is skipped.
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        ::close(fd);
        GTEST_SKIP() << "directory permissions are not enforced for this process";
    }

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(target, "new", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileTest, FailuresAreLoggedWhenNoErrorStringIsGiven) {
    // The parent folder does not exist, so both calls fail, and with no error pointer their
    // messages must reach the log.
    const fs::path target = dir / "missing-folder" / "prefs.json";
    LogCapture capture;
    EXPECT_FALSE(WriteFileAtomically(target, "bytes"));
    EXPECT_FALSE(ReadWholeFile(target).has_value());
    EXPECT_TRUE(HasErrorMentioning(capture, "Cannot write '" + target.string() + "'"));
    EXPECT_TRUE(HasErrorMentioning(capture, "Cannot read '" + target.string() + "'"));
}

TEST_F(AtomicFileTest, ReadsWholeFilesAndRefusesDirectories) {
    std::string large(300 * 1024, 'x');
    large[7] = '\0';
    Spill(dir / "large", large);
    EXPECT_EQ(ReadWholeFile(dir / "large"), large);

    std::string error;
    EXPECT_FALSE(ReadWholeFile(dir, &error).has_value());
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(ReadWholeFile(dir / "absent", &error).has_value());
    EXPECT_FALSE(error.empty());
}

// Each of these would hang the reader or feed it without end if it were read like a file.
TEST_F(AtomicFileTest, RefusesWhatIsNotARegularFileWithoutReadingIt) {
    ASSERT_TRUE(engine::testing::MakePipe(dir / "pipe"));
    fs::create_symlink("/dev/zero", dir / "zeros");
    fs::create_directory(dir / "folder");
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {{"pipe", "it is not a regular file"},
                   {"zeros", "it is not a regular file"},
                   {"folder", "it is a directory"}};
    for (const auto& entry : refused) {
        std::string error;
        EXPECT_FALSE(ReadWholeFile(dir / entry.name, &error).has_value()) << entry.name;
        // The message names the path that was asked for, so for the link it says zeros and not
        // /dev/zero.
        EXPECT_EQ(error, "Cannot read '" + (dir / entry.name).string() + "': " + entry.reason);
    }
}

TEST_F(AtomicFileTest, ReadsThroughLinksToFilesUpToTheSizeLimit) {
    Spill(dir / "ten", "0123456789");
    fs::create_symlink(dir / "ten", dir / "link");
    // The limit is inclusive and applies to the file behind the link: its 10 bytes pass a limit of
    // 10 and fail one of 9.
    EXPECT_EQ(ReadWholeFile(dir / "link", nullptr, 10), "0123456789");
    std::string error;
    EXPECT_FALSE(ReadWholeFile(dir / "link", &error, 9).has_value());
    EXPECT_EQ(error, "Cannot read '" + (dir / "link").string() + "': it is larger than 9 bytes");
}

TEST_F(AtomicFileTest, KeepAsideMovesToAFreshNameBeside) {
    const fs::path damaged = dir / "prefs.json";
    Spill(damaged, "first");
    const fs::path firstKept = KeepAside(damaged, "damaged");
    Spill(damaged, "second");
    const fs::path secondKept = KeepAside(damaged, "damaged");

    ASSERT_FALSE(firstKept.empty());
    ASSERT_FALSE(secondKept.empty());
    EXPECT_NE(firstKept, secondKept);
    EXPECT_EQ(firstKept.parent_path(), dir);
    // Eight digits, six digits and an optional further number, as in
    // prefs.json.damaged-12345678-123456-1.
    EXPECT_TRUE(std::regex_match(firstKept.filename().string(),
                                 std::regex(R"(prefs\.json\.damaged-\d{8}-\d{6}(-\d+)?)")))
        << firstKept;
    EXPECT_EQ(Slurp(firstKept), "first");
    EXPECT_EQ(Slurp(secondKept), "second");
    EXPECT_FALSE(fs::exists(damaged));
}

TEST_F(AtomicFileTest, KeepAsideReasonCannotLeaveTheDirectory) {
    fs::create_directory(dir / "sub");
    const fs::path damaged = dir / "sub" / "prefs.json";
    Spill(damaged, "bytes");

    // The separators in the reason must not act as path parts, or the file could land outside sub.
    const fs::path kept = KeepAside(damaged, "../../escape");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.parent_path(), dir / "sub");
    EXPECT_EQ(Slurp(kept), "bytes");
}

TEST_F(AtomicFileTest, KeepAsideOfMissingFileFailsAndLogs) {
    LogCapture capture;
    EXPECT_TRUE(KeepAside(dir / "absent.json", "damaged").empty());
    EXPECT_TRUE(HasErrorMentioning(capture, (dir / "absent.json").string()));
}

}  // namespace

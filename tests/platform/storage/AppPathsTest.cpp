/*
 * Checks how AppPaths picks the configuration and data directories, and how it creates them. The
 * first fixture clears the environment variables involved and restores them afterwards, so a table
 * of cases can set exactly what each one needs; the second works on real directories below a
 * temporary root. Both change state outside the test, the process environment or the disk, and
 * their TearDown methods have to undo it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/storage/AppPaths.h"

namespace {

namespace fs = std::filesystem;
using engine::AppPathOverrides;
using engine::AppPaths;
using engine::LogCapture;
using engine::LogLevel;

// A variable that a test sets must be listed here, or it would leak into the next case and the
// tests after it.
constexpr const char* kVariables[] = {"BRICKROAD_CONFIG_DIR", "BRICKROAD_DATA_DIR", "XDG_CONFIG_HOME",
                                      "XDG_DATA_HOME", "HOME"};

/// Starts every test from an environment with none of the variables set, and puts them back afterwards.
class AppPathsTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            // Copied into a string before unsetenv, which may invalidate the pointer. A variable
            // set to an empty value is saved too, since only a missing one gives null.
            if (const char* value = std::getenv(name)) saved[name] = value;
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            auto found = saved.find(name);
            // Not saved means it wasn't set before the test, so it is removed again instead of
            // being left with a test's value.
            if (found == saved.end()) {
                ::unsetenv(name);
            } else {
                ::setenv(name, found->second.c_str(), 1);
            }
        }
    }

    static void Set(const char* name, const char* value) { ::setenv(name, value, 1); }

    std::map<std::string, std::string> saved;
};

// One row of the table below: the variables and overrides going in and the two directories
// expected. The text in what is printed when a row fails.
struct Environment {
    const char* what;
    std::vector<std::pair<const char*, const char*>> variables;
    AppPathOverrides overrides;
    fs::path configDir;
    fs::path dataDir;
};

TEST_F(AppPathsTest, EachDirectoryTakesTheFirstSourceThatIsSet) {
    const std::vector<std::pair<const char*, const char*>> everything{{"BRICKROAD_CONFIG_DIR", "/env/config"},
                                                                      {"BRICKROAD_DATA_DIR", "/env/data"},
                                                                      {"XDG_CONFIG_HOME", "/xdg/config"},
                                                                      {"XDG_DATA_HOME", "/xdg/data"},
                                                                      {"HOME", "/home/player"}};
    const std::vector<std::pair<const char*, const char*>> xdgAndHome{
        {"XDG_CONFIG_HOME", "/xdg/config"}, {"XDG_DATA_HOME", "/xdg/data"}, {"HOME", "/home/player"}};

    // The rows follow the order of precedence: override, app variable, XDG variable, HOME.
    // Overrides and app variables name the directory itself, while XDG paths get the app's name
    // appended and HOME gets the standard subdirectory as well. An empty value, or a relative XDG
    // path, falls through to the next source.
    const std::vector<Environment> cases{
        {"overrides beat everything", everything, {"/cli/config", "/cli/data"}, "/cli/config", "/cli/data"},
        {"app variables beat XDG", everything, {}, "/env/config", "/env/data"},
        {"each directory resolves on its own",
         everything,
         {std::nullopt, "/cli/data"},
         "/env/config",
         "/cli/data"},
        {"empty overrides count as unset", everything, {fs::path(), fs::path()}, "/env/config", "/env/data"},
        {"XDG beats HOME", xdgAndHome, {}, "/xdg/config/brickroad", "/xdg/data/brickroad"},
        {"empty app variables count as unset",
         {{"BRICKROAD_CONFIG_DIR", ""},
          {"BRICKROAD_DATA_DIR", ""},
          {"XDG_CONFIG_HOME", "/xdg/config"},
          {"XDG_DATA_HOME", "/xdg/data"}},
         {},
         "/xdg/config/brickroad",
         "/xdg/data/brickroad"},
        {"HOME is the last resort",
         {{"HOME", "/home/player"}},
         {},
         "/home/player/.config/brickroad",
         "/home/player/.local/share/brickroad"},
        {"relative XDG paths are ignored",
         {{"XDG_CONFIG_HOME", "relative/config"}, {"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}},
         {},
         "/home/player/.config/brickroad",
         "/home/player/.local/share/brickroad"},
    };
    for (const Environment& environment : cases) {
        // SetUp clears the variables once per test, not per row, so without this a row would
        // inherit those of the row before.
        for (const char* name : kVariables) ::unsetenv(name);
        for (const auto& [name, value] : environment.variables) Set(name, value);
        // Collects what Resolve may log for a row, such as one with a path it ignores.
        LogCapture quiet;
        const AppPaths paths = AppPaths::Resolve("brickroad", environment.overrides);
        EXPECT_EQ(paths.configDir, environment.configDir) << environment.what;
        EXPECT_EQ(paths.dataDir, environment.dataDir) << environment.what;
    }
}

TEST_F(AppPathsTest, WithoutHomeTheAccountDatabaseIsAsked) {
    const passwd* account = ::getpwuid(::getuid());
    // Without a home directory in the account entry there is nothing to compare with, as can
    // happen for a user id in a container.
    if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir == '\0') {
        GTEST_SKIP() << "this account has no home directory entry";
    }
    const AppPaths paths = AppPaths::Resolve("brickroad", {});
    EXPECT_EQ(paths.configDir, fs::path(account->pw_dir) / ".config" / "brickroad");
    EXPECT_EQ(paths.dataDir, fs::path(account->pw_dir) / ".local/share" / "brickroad");
}

class EnsureDirectoriesTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string, and it holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "brickroad-paths-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code doesn't throw, so a failed clean-up doesn't fail the
        // test.
        fs::remove_all(root, ignored);
    }

    fs::path root;
};

TEST_F(EnsureDirectoriesTest, CreatesMissingDirectoriesAndAcceptsExistingOnes) {
    AppPaths paths{root / "a" / "config", root / "b" / "c" / "data"};
    ASSERT_TRUE(paths.EnsureDirectories());
    EXPECT_TRUE(fs::is_directory(paths.configDir));
    EXPECT_TRUE(fs::is_directory(paths.dataDir));
    // A second call finds both directories in place and must still succeed, since a program calls
    // this on every start.
    EXPECT_TRUE(paths.EnsureDirectories());
}

TEST_F(EnsureDirectoriesTest, ReportsEachDirectoryThatCannotBeMade) {
    std::ofstream(root / "file") << "not a directory";
    // Neither can be made: the first path is a regular file, and the second would lie inside that
    // file.
    AppPaths paths{root / "file", root / "file" / "data"};

    LogCapture capture;
    EXPECT_FALSE(paths.EnsureDirectories());
    size_t errors = 0;
    for (const auto& line : capture.Lines()) errors += line.level == LogLevel::Error;
    // Two errors show that the data directory was still tried after the configuration directory
    // had failed.
    EXPECT_EQ(errors, 2u);

    AppPaths oneGood{root / "file", root / "data"};
    EXPECT_FALSE(oneGood.EnsureDirectories());
    EXPECT_TRUE(fs::is_directory(root / "data")) << "a bad config directory must not stop the data one";
}

}  // namespace

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/app/CommandLine.h"
#include "support/FileBytes.h"
#include "support/WorldFixture.h"

namespace {

using ::testing::HasSubstr;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the brickroad executable on private directories, with `environment` (arguments of env) before it. A
/// run that does not end by itself is stopped after a minute and fails on its exit code.
class CommandLineTest : public ::testing::Test {
  protected:
    Outcome Run(const std::vector<std::string>& arguments, const std::string& environment = "") {
        const std::filesystem::path out = directory_.Path() / "stdout.txt";
        const std::filesystem::path err = directory_.Path() / "stderr.txt";
        std::string command = "timeout 300 env " + environment + " " + Quote(BRICKROAD_EXECUTABLE) +
                              " --config-dir " + Quote((directory_.Path() / "config").string()) +
                              " --data-dir " + Quote((directory_.Path() / "data").string());
        for (const std::string& argument : arguments) command += " " + Quote(argument);
        command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, engine::testing::Slurp(out),
                engine::testing::Slurp(err)};
    }
    std::string PathOf(const std::string& name) const { return (directory_.Path() / name).string(); }

  private:
    static std::string Quote(const std::string& text) {
        std::string quoted = "'";
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    engine::testing::TempDirectory directory_;
};

// The GL drivers of a run with graphics keep a few allocations until the process ends, inside libraries they
// have unloaded by then, so no suppression can name them; the library tests check this code for leaks.
const std::string kWithGraphics = "ASAN_OPTIONS=detect_leaks=0";

TEST_F(CommandLineTest, NumbersOutOfRangeOrNotFiniteAreRefusedBeforeAnythingRuns) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "-5"},
        {"--frames", "99999999999999999999999"},
        {"--frames", "100000001"},
        {"--frames", "1.5"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-1"},
        {"--seconds", "1e300"},
        {"--seed", "-5"},
        {"--screenshot-frame", "0"},
        {"--screenshot-frame", "-5"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        std::vector<std::string> run = {"--headless"};
        run.insert(run.end(), arguments.begin(), arguments.end());
        const Outcome outcome = Run(run);
        EXPECT_EQ(outcome.exitCode, engine::ExitCode::BadArguments);
        EXPECT_THAT(outcome.err, HasSubstr(arguments[0] + ": " + arguments[1] + " is not a"));
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(CommandLineTest, LimitsAtTheEdgesOfTheirRangesRun) {
    EXPECT_EQ(Run({"--headless", "--frames", "0"}).out, "ran 0 frames\n");
    const Outcome seconds = Run({"--headless", "--seconds", "0.05", "--seed", "18446744073709551615"});
    EXPECT_EQ(seconds.exitCode, engine::ExitCode::Ok) << seconds.err;
    EXPECT_EQ(seconds.out, "ran 3 frames\n");
}

TEST_F(CommandLineTest, AnUnreadableInputScriptStopsTheStartWithItsName) {
    std::filesystem::create_directories(PathOf("scripts"));
    for (const std::string& script : {PathOf("scripts"), PathOf("missing.input")}) {
        SCOPED_TRACE(script);
        const Outcome outcome = Run({"--headless", "--frames", "5", "--input-script", script});
        EXPECT_EQ(outcome.exitCode, engine::ExitCode::StartFailed);
        EXPECT_THAT(outcome.err, HasSubstr("cannot open input script '" + script + "'"));
    }
}

TEST_F(CommandLineTest, AScreenshotThatCannotBeWrittenEndsTheRunWithAnError) {
    const std::string file = PathOf("no-such-folder/shot.png");
    const Outcome outcome =
        Run({"--headless", "--frames", "60", "--screenshot", file, "--screenshot-frame", "2"}, kWithGraphics);
    EXPECT_EQ(outcome.exitCode, engine::ExitCode::ScreenshotFailed);
    EXPECT_THAT(outcome.err, HasSubstr("cannot write PNG '" + file + "'"));
    EXPECT_EQ(outcome.out, "ran 2 frames\n") << "the capture frame still ends the run";
}

TEST_F(CommandLineTest, AWindowedRunWithoutADisplaySaysItCannotBeSeen) {
    const Outcome outcome = Run({"--frames", "2"}, "-u DISPLAY -u WAYLAND_DISPLAY " + kWithGraphics);
    EXPECT_EQ(outcome.exitCode, engine::ExitCode::Ok) << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr("no display: the window is drawn off screen"));
    EXPECT_EQ(outcome.out, "ran 2 frames\n");
}

// The long-play soak: the bot plays a hundred levels in a row, each run to win or to lose as the seed draws,
// advancing through the completed panel and retrying through the fail panel, every frame checked (a broken
// check exits with an error).
TEST_F(CommandLineTest, AHundredLevelSoakWinsAndLosesWithEveryCheckHolding) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build runs about ten times slower: a shorter soak keeps it inside the run's time limit.
    constexpr int kLevels = 12;
    // The sanitizer holds freed memory back to catch late uses of it, so resident memory grows with what the
    // levels free unless it hands memory back at once.
    const std::string environment = "ASAN_OPTIONS=\"$ASAN_OPTIONS:quarantine_size_mb=0\"";
#else
    constexpr int kLevels = 100;
    const std::string environment;
#endif
    const Outcome outcome =
        Run({"--headless", "--autoplay=mixed", "--levels", std::to_string(kLevels), "--seed", "7"}, environment);
    EXPECT_EQ(outcome.exitCode, engine::ExitCode::Ok) << outcome.err;
    std::smatch levels;
    ASSERT_TRUE(std::regex_search(outcome.out, levels, std::regex("^levels won (\\d+), lost (\\d+); frames ")))
        << outcome.out;
    const int won = std::stoi(levels[1]);
    const int lost = std::stoi(levels[2]);
    EXPECT_EQ(won + lost, kLevels);
    EXPECT_GT(won, 0) << "levels were won and advanced through the completed panel";
    EXPECT_GT(lost, 0) << "levels were retried through the fail panel";
    // Resident memory stays flat after the tenth level. It follows the level loaded at the moment (a long level
    // with many stones holds more than a short one), so a few MiB either way are the level, not a leak; a leak of
    // the objects of a level shows as tens of MiB over the run.
    std::smatch memory;
    ASSERT_TRUE(std::regex_search(outcome.out, memory,
                                  std::regex("at level 10 ([0-9.]+) MiB, at the end ([0-9.]+) MiB")))
        << outcome.out;
    EXPECT_LT(std::stod(memory[2]) - std::stod(memory[1]), 8.0) << outcome.out;
}

TEST_F(CommandLineTest, TheGoodBotWinsEveryLevelAndTheBadBotLosesEvery) {
    const struct {
        const char* autoplay;
        const char* outcomes;
    } cases[] = {{"--autoplay", "levels won 3, lost 0; "}, {"--autoplay=bad", "levels won 0, lost 3; "}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.autoplay);
        const Outcome outcome = Run({"--headless", test.autoplay, "--levels", "3"});
        EXPECT_EQ(outcome.exitCode, engine::ExitCode::Ok) << outcome.err;
        EXPECT_THAT(outcome.out, ::testing::StartsWith(test.outcomes));
    }
}

TEST_F(CommandLineTest, AutoplayOptionsThatMakeNoSenseAreRefused) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--levels", "5"},
        {"--headless", "--autoplay=worse", "--levels", "5"},
        {"--headless", "--autoplay", "--levels", "0"},
        {"--autoplay", "--levels", "5"},
        {"--headless", "--autoplay", "--input-script", "play.input"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.exitCode, engine::ExitCode::BadArguments);
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace

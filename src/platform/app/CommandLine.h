#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The longest run the command line accepts, in frames and in seconds of game time.
inline constexpr uint64_t kMaxFrames = 100'000'000;
inline constexpr double kMaxSeconds = 1'000'000;

/// What the brickroad executable was asked to do.
struct CommandLine {
    bool headless = false;
    std::optional<uint64_t> frames;
    std::optional<double> seconds;
    uint64_t seed = 0;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> configDir;
    std::optional<std::filesystem::path> inputScript;
    /// A scene file to run instead of the first scene of the scene list (an asset path).
    std::optional<std::string> scene;
    /// A level index forced for this run; the stored level counters are left alone.
    std::optional<int> level;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> screenshot;
    uint64_t screenshotFrame = 1;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Windowed: advance every frame by the headless runs' fixed delta instead of the real time between frames.
    bool fixedDelta = false;
    /// Windowed without vsync: run as fast as possible instead of sleeping to 60 frames per second.
    bool noFrameCap = false;
    /// The policy of the bot that plays instead of the pointer device ("good" or "bad"), when set.
    std::optional<std::string> autoplay;
    /// With autoplay: play this many levels in a row, checking every frame, then report and stop.
    std::optional<uint64_t> levels;
};

/// Exit codes of the executable, also listed in --help.
namespace ExitCode {
inline constexpr int Ok = 0;
inline constexpr int BadArguments = 2;
inline constexpr int StartFailed = 3;
inline constexpr int RecordingFailed = 4;
inline constexpr int ScreenshotFailed = 5;
inline constexpr int SoakFailed = 6;
}  // namespace ExitCode

/// Parses the arguments; on --help or an error prints to stdout/stderr and returns the exit code to end with.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace engine

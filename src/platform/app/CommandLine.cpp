/*
 * Maps the program's arguments onto a CommandLine through CLI11 and tells the caller whether to go
 * on. Each option is bound to a field of `out`, so an option that is not given leaves that field
 * at its default. Validators test the text of counts and times before CLI11 converts it. Parsing
 * ends in one of two ways: no value, meaning run the program, or an exit code, meaning stop now.
 */
#include "platform/app/CommandLine.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

namespace engine {
namespace {

// CLI11 reads "-5" into an unsigned option as a huge number and lets "nan" through a range check, so counts
// and times are checked as text, before they are converted.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: `12abc` stops at `a` and is refused, as are an empty text
    // and, for an unsigned type, `-5`. Overflow comes back as an error code, not as a wrapped
    // number.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// CLI11 takes an empty string from a validator as success and any other as the error message. The
// bounds are inclusive and are captured by value because the validator outlives this call.
CLI::Validator WholeNumber(uint64_t min, uint64_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](std::string& text) -> std::string {
            const std::optional<uint64_t> value = ParseNumber<uint64_t>(text);
            if (value && *value >= min && *value <= max) return {};
            return text + " is not a whole number from " + range;
        },
        "[" + range + "]");
}

// Fixed notation makes the largest time print as 1000000 in help and errors, where the shortest
// form would be 1e+06; a value too long for the buffer prints as `?`.
std::string Decimal(double value) {
    std::array<char, 64> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("?");
}

CLI::Validator Seconds(double max) {
    const std::string range = "0 to " + Decimal(max);
    return CLI::Validator(
        [max, range](std::string& text) -> std::string {
            const std::optional<double> value = ParseNumber<double>(text);
            // from_chars accepts `nan` and `inf`; the finite test turns both away, while 0 and
            // `max` themselves pass.
            if (value && std::isfinite(*value) && *value >= 0 && *value <= max) return {};
            return text + " is not a number of seconds from " + range;
        },
        "[" + range + "]");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"brickroad: a one-finger 3D arcade runner."};
    app.footer(
        "Exit codes: 0 the run ended normally (quit, limit reached, screenshot taken), 2 bad arguments, 3 start-up "
        "failed (unreadable input script, directories that cannot be made, project settings or scene that do not "
        "load, no window or GL context), 4 the recording could not be written, 5 the screenshot could not be "
        "written, 6 a check of a run of --levels broke.\n"
        "Output: the number of frames run, on stdout. The input script format is described in docs/input-scripts.md.");
    app.add_flag("--headless", out.headless, "Run without a window at a fixed 1/60 s frame");
    app.add_option("--frames", out.frames, "Stop after this many frames")->check(WholeNumber(0, kMaxFrames));
    app.add_option("--seconds", out.seconds,
                   "Stop after this many seconds of game time (a headless run with neither limit stops after "
                   "600 frames)")
        ->check(Seconds(kMaxSeconds));
    // The range excludes no uint64_t value; the check is here for its text test, which refuses
    // `-5` before CLI11 can wrap it.
    app.add_option("--seed", out.seed, "Seed of the shared random generator")
        ->check(WholeNumber(0, std::numeric_limits<uint64_t>::max()));
    app.add_option("--data-dir", out.dataDir, "Persistent data directory (default: per-user data directory)");
    app.add_option("--config-dir", out.configDir, "Directory of the preference store (default: per-user config)");
    CLI::Option* inputScript =
        app.add_option("--input-script", out.inputScript, "Replay pointer and key events from this file");
    app.add_option("--scene", out.scene, "Run this scene file (a path under assets/) instead of build index 0");
    app.add_option("--level", out.level, "Play this level index in this run, without touching the stored counters")
        ->check(CLI::Range(0, 9999));
    app.add_option("--record", out.record, "Write the pointer and key events of this run to an input script");
    app.add_option("--screenshot", out.screenshot, "Save the frame given by --screenshot-frame to this PNG file");
    app.add_option("--screenshot-frame", out.screenshotFrame, "The frame to save (1 is the first)")
        ->check(WholeNumber(1, kMaxFrames));
    app.add_option("--width", out.width, "Window width in pixels")->check(CLI::Range(64, 8192));
    app.add_option("--height", out.height, "Window height in pixels")->check(CLI::Range(64, 8192));
    app.add_flag("--fullscreen", out.fullscreen, "Cover the desktop");
    app.add_flag("--fixed-delta", out.fixedDelta,
                 "Windowed: advance every frame by the fixed 1/60 s of headless runs, so input scripts replay exactly");
    app.add_flag("--no-frame-cap", out.noFrameCap,
                 "Windowed without vsync: do not sleep to 60 frames per second");
    // The value is optional, and the word is stored as given, so `mixed` is still to be resolved
    // by whoever reads the field. A replayed input script cannot be combined with the bot.
    CLI::Option* autoplay = app.add_option("--autoplay", out.autoplay,
                   "Let a bot play with the pointer: 'good' (also without a value) plays to win, 'bad' to lose, "
                   "'mixed' each run one way or the other, drawn from --seed")
        ->expected(0, 1)
        ->default_str("good")
        ->check(CLI::IsMember({"good", "bad", "mixed"}))
        ->excludes(inputScript);
    app.add_option("--levels", out.levels,
                   "With --autoplay: play this many levels in a row, checking every frame, and report")
        ->check(WholeNumber(1, kMaxFrames))
        ->needs(autoplay);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help through the same exception as errors: exit prints the text and
        // returns 0 for help, which becomes Ok, while its various error numbers all become 2.
        const int code = app.exit(error);
        return code == 0 ? ExitCode::Ok : ExitCode::BadArguments;
    }
    return std::nullopt;
}

}  // namespace engine

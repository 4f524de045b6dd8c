#include "platform/app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace engine {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"brickroad: a one-finger 3D arcade runner."};
    app.footer(
        "Exit codes: 0 the run ended normally (quit or limit reached), 2 bad arguments, 3 start-up failed "
        "(unreadable input script, directories that cannot be made, project settings or scene that do not load).\n"
        "A headless run prints the number of frames it ran.");
    app.add_flag("--headless", out.headless, "Run without a window at a fixed 1/60 s frame");
    app.add_option("--frames", out.frames, "Stop after this many frames");
    app.add_option("--seconds", out.seconds, "Stop after this many seconds of game time (with neither limit: 600 frames)");
    app.add_option("--seed", out.seed, "Seed of the shared random generator");
    app.add_option("--data-dir", out.dataDir, "Persistent data directory (default: per-user data directory)");
    app.add_option("--config-dir", out.configDir, "Directory of the preference store (default: per-user config)");
    app.add_option("--input-script", out.inputScript, "Replay pointer and key events from this file");
    app.add_option("--scene", out.scene, "Run this scene file (a path under assets/) instead of build index 0");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int code = app.exit(error);
        return code == 0 ? ExitCode::Ok : ExitCode::BadArguments;
    }
    return std::nullopt;
}

}  // namespace engine

// The brickroad executable: sets up the engine from the command line, loads the game's first scene and runs it in
// a window or headless.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "autoplay/Autoplay.h"
#include "autoplay/Soak.h"
#include "core/GameLevelsController.h"
#include "platform/app/CommandLine.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/data/AssetDatabase.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/AppPaths.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowedLoop.h"
#include "types/AllTypes.h"

namespace {

// Builds one engine world from the parsed options and hands it to a soak run, a windowed loop or a
// headless loop, then turns the result into the process exit code. main installs the input script
// or the bot, and the recorder, before LoadGame, so they are in place when the first scene loads.
// LoadGame has to succeed before Soak or Run, since both drive the world it filled. Helpers report
// failure through their return value, and main ends the process with a matching code.
bool UseInputScript(engine::World& world, const std::filesystem::path& file) {
    // A directory opens as a stream and then fails its first read with an exception.
    if (std::error_code error; std::filesystem::is_directory(file, error)) {
        engine::Log::Error("cannot open input script '{}': it is a directory", file.string());
        return false;
    }
    engine::InputScriptResult script = engine::InputScript::Load(file);
    if (!script.script) {
        engine::Log::Error("{}", script.error);
        return false;
    }
    world.SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*script.script)));
    return true;
}

bool LoadGame(engine::World& world, const engine::CommandLine& options) {
    // Registration precedes all loading, because scene files name their components by type.
    RegisterAllTypes();
    // The override is static, so it is set before the scene loads and is already there for the
    // objects that scene creates. Without the option it is left untouched.
    if (options.level) GameLevelsController::runLevelOverride = *options.level;
    // Services first, so that no system is added in the middle of a frame.
    engine::RenderSystem::Of(world);
    engine::UiSystem::Of(world);
    std::string error;
    if (!engine::LoadProjectSettings(world, error)) {
        engine::Log::Error("{}", error);
        return false;
    }
    if (options.scene) {
        // Replaces the scene list after the project settings are read, so that index 0 below means
        // the requested scene. Two stems strip a double extension: "big.scene.json" becomes
        // "big.scene", then "big".
        world.SetSceneList({{std::filesystem::path(*options.scene).stem().stem().string(), *options.scene}});
    }
    return world.LoadSceneNow(0);
}

// Answers the number of frames run, or nothing when a headless screenshot was asked for and
// offscreen graphics could not be attached.
std::optional<uint64_t> Run(engine::World& world, const engine::CommandLine& options) {
    if (options.screenshot) {
        engine::RenderSystem::Of(world).ScheduleScreenshot({*options.screenshot, options.screenshotFrame, true});
    }
    if (!options.headless) {
        engine::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen;
        window.frames = options.frames;
        // A script or the bot must be the sole source of input, so the window's devices are
        // switched off for either.
        window.deviceInput = !options.inputScript && !options.autoplay;
        // Borrows the headless loop's default step, so both loops advance by the same delta.
        if (options.fixedDelta) window.fixedFrameDelta = engine::HeadlessRunLimits{}.frameDelta;
        if (options.noFrameCap) window.frameRateCap.reset();
        return engine::RunWindowed(world, window);
    }
    // Headless runs go without graphics unless a screenshot needs them.
    if (options.screenshot && !engine::AttachOffscreenGraphics(world)) return std::nullopt;
    engine::HeadlessRunLimits limits;
    limits.frames = options.frames;
    limits.seconds = options.seconds;
    // With neither limit given a headless run would have nothing to stop it, so it gets 600
    // frames. A limit in seconds alone leaves the frame limit unset.
    if (!limits.frames && !limits.seconds) limits.frames = 600;
    return engine::RunHeadless(world, limits);
}

// Divides by 1024 twice, giving MiB: 1,572,864 bytes come out as 1.5.
double Megabytes(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Prints the figures before looking at the failure text, so a broken soak still shows how far it
// got. An empty text means success.
int Soak(engine::World& world, const autoplay::AutoplayInput& bot, uint64_t levels) {
    const autoplay::SoakReport report = autoplay::RunSoak(world, bot, levels);
    std::printf("levels won %llu, lost %llu; frames %llu; wall time %.1f s; peak memory %.1f MiB "
                "(at level 10 %.1f MiB, at the end %.1f MiB)\n",
                static_cast<unsigned long long>(report.outcomes.won),
                static_cast<unsigned long long>(report.outcomes.lost),
                static_cast<unsigned long long>(report.frames), report.wallSeconds,
                Megabytes(report.peakResidentBytes), Megabytes(report.residentAtLevel10),
                Megabytes(report.residentAtEnd));
    if (report.failure.empty()) return engine::ExitCode::Ok;
    engine::Log::Error("soak check broke after {} frames: {}", report.frames, report.failure);
    return engine::ExitCode::SoakFailed;
}

}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine options;
    // A value here means the process should end now, with that value as its exit code.
    if (auto exit = engine::ParseCommandLine(argc, argv, options)) return *exit;

    const engine::AppPaths paths = engine::AppPaths::Resolve("brickroad", {options.configDir, options.dataDir});
    if (!paths.EnsureDirectories()) return engine::ExitCode::StartFailed;

    engine::WorldSettings settings;
    settings.preferencesFile = paths.configDir / "preferences.json";
    settings.dataDirectory = paths.dataDir;
    settings.randomSeed = options.seed;
    engine::World world(settings);
    // Without a window these options are what gives the screen its size, so they are stored before
    // the scene loads.
    world.GetApplication().screenWidth = options.width;
    world.GetApplication().screenHeight = options.height;
    if (options.inputScript && !UseInputScript(world, *options.inputScript)) return engine::ExitCode::StartFailed;
    autoplay::AutoplayInput* bot = nullptr;
    if (options.autoplay) {
        auto input = std::make_unique<autoplay::AutoplayInput>(world, autoplay::MakePolicy(*options.autoplay));
        // The plain pointer is taken before the move, because the world owns the input from then
        // on.
        bot = input.get();
        world.SetInputSource(std::move(input));
    }
    engine::InputRecorder recorder;
    if (options.record) world.SetInputRecorder(&recorder);
    if (!LoadGame(world, options)) return engine::ExitCode::StartFailed;

    if (options.levels) {
        if (!options.headless) {
            engine::Log::Error("--levels runs headless only");
            return engine::ExitCode::BadArguments;
        }
        return Soak(world, *bot, *options.levels);
    }
    const std::optional<uint64_t> frames = Run(world, options);
    if (!frames) return engine::ExitCode::StartFailed;
    std::printf("ran %llu frames\n", static_cast<unsigned long long>(*frames));
    if (options.record) {
        // Written after the loop has ended, when the recorder holds the whole run. An empty string
        // means the write succeeded.
        if (const std::string error = recorder.Write(*options.record); !error.empty()) {
            engine::Log::Error("cannot write the recording: {}", error);
            return engine::ExitCode::RecordingFailed;
        }
    }
    // Checked last, so a recording that could not be written decides the exit code first.
    if (engine::RenderSystem::Of(world).ScreenshotFailed()) return engine::ExitCode::ScreenshotFailed;
    return engine::ExitCode::Ok;
}

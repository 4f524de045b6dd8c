#include <cstdio>

#include "platform/app/CommandLine.h"
#include "platform/app/HeadlessLoop.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "platform/log/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/object/World.h"
#include "platform/storage/AppPaths.h"
#include "types/AllTypes.h"

int main(int argc, char** argv) {
    engine::CommandLine options;
    if (auto exit = engine::ParseCommandLine(argc, argv, options)) return *exit;

    engine::AppPaths paths = engine::AppPaths::Resolve("brickroad", {options.configDir, options.dataDir});
    if (!paths.EnsureDirectories()) return engine::ExitCode::StartFailed;

    engine::WorldSettings settings;
    settings.preferencesFile = paths.configDir / "preferences.json";
    settings.dataDirectory = paths.dataDir;
    settings.randomSeed = options.seed;
    engine::World world(settings);
    if (options.inputScript) {
        engine::InputScriptResult script = engine::InputScript::Load(*options.inputScript);
        if (!script.script) {
            engine::Log::Error("{}", script.error);
            return engine::ExitCode::StartFailed;
        }
        world.SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*script.script)));
    }
    RegisterAllTypes();
    std::string error;
    if (!engine::LoadProjectSettings(world, error)) {
        engine::Log::Error("{}", error);
        return engine::ExitCode::StartFailed;
    }
    if (options.scene) world.SetSceneList({{std::filesystem::path(*options.scene).stem().stem().string(), *options.scene}});
    if (!world.LoadSceneNow(0)) return engine::ExitCode::StartFailed;

    if (!options.headless) {
        engine::Log::Warning("no window backend is built yet; running headless");
    }
    engine::HeadlessRunLimits limits;
    limits.frames = options.frames;
    limits.seconds = options.seconds;
    if (!limits.frames && !limits.seconds) limits.frames = 600;
    const uint64_t frames = engine::RunHeadless(world, limits);
    std::printf("ran %llu frames\n", static_cast<unsigned long long>(frames));
    return engine::ExitCode::Ok;
}

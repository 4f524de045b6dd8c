// Lays a level's road data out into the level's object template: `road-builder ROAD_DATA LEVEL_TEMPLATE`,
// both asset paths under the assets folder. The same road data always writes the same bytes; --check compares
// instead of writing and fails when the template is not what the road data builds.
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "LevelTemplateWriter.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/data/ObjectDocument.h"
#include "platform/object/World.h"
#include "platform/storage/AtomicFile.h"
#include "types/AllTypes.h"

namespace {

// Turns the command line into one build of a level template, with the exit code telling a finished
// run, a failure and a mismatch apart. Run loads the road data into a World, prepares a source of
// character objects for the enemies and the boss if the road has them, and hands all of it to
// LevelTemplateWriter. The resulting JSON becomes one string, which is either compared with the
// file on disk or written over it. The character sources refer to objects living in the World, so
// they may be called only while it exists.
enum ExitCode { kOk = 0, kFailed = 1, kDiffers = 3 };

constexpr const char* kEnemyTemplate = "characters/enemy.template.json";
constexpr const char* kBossTemplate = "characters/boss.template.json";

struct Options {
    std::filesystem::path assets;
    std::string roadData;
    std::string levelTemplate;
    bool check = false;
};

// One Enemies segment is enough to need the enemy template. The boss does not count here: Run goes
// by bossPower for that.
bool HasEnemies(const RunnerBuilder::RunnerRoadData& road) {
    for (const RunnerBuilder::Segment& segment : road.Segments()) {
        if (segment.kind == RunnerBuilder::SegmentKind::Enemies) return true;
    }
    return false;
}

/// A character template, copied under an inactive holder so that none of its steps runs, written out afresh for
/// every character made from it.
bool LoadCharacterObjects(engine::World& world, const std::string& path, roadbuilder::EnemyObjects& out,
                          std::string& error) {
    auto* original = engine::AssetDatabase::Of(world).Load<engine::ObjectTemplate>(path, error);
    if (original == nullptr) return false;
    engine::SceneObject& holder = world.CreateSceneObject("Character Template Holder");
    // Must come before Instantiate, since the copy has to find its parent already inactive.
    holder.SetActive(false);
    engine::SceneObject* copy = engine::Instantiation::Instantiate(world, *original, &holder.GetTransform());
    if (copy == nullptr) return error = path + ": the template does not instantiate", false;
    // The function holds a reference to the one copy in the world and writes that copy out again
    // on each call, so only the ids differ between characters. The list of externals is dropped
    // after each call.
    out = [enemy = engine::Ref<engine::SceneObject>(copy)](int firstId) {
        std::vector<engine::Ref<engine::Object>> externals;
        return engine::ObjectDocument::Write(*enemy, externals, firstId);
    };
    return true;
}

int Run(const Options& options) {
    RegisterAllTypes();
    // No preferences file: the tool only reads assets and never stores a preference.
    engine::World world(engine::WorldSettings{});
    engine::AssetDatabase& database = engine::AssetDatabase::Of(world);
    // Without --assets the path is empty and the database keeps the root it already has.
    if (!options.assets.empty()) database.SetRoot(options.assets);

    std::string error;
    auto* road = database.Load<RunnerBuilder::RunnerRoadData>(options.roadData, error);
    if (road == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kFailed;
    }
    roadbuilder::EnemyObjects enemyObjects;
    roadbuilder::EnemyObjects bossObjects;
    // Short-circuiting loads a template only when the road needs it: with no Enemies segment and a
    // bossPower of 0, neither file is touched and both functions stay empty.
    if ((HasEnemies(*road) && !LoadCharacterObjects(world, kEnemyTemplate, enemyObjects, error)) ||
        (road->bossPower > 0 && !LoadCharacterObjects(world, kBossTemplate, bossObjects, error))) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kFailed;
    }
    engine::Json level;
    if (!roadbuilder::LevelTemplateWriter::Write(*road, options.roadData, level, error, enemyObjects,
                                                 bossObjects)) {
        std::fprintf(stderr, "%s: %s\n", options.roadData.c_str(), error.c_str());
        return kFailed;
    }
    // --check compares byte for byte, so changing the indent or the final newline makes every
    // template already written count as different.
    const std::string bytes = level.dump(1) + "\n";
    const std::filesystem::path target = database.Root() / options.levelTemplate;
    if (options.check) {
        // A file that cannot be read counts as empty text, which never equals bytes because those
        // end in a newline, so a missing template gives kDiffers.
        if (engine::ReadWholeFile(target).value_or("") == bytes) return kOk;
        std::fprintf(stderr, "%s is not what %s builds: run road-builder to rebuild it\n",
                     options.levelTemplate.c_str(), options.roadData.c_str());
        return kDiffers;
    }
    if (!engine::WriteFileAtomically(target, bytes, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return kFailed;
    }
    for (const RunnerBuilder::Segment& segment : road->Segments()) {
        std::printf("%s at %.3f\n", segment.DisplayName().c_str(), segment.node.percent);
    }
    std::printf("wrote %s\n", target.string().c_str());
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lays a level's road data out into the level's object template."};
    Options options;
    app.add_option("road-data", options.roadData, "road data asset path, e.g. roads/level1.road.asset.json")
        ->required();
    app.add_option("level-template", options.levelTemplate,
                   "template asset path, e.g. levels/level1.template.json")
        ->required();
    app.add_option("--assets", options.assets, "the assets folder (default: the game's)");
    app.add_flag("--check", options.check, "compare with the template instead of writing it");
    // On a bad argument or --help the macro prints its message and returns from main, so Run is
    // reached only with both paths given.
    CLI11_PARSE(app, argc, argv);
    return Run(options);
}

// Authored data: loading a large scene file and instantiating a mid-sized template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/StateMachine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Instantiate.h"
#include "platform/object/World.h"
#include "types/AllTypes.h"

namespace {

namespace fs = std::filesystem;

// Objects in chains of ten, each with a transform and a state machine whose fields refer to its neighbours.
engine::Json MakeObjects(int count) {
    engine::Json objects = engine::Json::array();
    for (int i = 0; i < count; ++i) {
        // Each object takes two ids, an odd one for itself and the next even one for its
        // component. Object 3 has id 7 and component id 8, and its parent id - 2 = 5 is object 2.
        // Every tenth object has no parent and starts a new chain.
        const int id = 2 * i + 1;
        engine::Json object = {{"id", id},
                               {"name", "object " + std::to_string(i)},
                               {"parent", i % 10 == 0 ? engine::Json(nullptr) : engine::Json(id - 2)},
                               {"transform", {{"position", {i, 0, 2 * i}}, {"rotation", {0, 90, 0}}}}};
        // The one field is written as null, so the state machines point at no other object.
        object["components"] = engine::Json::array({{{"type", "StateMachine"},
                                                     {"id", id + 1},
                                                     {"fields", {{"_currentState", nullptr}}}}});
        objects.push_back(std::move(object));
    }
    return objects;
}

// Owns a temporary folder for the benchmark's files and removes it at the end. Declare it before
// the world made from it, so that the world is destroyed first, while its files still exist.
struct BenchFolder {
    BenchFolder() : root(fs::temp_directory_path() / "brickroad-bench-data") {
        fs::create_directories(root);
        RegisterAllTypes();
    }
    ~BenchFolder() { fs::remove_all(root); }
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before anything reads it.
    void Write(const std::string& name, const engine::Json& json) const { std::ofstream(root / name) << json.dump(); }
    std::unique_ptr<engine::World> MakeWorld() const {
        engine::WorldSettings settings;
        // Kept inside the folder, so the preferences are removed with it.
        settings.preferencesFile = root / "prefs.json";
        auto world = std::make_unique<engine::World>(settings);
        engine::AssetDatabase::Of(*world).SetRoot(root);
        world->SetSceneLoader(std::make_unique<engine::FileSceneLoader>());
        // The file name is relative to the root set above. Only the scene benchmark writes this
        // file; the template benchmark never loads index 0.
        world->SetSceneList({{"Big", "big.scene.json"}});
        return world;
    }
    fs::path root;
};

void BM_LoadSceneFile5000(benchmark::State& state) {
    BenchFolder folder;
    folder.Write("big.scene.json", {{"objects", MakeObjects(5000)}});
    auto world = folder.MakeWorld();
    for (auto _ : state) {
        if (!world->LoadSceneNow(0)) state.SkipWithError("scene did not load");
    }
}
BENCHMARK(BM_LoadSceneFile5000)->Unit(benchmark::kMillisecond);

void BM_InstantiateTemplate200(benchmark::State& state) {
    BenchFolder folder;
    engine::Json objects = MakeObjects(200);
    for (size_t i = 1; i < objects.size(); ++i) {
        // Objects 10, 20 and so on up to 190 headed their own chains; they now hang below id 1,
        // which is object 0. The loop starts at 1 so that object 0 stays the root.
        if (objects[i]["parent"].is_null()) objects[i]["parent"] = 1;  // one root
    }
    folder.Write("chain.template.json", {{"objects", objects}});
    auto world = folder.MakeWorld();
    std::string error;
    auto* original = engine::AssetDatabase::Of(*world).Load<engine::ObjectTemplate>("chain.template.json", error);
    if (original == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        engine::SceneObject* copy = engine::Instantiation::Instantiate(*world, *original);
        state.PauseTiming();
        // Destroyed at once, because no world frame runs here to flush a queued destroy and copies
        // would pile up. The paused clock keeps this out of the measured time.
        world->DestroyImmediate(*copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

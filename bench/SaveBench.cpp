// The save system at the scale of a large idle game: 10,000 saved entities with five keys each. Reports the main
// thread's part of one save (gathering every state and taking the snapshot), the background serialisation of that
// snapshot, and a load (reading the file, parsing it, binding and handing out every record).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "PlainBaseline.h"
#include "save/Guid.h"
#include "save/SaveManager.h"
#include "save/SavedEntity.h"

namespace {

namespace fs = std::filesystem;
using EntitySaveSystem::SaveManager;
using EntitySaveSystem::SavedEntityData;

constexpr int kEntities = 10000;
constexpr float kFrame = 1.0f / 60;

class FiveKeys : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    int level = 1;
    float amount = 12.5f;
    float progress = 0.25f;
    bool unlocked = true;
    std::string name = "upgrade";

    void SaveState(SavedEntityData& data) override {
        data.SetValue("level", level);
        data.SetValue("amount", amount);
        data.SetValue("progress", progress);
        data.SetValue("unlocked", unlocked);
        data.SetValue("name", name);
    }
    void LoadSavedState(SavedEntityData& data) override {
        level = data.GetValue("level", level);
        amount = data.GetValue("amount", amount);
        progress = data.GetValue("progress", progress);
        unlocked = data.GetValue("unlocked", unlocked);
        name = data.GetValue("name", name);
    }

protected:
    void Awake() override { SaveManager::AddListener(*this); }
};

/// A world with a file-backed save manager and the entities, loaded and with every state written once.
class SaveScene {
public:
    SaveScene() : root_(fs::temp_directory_path() / ("brickroad-bench-save-" + std::to_string(::getpid()))) {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        fs::create_directories(root_ / "data");
        engine::WorldSettings settings;
        settings.preferencesFile = root_ / "prefs.json";
        settings.dataDirectory = root_ / "data";
        world_ = std::make_unique<engine::World>(settings);
        manager_ = &world_->CreateSceneObject("Save").AddComponent<SaveManager>();
        manager_->saveLocation = EntitySaveSystem::Base::SaveLocation::PersistentDataPath;
        for (int i = 0; i < kEntities; ++i) {
            engine::SceneObject& object = world_->CreateSceneObject("entity");
            object.AddComponent<EntitySaveSystem::SavedEntity>().RegenerateId();
            listeners_.push_back(&object.AddComponent<FiveKeys>());
        }
        world_->Frame(kFrame);
        MarkAllDirty();
        SaveNow();
        FinishSave();
    }
    ~SaveScene() {
        world_.reset();
        fs::remove_all(root_);
    }
    SaveScene(const SaveScene&) = delete;
    SaveScene& operator=(const SaveScene&) = delete;

    void MarkAllDirty() {
        for (FiveKeys* listener : listeners_) {
            ++listener->level;
            SaveManager::SetDirty(*listener, false);
        }
    }
    /// The main thread's part: gather, snapshot, start the background thread.
    void SaveNow() { SaveManager::SetDirty(*listeners_.front(), true); }
    /// The background part, then the frame that stores the text.
    void FinishSave() {
        manager_->GetComponent<EntitySaveSystem::Util::TaskController>()->WaitForBackground();
        world_->Frame(kFrame);
    }
    SaveManager& Manager() { return *manager_; }

private:
    fs::path root_;
    std::unique_ptr<engine::World> world_;
    SaveManager* manager_ = nullptr;
    std::vector<FiveKeys*> listeners_;
};

/// The state an engine-free program saves per object: the same five values.
struct PlainState {
    int level = 1;
    float amount = 12.5f;
    float progress = 0.25f;
    bool unlocked = true;
    std::string name = "upgrade";
};

/// A saved object of an engine-free scene: an object as any scene keeps one, holding its state.
struct PlainSavedObject {
    bench::PlainObject object;
    PlainState state;
};

/// What it writes per object: the id and the values, as a plain struct.
struct PlainRecord {
    std::string id;
    PlainState state;
};

/// The same main-thread part done plainly: gather every object's state into its record, copy the records for the
/// writer and start the writer's thread (it is joined outside the measured part).
class PlainSave {
public:
    PlainSave() : records_(kEntities) {
        for (PlainRecord& record : records_) {
            record.id = EntitySaveSystem::Util::NewGuid();
            objects_.push_back(std::make_unique<PlainSavedObject>());
        }
    }
    double MainThreadSeconds() {
        for (const auto& saved : objects_) ++saved->state.level;
        std::thread writer;
        const double seconds = bench::SecondsOf([&] {
            for (size_t i = 0; i < records_.size(); ++i) records_[i].state = objects_[i]->state;
            auto snapshot = std::make_shared<const std::vector<PlainRecord>>(records_);
            writer = std::thread([snapshot] { benchmark::DoNotOptimize(snapshot->size()); });
        });
        writer.join();
        return seconds;
    }

private:
    std::vector<PlainRecord> records_;
    std::vector<std::unique_ptr<PlainSavedObject>> objects_;
};

void BM_SaveMainThread(benchmark::State& state) {
    SaveScene scene;
    PlainSave plain;
    bench::CompareWithPlain(
        state,
        [&] {
            scene.MarkAllDirty();
            const double seconds = bench::SecondsOf([&] { scene.SaveNow(); });
            scene.FinishSave();
            return seconds;
        },
        [&] { return plain.MainThreadSeconds(); });
}
BENCHMARK(BM_SaveMainThread)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveBackgroundSerialisation(benchmark::State& state) {
    SaveScene scene;
    const EntitySaveSystem::SaveData snapshot = scene.Manager().SavedData();
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = SaveManager::Serialize(&snapshot);
        bytes = text ? text->size() : 0;
        benchmark::DoNotOptimize(text);
    }
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveBackgroundSerialisation)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    SaveScene scene;
    for (auto _ : state) scene.Manager().LoadData();
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

/// An engine-free GUID: a generator seeded once, the same bits and the same text.
std::string PlainGuid(std::mt19937_64& next) {
    const uint64_t high = (next() & ~0xF000ull) | 0x4000ull;
    const uint64_t low = (next() & ~(0x3ull << 62)) | (0x2ull << 62);
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

void BM_NewGuid(benchmark::State& state) {
    constexpr int kIds = 1000;  // per iteration, so the clock's own cost stays out of the figure
    std::mt19937_64 plainGenerator(std::random_device{}());
    bench::CompareWithPlain(
        state,
        [] {
            return bench::SecondsOf([] {
                for (int i = 0; i < kIds; ++i) benchmark::DoNotOptimize(EntitySaveSystem::Util::NewGuid());
            });
        },
        [&] {
            return bench::SecondsOf([&] {
                for (int i = 0; i < kIds; ++i) benchmark::DoNotOptimize(PlainGuid(plainGenerator));
            });
        });
    state.counters["time_per_id"] =
        benchmark::Counter(kIds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NewGuid)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BRICKROAD_BENCHMARK_MAIN();

// A saver process killed at random moments must always leave a whole document on disk: the one before the
// save it was in, or the one it was writing; and the temporary file of the write it was in must not stay for
// good.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveFixture.h"

namespace savetest {
namespace {

namespace fs = std::filesystem;

constexpr int kEntities = 50;
constexpr const char* kKeys[] = {"g0", "g1", "g2", "g3", "g4"};

/// Writes the same generation under every key, so a document is whole only where all of them agree.
class Generation : public engine::Component, public EntitySaveSystem::ISavedEntityListener {
public:
    int64_t generation = 0;
    void SaveState(SavedEntityData& data) override {
        for (const char* key : kKeys) data.SetValue(key, generation);
    }
    void LoadSavedState(SavedEntityData& data) override { generation = data.GetValue(kKeys[0], int64_t{0}); }

protected:
    void Awake() override { SaveManager::AddListener(*this); }
};

/// The child: loads the document, then raises every generation and saves at once, frame after frame.
[[noreturn]] void SaveUntilKilled(const fs::path& root) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    {
        engine::WorldSettings settings;
        settings.preferencesFile = root / "config" / "preferences.json";
        settings.dataDirectory = root / "data";
        engine::World world(settings);
        world.CreateSceneObject("Save").AddComponent<SaveManager>().saveLocation = Location::PersistentDataPath;
        std::vector<Generation*> listeners;
        for (int i = 0; i < kEntities; ++i) {
            engine::SceneObject& object = world.CreateSceneObject("entity");
            object.AddComponent<SavedEntity>().SetId("e" + std::to_string(i));
            listeners.push_back(&object.AddComponent<Generation>());
        }
        world.Frame(1.0f / 60);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            for (Generation* listener : listeners) {
                ++listener->generation;
                SaveManager::SetDirty(*listener, false);
            }
            SaveManager::SetDirty(*listeners[0], true);
            world.Frame(1.0f / 60);
        }
    }
    ::_exit(0);
}

/// The generation all keys of all records agree on, or none (with the reason) when the text is no whole document.
std::optional<int64_t> WholeGeneration(const std::string& text, std::string& why) {
    EntitySaveSystem::SaveData document;
    if (!EntitySaveSystem::FromJsonText(text, document, why)) return std::nullopt;
    if (document.entities.Size() != kEntities) {
        why = std::to_string(document.entities.Size()) + " records";
        return std::nullopt;
    }
    std::optional<int64_t> generation;
    for (const auto& [id, record] : document.entities) {
        for (const char* key : kKeys) {
            const int64_t value = record->GetValue(key, int64_t{-1});
            if (!generation) generation = value;
            if (value != *generation) {
                why = id + "." + key + " is " + std::to_string(value) + ", not " + std::to_string(*generation);
                return std::nullopt;
            }
        }
    }
    return generation;
}

pid_t StartSaver(const fs::path& root) {
    const pid_t child = ::fork();
    if (child == 0) SaveUntilKilled(root);
    return child;
}

bool KilledBySignal(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// A private directory in memory where there is one: a killed process loses nothing the kernel already has, so
/// flushing to disk adds nothing to this test but time.
class KillDirectory {
public:
    KillDirectory() {
        const fs::path memory = "/dev/shm";
        path_ = (fs::is_directory(memory) ? memory : fs::temp_directory_path()) /
                ("brickroad-kill-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_ / "config");
        fs::create_directories(path_ / "data");
    }
    ~KillDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    KillDirectory(const KillDirectory&) = delete;
    KillDirectory& operator=(const KillDirectory&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

class SaveCrashTest : public testing::Test {
protected:
    /// The generation on disk now, -1 when there is no document yet; fails the test on a document that is not whole.
    int64_t GenerationOnDisk() const {
        if (!fs::exists(file)) return -1;
        std::string why;
        const std::optional<int64_t> generation = WholeGeneration(engine::testing::Slurp(file), why);
        EXPECT_TRUE(generation.has_value()) << why;
        return generation.value_or(-2);
    }
    /// How long a saver takes to start and write five documents on this machine and build: the span the kills
    /// fall in, so that they hit start-up, gathering, writing and renaming alike.
    std::chrono::microseconds TimeToFiveSaves() const {
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = StartSaver(root.Path());
        while (GenerationOnDisk() < 5 && std::chrono::steady_clock::now() - started < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        const auto span = std::chrono::steady_clock::now() - started;
        EXPECT_TRUE(KilledBySignal(child));
        return std::chrono::duration_cast<std::chrono::microseconds>(span);
    }

    /// The temporary files that writes of the document left in its folder.
    size_t TemporariesOnDisk() const {
        size_t count = 0;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            count += entry.path().filename().string().starts_with(".save_data.json.tmp-");
        }
        return count;
    }

    KillDirectory root;
    const fs::path file = root.Path() / "data" / "save_data.json";
};

TEST_F(SaveCrashTest, AKilledSaverLeavesThePreviousOrTheNewWholeDocument) {
    std::uniform_int_distribution<int64_t> delay(0, TimeToFiveSaves().count());
    int64_t last = GenerationOnDisk();
    ASSERT_GE(last, 5) << "the saver never got going";
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        const pid_t child = StartSaver(root.Path());
        ASSERT_GE(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_TRUE(KilledBySignal(child)) << "the saver ended by itself, round " << round;
        const int64_t generation = GenerationOnDisk();
        ASSERT_GE(generation, last) << "round " << round << " left an older, damaged or no document";
        last = generation;
    }
    EXPECT_LE(TemporariesOnDisk(), 1u)
        << "each saver sweeps up what the killed ones left; only the last one's may stay";
}

/// The id of a process that has ended and been reaped.
pid_t EndedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

class SaveTemporariesTest : public SaveFixture {
protected:
    SaveTemporariesTest() { fs::create_directories(DataFile().parent_path()); }
    fs::path Temporary(const std::string& name) {
        engine::testing::Spill(DataFile(name), "half a document");
        return DataFile(name);
    }
};

TEST_F(SaveTemporariesTest, ThoseOfEndedWritersGoAtStartAndAfterEachWriteAndNothingElseIsTouched) {
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getpid());
    engine::testing::Spill(DataFile(), R"({"entities":{"e1":{"data":{"value":4}}}})");
    const fs::path stale = Temporary(".save_data.json.tmp-" + ended + "-0-1");
    const fs::path kept[] = {
        Temporary(".save_data.json.tmp-" + running + "-0-1"),  // a writer still running may be using it
        Temporary(".slot2.json.tmp-" + ended + "-0-1"),        // another document's
        Temporary(".save_data.json.tmp-notes"),                // not a name a write makes
        Temporary("save_data.json.damaged-20261224-080000"),
    };

    AddManager({{"saveLocation", "PersistentDataPath"}});
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(saved.value, 4) << "the document itself is left alone";

    const fs::path later = Temporary(".save_data.json.tmp-" + ended + "-1-2");
    saved.SetValue(5);
    Settle(2.5);
    EXPECT_FALSE(fs::exists(later));
    EXPECT_EQ(engine::testing::Slurp(DataFile()), R"({"entities":{"e1":{"data":{"value":5}}}})");
    for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
}

}  // namespace
}  // namespace savetest

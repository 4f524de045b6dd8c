/*
 * Runs SaveManager with entities and listeners in a simulated world and checks the text that
 * reaches the preferences or a file. A typical case adds a manager and some saved objects, runs
 * one settled frame in which the records are loaded and bound, changes a value, and then settles
 * for 2.5 seconds, long enough for the two-second periodic save to gather and store it. Settling
 * finishes background work before each frame, so results do not depend on the speed of the
 * machine. RestartWorld plays the part of quitting and starting again: stored text survives it,
 * components do not.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "SaveFixture.h"
#include "platform/data/ObjectDocument.h"

namespace savetest {

/// Receives the argument an authored event passes.
class EntityWatcher : public engine::Component {
public:
    void Saw(engine::Ref<engine::Object> raisedWith) { seen = raisedWith; }
    engine::Ref<engine::Object> seen;
    // The authored scene names this method in its event by the text "Saw", so it has to be
    // registered under that name.
    static void Reflect(engine::TypeBuilder<EntityWatcher>& type) { type.Method("Saw", &EntityWatcher::Saw); }
};

namespace {

using engine::testing::Slurp;
using engine::testing::Spill;

class SaveManagerTest : public SaveFixture {
protected:
    // Call this before AddManager, so that the text is there when the manager loads. The key is
    // the one a manager uses when none is authored.
    void Prefill(const std::string& text) { GetWorld().Preferences().SetString("save_data", text); }
};

TEST_F(SaveManagerTest, FirstRunGivesEveryEntityAnEmptyRecordAndIgnoredOnesNone) {
    SaveManager& manager = AddManager();
    SavedObjectController& first = AddSaved("e1");
    // Set before the load, so that the 0 expected below can only come from loading the empty
    // record.
    first.value = 7;
    AddSaved("e2");
    Probe& ignored = AddSaved<Probe>("hidden", true);
    SettleFrames(1);
    EXPECT_EQ(Text(manager), R"({"entities":{"e1":{"data":{}},"e2":{"data":{}}}})");
    EXPECT_EQ(first.value, 0) << "an absent value loads as 0, not as what the component held";
    Settle(5);
    EXPECT_FALSE(GetWorld().Preferences().HasKey("save_data")) << "nothing was dirty";

    // Marking an ignored entity still makes the manager dirty, so a save is stored. The entity
    // itself gets no record, and its listener is neither loaded nor asked to save.
    ignored.Set(3);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{}},"e2":{"data":{}}}})");
    EXPECT_EQ(ignored.loads, 0);
    EXPECT_EQ(ignored.saves, 0);
}

// The gather expects the entities in the document's order; a document stored in another order, with a record
// missing in between, must still bind each entity to its own record and keep the stored order.
TEST_F(SaveManagerTest, EntitiesInAnotherOrderThanTheDocumentGetTheirOwnRecords) {
    // The document lists c, gone, a, while the scene has a, b, c. The record "gone" has no entity
    // and must survive, and b has no record, so one is added at the end.
    GetWorld().Preferences().SetString(
        "save_data", R"({"entities":{"c":{"data":{"value":3}},"gone":{"data":{}},"a":{"data":{"value":1}}}})");
    AddManager();
    SavedObjectController& a = AddSaved("a");
    SavedObjectController& b = AddSaved("b");
    SavedObjectController& c = AddSaved("c");
    SettleFrames(1);
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(c.value, 3);
    c.SetValue(30);
    b.SetValue(20);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"c":{"data":{"value":30}},"gone":{"data":{}},)"
                                  R"("a":{"data":{"value":1}},"b":{"data":{"value":20}}}})");
}

TEST_F(SaveManagerTest, ADirtyEntityIsGatheredWithinTwoSecondsAndStoredTheFrameAfterItsText) {
    AddManager();
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    // Moves the change away from the start of an interval, so that it has to wait for a check.
    Settle(0.5);
    saved.SetValue(5);
    const SavedEntity& entity = *saved.GetComponent<SavedEntity>();
    const double dirtyAt = GetWorld().GetTime().time;
    while (entity.IsDirty() && GetWorld().GetTime().time < dirtyAt + 3) StepFrames(1);
    EXPECT_LT(GetWorld().GetTime().time - dirtyAt, 2.0 + kFrameDelta);
    // The gather only starts the save: its text is made in the background and then waits in a
    // queue until a frame stores it. StepFrames is used here because SettleFrames would run these
    // stages together.
    FinishBackground();
    EXPECT_FALSE(GetWorld().Preferences().HasKey("save_data")) << "the text waits for the next pass";
    StepFrames(1);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":5}}}})");
}

TEST_F(SaveManagerTest, TwoChangesWithinTwoSecondsMakeOneSave) {
    AddManager({{"logging", true}});
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    saved.SetValue(1);
    // The first change is still waiting when the second arrives, so a single gather takes the
    // value 2.
    Settle(0.5);
    saved.SetValue(2);
    Settle(3);
    // Logging is on only so that loads and saves can be counted by their lines.
    EXPECT_EQ(log_.Count("[SaveManager::LoadData] save_data"), 1u);
    EXPECT_EQ(log_.Count("[SaveManager::SaveData] save_data"), 1u);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":2}}}})");
}

TEST_F(SaveManagerTest, AChangeDuringASaveIsSavedAtTheFirstCheckAfterIt) {
    AddManager({{"logging", true}});
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    // The field is set directly, so the two SetDirty calls are the only marks. Passing true asks
    // for a save at once instead of at the next periodic check.
    saved.value = 1;
    SaveManager::SetDirty(saved, true);
    saved.value = 2;
    SaveManager::SetDirty(saved, true);  // in flight: does nothing but leave the manager dirty
    SettleFrames(1);
    // The first save had gathered 1 before the field became 2, so its text cannot hold the newer
    // value. That one is left to the periodic check.
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":1}}}})");
    Settle(2);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":2}}}})");
    EXPECT_EQ(log_.Count("[SaveManager::SaveData] save_data"), 2u);
}

/// Destroys other saved objects while it saves, as game code in a listener may.
class DestroyingProbe : public Probe {
public:
    // Objects to destroy during the next save. The pointers are not owned and are used once.
    std::vector<engine::SceneObject*> victims;
    // Its own values are written first, then the victims go at once, in the middle of the
    // manager's walk. Clearing the list keeps the next save from touching objects that no longer
    // exist.
    void SaveState(SavedEntityData& data) override {
        Probe::SaveState(data);
        for (engine::SceneObject* victim : victims) GetWorld().DestroyImmediate(*victim);
        victims.clear();
    }
};

// Long enough that the walk asks for entities ahead of it, some of which go before it reaches them.
TEST_F(SaveManagerTest, ALongSaveStoresEveryEntityWhenAListenerDestroysOnesAheadOfIt) {
    AddManager();
    constexpr int kCount = 40;
    std::vector<Probe*> probes;
    for (int i = 0; i < kCount; ++i) {
        const std::string id = "e" + std::to_string(i);
        probes.push_back(i == 3 ? &AddSaved<DestroyingProbe>(id) : &AddSaved<Probe>(id));
    }
    SettleFrames(1);
    auto& destroyer = static_cast<DestroyingProbe&>(*probes[3]);
    // These are e4 to e19, the sixteen entities right after the destroyer, so the walk loses them
    // just before it would reach them. The entities from e20 on must still be reached.
    for (int i = 4; i < 20; ++i) destroyer.victims.push_back(&probes[i]->GetSceneObject());
    for (int i = 0; i < kCount; ++i) probes[i]->Set(i + 1);
    Settle(2.5);
    const std::string stored = StoredPreference();
    for (int i = 0; i < kCount; ++i) {
        // All forty records are expected, those of destroyed entities included: e4 must be stored
        // with count 5. The comma after the count keeps 1 from matching 10.
        const std::string record = fmt::format(R"("e{}":{{"data":{{"count":{},)", i, i + 1);
        EXPECT_NE(stored.find(record), std::string::npos) << record << " in " << stored;
    }
}

TEST_F(SaveManagerTest, AFloatOneIsStoredAsOnePointZeroAndEveryKindReadsBackAfterARestart) {
    const engine::Json fields = {{"saveLocation", "PersistentDataPath"}};
    AddManager(fields);
    Probe& probe = AddSaved<Probe>("p");
    SettleFrames(1);
    // These fields are set without marking anything. The one Set call below is enough, because
    // SaveState writes all four values each time.
    probe.ratio = 1;
    probe.flag = true;
    probe.name = "ann";
    probe.Set(3);
    Settle(2.5);
    EXPECT_EQ(Slurp(DataFile()), R"({"entities":{"p":{"data":{"count":3,"ratio":1.0,"flag":true,"name":"ann"}}}})");

    // The new probe starts from its defaults, so what it holds afterwards can only come from the
    // file.
    RestartWorld();
    AddManager(fields);
    Probe& again = AddSaved<Probe>("p");
    SettleFrames(1);
    EXPECT_EQ(again.count, 3);
    EXPECT_EQ(again.ratio, 1.0f);
    EXPECT_TRUE(again.flag);
    EXPECT_EQ(again.name, "ann");
}

TEST_F(SaveManagerTest, TheLargestFloatsReadBackUnchangedAfterARestart) {
    // These sit at the edges of the float range, where a small rounding error on the way through
    // text could end in infinity or zero.
    const float cases[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                           std::nextafter(std::numeric_limits<float>::max(), 0.0f),
                           std::numeric_limits<float>::denorm_min()};
    const engine::Json fields = {{"saveLocation", "PersistentDataPath"}};
    for (const float value : cases) {
        RestartWorld();
        AddManager(fields);
        Probe& probe = AddSaved<Probe>("p");
        SettleFrames(1);
        // The file from the previous case is still there and is loaded in the first frame, so the
        // new value must be set after that frame or it would be overwritten.
        probe.ratio = value;
        probe.Set(1);
        Settle(2.5);

        RestartWorld();
        AddManager(fields);
        Probe& again = AddSaved<Probe>("p");
        SettleFrames(1);
        EXPECT_EQ(std::bit_cast<uint32_t>(again.ratio), std::bit_cast<uint32_t>(value)) << value;
    }
}

TEST_F(SaveManagerTest, DeactivatingAndReactivatingTheManagerKeepsThePeriodicSaveGoing) {
    SaveManager& manager = AddManager();
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    // A frame runs while the manager is inactive, so its periodic work really is interrupted and
    // has to start again.
    manager.GetSceneObject().SetActive(false);
    SettleFrames(1);
    manager.GetSceneObject().SetActive(true);
    saved.SetValue(4);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":4}}}})");

    // Here no frame passes between switching off and on, which must not stop the periodic save
    // either.
    manager.SetEnabled(false);
    manager.SetEnabled(true);
    saved.SetValue(5);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":5}}}})");
}

TEST_F(SaveManagerTest, AnEntityWhoseIdIsNotUtf8IsRefusedWithAnError) {
    AddManager({{"saveLocation", "PersistentDataPath"}});
    SavedObjectController& good = AddSaved("good");
    SavedObjectController& bad = AddSaved("bad\xFF");
    SettleFrames(1);
    EXPECT_TRUE(Logged("is not valid UTF-8"));
    // The log shows the bad byte as U+FFFD, so the message itself stays valid UTF-8.
    EXPECT_TRUE(Logged("'bad\xEF\xBF\xBD'"));
    good.SetValue(1);
    bad.SetValue(2);
    Settle(2.5);
    // The refused entity gets no record, and its change does not keep the good one from being
    // stored.
    EXPECT_EQ(Slurp(DataFile()), R"({"entities":{"good":{"data":{"value":1}}}})");
}

TEST_F(SaveManagerTest, ALateListenerGetsItsStateAtOnceAndEarlierListenersGetTheirsAgain) {
    // One record serves both listeners: "value" belongs to the controller and "count" to the
    // probe.
    Prefill(R"({"entities":{"e1":{"data":{"value":4,"count":9}}}})");
    AddManager();
    SavedObjectController& first = AddSaved("e1");
    SettleFrames(1);
    ASSERT_EQ(first.value, 4);
    first.value = 100;
    // Adding the component runs Awake, which registers it as a listener. The state arrives within
    // that call, with no frame in between.
    Probe& late = first.GetSceneObject().AddComponent<Probe>();
    EXPECT_EQ(late.loads, 1);
    EXPECT_EQ(late.count, 9);
    EXPECT_EQ(first.value, 4) << "the first listener was handed the record again";
}

// One place to store the text. The key also names the file, with ".json" added, and the two flags
// say where the text is expected.
struct LocationCase {
    std::string location;
    std::string key;
    bool inPreferences;
    bool inFile;
};

TEST_F(SaveManagerTest, TheTextLivesWhereTheLocationSays) {
    const LocationCase cases[] = {
        {"PreferenceStore", "save_data", true, false},
        {"PersistentDataPath", "save_data", false, true},
        {"PersistentDataPath", "slot2", false, true},
    };
    for (const LocationCase& test : cases) {
        // The restart comes before the clean-up because a world that is going may still store a
        // last change, which would bring the old text back.
        RestartWorld();
        GetWorld().Preferences().DeleteAll();
        std::filesystem::remove(DataFile(test.key + ".json"));
        AddManager({{"saveLocation", test.location}, {"saveKey", test.key}});
        SavedObjectController& saved = AddSaved("e1");
        SettleFrames(1);
        saved.SetValue(3);
        Settle(2.5);
        const std::string expected = R"({"entities":{"e1":{"data":{"value":3}}}})";
        // Both places are checked each time, so text written to the wrong one fails as well. A
        // missing file reads as an empty string.
        EXPECT_EQ(StoredPreference(test.key), test.inPreferences ? expected : "") << test.location;
        EXPECT_EQ(Slurp(DataFile(test.key + ".json")), test.inFile ? expected : "") << test.location;

        RestartWorld();
        AddManager({{"saveLocation", test.location}, {"saveKey", test.key}});
        SavedObjectController& again = AddSaved("e1");
        SettleFrames(1);
        EXPECT_EQ(again.value, 3) << test.location;
    }
}

TEST_F(SaveManagerTest, AnUnknownLocationReadsNothingAndStoresNothing) {
    Prefill(R"({"entities":{"e1":{"data":{"value":4}}}})");
    Spill(DataFile(), R"({"entities":{"e1":{"data":{"value":4}}}})");
    // The location is changed before the first frame, in which the load happens. Both places
    // already hold 4, so reading either would show in the value and writing either would show in
    // the text.
    AddManager().saveLocation = static_cast<Location>(7);
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    EXPECT_EQ(saved.value, 0);
    saved.SetValue(5);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":4}}}})");
    EXPECT_EQ(Slurp(DataFile()), R"({"entities":{"e1":{"data":{"value":4}}}})");
}

TEST_F(SaveManagerTest, WithLoadingOffNothingIsBoundAndOnlyASaveNowWritesEmptyRecords) {
    Prefill(R"({"entities":{"e1":{"data":{"value":4}}}})");
    AddManager({{"loadingEnabled", false}});
    SavedObjectController& saved = AddSaved("e1");
    saved.value = 7;
    SettleFrames(1);
    EXPECT_EQ(saved.value, 7);
    saved.SetValue(5);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":4}}}})")
        << "without a load the entities were never scanned, and the routine saves only after a scan";
    // A save asked for at once does not wait for a scan. It makes a record for e1, but the
    // listener is not bound to it and writes nothing, so the stored 4 gives way to an empty
    // record.
    SaveManager::SetDirty(saved, true);
    SettleFrames(1);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{}}}})") << "listeners skip while unbound";
}

TEST_F(SaveManagerTest, WithSavingOffNothingIsEverStored) {
    AddManager({{"savingEnabled", false}, {"saveLocation", "PersistentDataPath"}});
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    saved.SetValue(5);
    SaveManager::SetDirty(saved, true);
    Settle(2.5);
    // Quitting normally writes a dirty state once more, so the restart checks that this path
    // respects the setting too.
    RestartWorld();
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(SaveManagerTest, ResetDropsEveryRecordAndARefreshRebindsTheEntities) {
    Prefill(R"({"entities":{"e1":{"data":{"value":4}},"elsewhere":{"data":{"value":1}}}})");
    SaveManager& manager = AddManager();
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    // The reset empties the document and saves at once, but leaves the components as they are.
    // That is why the controller still holds 4 and the record "elsewhere" is gone.
    SaveManager::ResetData(saved, true);
    SettleFrames(1);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{}}}})")
        << "the listener wrote into the record it is still bound to, which the document no longer holds";
    EXPECT_EQ(saved.value, 4);

    SavedObjectController& added = AddSaved("e2");
    added.value = 9;
    // Refresh scans again, which takes in e2, and loads every entity before it returns. Both
    // values drop to 0 because the new records are empty.
    SaveManager::Refresh(saved);
    EXPECT_EQ(saved.value, 0);
    EXPECT_EQ(added.value, 0);
    saved.SetValue(6);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":6}},"e2":{"data":{}}}})");
    EXPECT_EQ(Text(manager), StoredPreference());
}

// Each save finds an entity's record where it found it the time before; an entity given another id must get a
// record under it, and write there once a refresh binds it.
TEST_F(SaveManagerTest, AnEntityGivenAnotherIdIsFiledUnderIt) {
    AddManager();
    SavedObjectController& saved = AddSaved("old");
    SettleFrames(1);
    saved.SetValue(3);
    Settle(2.5);
    saved.GetComponent<SavedEntity>()->SetId("new");
    saved.SetValue(5);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"old":{"data":{"value":5}},"new":{"data":{}}}})")
        << "the listener still writes into the record it is bound to";
    // From here on the listener is bound to "new". The record "old" stays in the document with its
    // last value, 5, as a change of id removes nothing.
    SaveManager::Refresh(saved);
    saved.SetValue(6);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"old":{"data":{"value":5}},"new":{"data":{"value":6}}}})");
}

// A save looks for entities without a record only when something they depend on changed: the document, the
// scanned list (which anyone may change) or an id.
TEST_F(SaveManagerTest, AnEntityPutInTheListByHandGetsARecordAtTheNextSave) {
    SaveManager& manager = AddManager();
    SavedObjectController& first = AddSaved("first");
    SettleFrames(1);
    first.SetValue(1);
    Settle(2.5);
    SavedObjectController& second = AddSaved("second");
    SettleFrames(1);
    // The entity was created after the scan, so it is not yet in the list. Only a record is made
    // for it: its listener stays unbound, hence the empty data.
    manager.entities.push_back(second.GetComponent<SavedEntity>());
    first.SetValue(2);
    Settle(2.5);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"first":{"data":{"value":2}},"second":{"data":{}}}})");
}

TEST_F(SaveManagerTest, InstanceIsTheLastRegisteredManagerOrElseTheFirstFound) {
    SaveManager& first = AddManager();
    SaveManager& second = AddManager();
    EXPECT_EQ(SaveManager::Instance(), &second);
    // With the registered manager gone, the lookup has to fall back to searching the world, where
    // the first one is still alive.
    GetWorld().DestroyImmediate(second.GetSceneObject());
    EXPECT_EQ(SaveManager::Instance(), &first);
    RestartWorld();
    EXPECT_EQ(SaveManager::Instance(), nullptr);
}

TEST_F(SaveManagerTest, ANonListenerOrAListenerWithoutEntityIsRefused) {
    AddManager();
    // The two refusals have different causes: this one listens but has no entity on it or above
    // it, while the watcher below sits beside an entity but is no listener.
    SavedObjectController& orphan = Create("orphan").AddComponent<SavedObjectController>();
    EntityWatcher& other = AddSaved("e1").GetSceneObject().AddComponent<EntityWatcher>();
    SavedEntity* entity = nullptr;
    EXPECT_FALSE(SaveManager::TryGetSavedEntity(orphan, entity));
    EXPECT_FALSE(SaveManager::TryGetSavedEntity(other, entity));
    EXPECT_FALSE(SaveManager::SetDirty(other, true));
    Probe& child = Create("child").AddComponent<Probe>();
    // The parent is set after the probe's Awake has run, so its entity must be looked up when
    // asked for and not only at registration.
    child.GetTransform().SetParent(&other.GetTransform());
    EXPECT_TRUE(SaveManager::TryGetSavedEntity(child, entity));
    EXPECT_EQ(entity, other.GetComponent<SavedEntity>()) << "the entity of the nearest ancestor";
}

TEST_F(SaveManagerTest, RegenerateIdGivesANewGuidInItsTextForm) {
    SavedEntity& entity = Create("e").AddComponent<SavedEntity>();
    entity.RegenerateId();
    const std::string first = entity.Id();
    entity.RegenerateId();
    // The 4 that opens the third group and the 8, 9, a or b that opens the fourth mark a random,
    // version 4 GUID.
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(entity.Id(), first);
}

// One way to quit with unsaved changes. entityFirst creates the saved object before the manager,
// so that it is also destroyed first, and inFlight starts a save just before the last change.
struct QuitCase {
    const char* what;
    bool entityFirst;
    bool inFlight;
};

TEST_F(SaveManagerTest, QuittingWaitsForASaveInFlightAndWritesTheDirtyStateOnceMore) {
    const QuitCase cases[] = {
        {"dirty", false, false},
        {"dirty while a save is in flight", false, true},
        {"dirty, its object goes before the manager", true, false},
    };
    const engine::Json fields = {{"saveLocation", "PersistentDataPath"}};
    for (const QuitCase& test : cases) {
        RestartWorld();
        std::filesystem::remove(DataFile());
        SavedObjectController* saved = test.entityFirst ? &AddSaved("e1") : nullptr;
        AddManager(fields);
        if (saved == nullptr) saved = &AddSaved("e1");
        SettleFrames(1);
        if (test.inFlight) {
            // This save carries 5 and is still running when the world goes. Quitting has to wait
            // for it and then write 6, or the older text would be left in the file.
            saved->value = 5;
            SaveManager::SetDirty(*saved, true);
        }
        saved->SetValue(6);
        // No frame runs after the last change, so the text can only come from the shutdown itself.
        RestartWorld();
        EXPECT_EQ(Slurp(DataFile()), R"({"entities":{"e1":{"data":{"value":6}}}})") << test.what;
    }
}

TEST_F(SaveManagerTest, AManagerGoingWithItsSceneStoresTheLastChange) {
    SaveManager& manager = AddManager();
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    saved.SetValue(8);
    GetWorld().Destroy(manager.GetSceneObject());
    // One plain frame is far short of the two-second interval and does not wait for background
    // work, so the manager has to complete its own save as it goes.
    StepFrames(1);
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":8}}}})");
}

TEST_F(SaveManagerTest, AnAuthoredSceneWiresTheManagerTheEntityAndItsEvents) {
    // The scene text names this type by a string, so it must be registered before reading. The
    // fixture registers only the save types.
    engine::TypeRegistry::Global().Add<EntityWatcher>();
    const engine::Json objects = engine::Json::parse(R"([
      {"id": 1, "name": "Save", "components": [{"type": "EntitySaveSystem::SaveManager", "id": 2,
        "fields": {"saveLocation": "PersistentDataPath", "saveKey": "slot", "logging": true}}]},
      {"id": 3, "name": "Chest", "components": [
        {"type": "EntitySaveSystem::SavedEntity", "id": 4, "fields": {"id": "chest", "saveManager": 2,
          "onLoadSaveState": [{"target": 6, "method": "Saw"}]}},
        {"type": "SavedObjectController", "id": 5, "fields": {"value": 4}},
        {"type": "savetest::EntityWatcher", "id": 6}]}])");
    engine::ReadContext context(&GetWorld(), "test.scene.json");
    engine::ObjectDocument::Built built;
    {
        // The batch ends with this block, before the objects are used below. The text refers
        // forward: the entity's event targets component 6, which is listed after it.
        engine::World::LifecycleBatch batch(GetWorld(), engine::World::LifecycleBatch::Order::ExecutionOrder);
        ASSERT_TRUE(engine::ObjectDocument::Read(GetWorld(), GetWorld().ActiveScene(), objects, context, nullptr,
                                                 built))
            << context.Error();
    }
    engine::SceneObject& chest = *built.roots[1];
    auto& entity = *chest.GetComponent<SavedEntity>();
    auto& saved = *chest.GetComponent<SavedObjectController>();
    // The scene gives the manager as the id 2, which must have become a reference to the component
    // built from the first object.
    EXPECT_EQ(entity.SaveManager(), built.roots[0]->GetComponent<SaveManager>());
    SettleFrames(1);
    EXPECT_EQ(chest.GetComponent<EntityWatcher>()->seen.Get(), &entity) << "the event passes the entity";
    // The authored 4 is replaced in the load, because the new record holds no value.
    EXPECT_EQ(saved.value, 0);
    saved.SetValue(8);
    Settle(2.5);
    EXPECT_EQ(Slurp(DataFile("slot.json")), R"({"entities":{"chest":{"data":{"value":8}}}})");
    EXPECT_TRUE(log_.Contains("[SaveManager::SaveData] slot"));
}

}  // namespace
}  // namespace savetest

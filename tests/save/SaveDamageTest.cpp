/*
 * Checks that a save document which cannot be loaded is put aside and not lost, and that the
 * manager carries on with an empty one. The tests store a damaged document as a file or a
 * preference before adding the manager, let some frames settle so that it loads, and then look at
 * the copy, the log and the listeners' values. ExpectRunningWithAnEmptyDocument then makes a
 * change and waits for the save, after which the stored text is compared exactly. Two tests cover
 * damage that does not condemn the document, and the last one uses FragileManager to make the
 * saving itself fail.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "SaveFixture.h"
#include "platform/storage/AtomicFile.h"

namespace savetest {

/// A document whose text cannot be made while `failing` is set, as when memory runs out.
struct FragileDocument {
    // Shared by the whole program, so its value outlives a test. Being atomic, it can be changed
    // by the test while another thread reads it.
    inline static std::atomic<bool> failing{true};
};
// Lives in the same namespace as FragileDocument, where argument-dependent lookup finds it from a
// template.
std::string ToJsonText(const FragileDocument& /*document*/) {
    if (FragileDocument::failing) throw std::runtime_error("out of memory");
    return "fragile";
}
// Accepts whatever text it is given and leaves the document as it is, so loading cannot be what
// fails.
bool FromJsonText(std::string_view /*text*/, FragileDocument& /*document*/, std::string& /*problem*/) { return true; }

// The hooks do nothing, which leaves turning the document into text as the step under test.
class FragileManager : public EntitySaveSystem::Base::BaseSaveManager<FragileDocument> {
protected:
    void OnInit() override {}
    void OnSaveData(FragileDocument& /*document*/) override {}
    void OnLoadData(FragileDocument& /*document*/) override {}
    void OnFixData(FragileDocument& /*document*/) override {}
    void OnResetData(FragileDocument& /*document*/) override {}
};

namespace {

namespace fs = std::filesystem;
using engine::testing::Slurp;
using engine::testing::Spill;

class SaveDamageTest : public SaveFixture {
protected:
    /// The files kept aside for `name` in the data directory.
    std::vector<fs::path> KeptAside(const std::string& name = "save_data.json") const {
        std::vector<fs::path> kept;
        // The data directory must exist, since the iterator throws otherwise. Folders are listed
        // as well as files, which matters when the save file itself was a folder.
        for (const auto& entry : fs::directory_iterator(DataFile().parent_path())) {
            if (entry.path().filename().string().starts_with(name + ".damaged-")) kept.push_back(entry.path());
        }
        return kept;
    }
    /// After a damaged load: listeners hold defaults and the next change is saved as a sound document.
    void ExpectRunningWithAnEmptyDocument(SavedObjectController& saved, const std::string& what) {
        EXPECT_EQ(saved.value, 0) << what;
        // Callers expect a stored value of 2 because of this change; the wait after it gives the
        // delayed save time to finish.
        saved.SetValue(2);
        Settle(2.5);
    }
};

// The text stops inside a string with three nested objects and the outer one still open, after 20
// << 20 = 20,971,520 filler characters.
std::string TwentyMegabytesThatNeverClose() {
    std::string text = R"({"entities":{"e1":{"data":{"value":1,"note":")";
    text.append(20 << 20, 'x');
    return text;
}

// `bytes` is a std::string so that it can hold zero bytes, as in the noise case, which passes its
// length of 4 explicitly.
struct DamageCase {
    const char* what;
    std::string bytes;
};

TEST_F(SaveDamageTest, ADamagedFileIsKeptAsideAndTheManagerGoesOnWithAnEmptyDocument) {
    const DamageCase cases[] = {
        {"an empty file", ""},
        {"truncated JSON", R"({"entities":{"e1":{"data":{"val)"},
        {"a list inside data", R"({"entities":{"e1":{"data":{"value":[1,2]}}}})"},
        {"a record that is a number", R"({"entities":{"e1":5}})"},
        {"a huge number", R"({"entities":{"e1":{"data":{"value":1e999}}}})"},
        {"20 MB that never close", TwentyMegabytesThatNeverClose()},
        {"binary noise", std::string("\x00\x01\xFE\xFF", 4)},
    };
    for (const DamageCase& test : cases) {
        // Every case gets a new world, an empty folder and a cleared log. A copy or message from
        // the case before would otherwise break the count of one or satisfy the log checks by
        // itself.
        RestartWorld();
        fs::remove_all(DataFile().parent_path());
        fs::create_directories(DataFile().parent_path());
        log_.Clear();
        // The file must be in place before the manager is added, so that the first load finds it.
        Spill(DataFile(), test.bytes);
        AddManager({{"saveLocation", "PersistentDataPath"}});
        SavedObjectController& saved = AddSaved("e1");
        // A value other than the default, so that the 0 checked later proves the load reset the
        // listener and did not just pass it by.
        saved.value = 7;
        SettleFrames(1);

        const std::vector<fs::path> kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u) << test.what;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both values on failure, 20 MB
        // each in one case.
        EXPECT_TRUE(engine::ReadWholeFile(kept[0]) == test.bytes) << test.what << ": the damaged copy is kept whole";
        EXPECT_TRUE(Logged("is damaged")) << test.what;
        EXPECT_TRUE(Logged(kept[0].string())) << test.what << ": the error says where it went";
        ExpectRunningWithAnEmptyDocument(saved, test.what);
        EXPECT_EQ(Slurp(DataFile()), R"({"entities":{"e1":{"data":{"value":2}}}})") << test.what;
    }
}

TEST_F(SaveDamageTest, AFileThatCannotBeReadIsMovedAsideToo) {
    // Creates the save file's own path as a folder with something in it. Finding `inside` under
    // the new name shows that the folder was moved with its content.
    fs::create_directories(DataFile() / "inside");
    AddManager({{"saveLocation", "PersistentDataPath"}});
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    const std::vector<fs::path> kept = KeptAside();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(fs::exists(kept[0] / "inside"));
    EXPECT_TRUE(Logged("could not be read"));
    ExpectRunningWithAnEmptyDocument(saved, "a folder");
    EXPECT_EQ(Slurp(DataFile()), R"({"entities":{"e1":{"data":{"value":2}}}})");
}

TEST_F(SaveDamageTest, ADamagedPreferenceStringIsCopiedUnderAKeyOfItsOwn) {
    const std::string damaged[] = {R"({"entities":{"e1")", R"({"entities":[]})"};
    // Preferences survive RestartWorld, so the second attempt finds save_data.damaged-1 taken and
    // must use damaged-2. The first text is cut short, while the second is valid JSON with a list
    // where an object belongs.
    for (int attempt = 0; attempt < 2; ++attempt) {
        RestartWorld();
        GetWorld().Preferences().SetString("save_data", damaged[attempt]);
        AddManager();
        SavedObjectController& saved = AddSaved("e1");
        SettleFrames(1);
        const std::string key = "save_data.damaged-" + std::to_string(attempt + 1);
        EXPECT_EQ(StoredPreference(key), damaged[attempt]);
        EXPECT_TRUE(Logged("kept it as the preference '" + key + "'"));
        ExpectRunningWithAnEmptyDocument(saved, damaged[attempt]);
        EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":2}}}})");
    }
    EXPECT_EQ(StoredPreference("save_data.damaged-1"), damaged[0]) << "an earlier copy is never replaced";
}

TEST_F(SaveDamageTest, ADocumentStoredAsANumberIsKeptAsideAsThatNumber) {
    GetWorld().Preferences().SetInt("save_data", 12);
    AddManager();
    SavedObjectController& saved = AddSaved("e1");
    SettleFrames(1);
    // The default of -1 would show if the copy were missing or had been stored as text.
    EXPECT_EQ(GetWorld().Preferences().GetInt("save_data.damaged-1", -1), 12);
    EXPECT_TRUE(
        Logged("the preference 'save_data' is damaged (it holds an int, not text); kept it as the "
               "preference 'save_data.damaged-1'"));
    ExpectRunningWithAnEmptyDocument(saved, "an int");
    EXPECT_EQ(StoredPreference(), R"({"entities":{"e1":{"data":{"value":2}}}})");
}

TEST_F(SaveDamageTest, BytesThatAreNotUtf8ReadAsReplacementCharactersAndTheRestLoads) {
    // \xC3 announces a two-byte sequence but is followed by a bracket, and \xFF occurs nowhere in
    // UTF-8. That makes two damaged sequences, each read as the three bytes EF BF BD, while the
    // bracket after the first is kept.
    const std::string stored = "{\"entities\":{\"e1\":{\"data\":{\"count\":3,\"name\":\"a\xC3(b\xFF\"}}}}";
    Spill(DataFile(), stored);
    AddManager({{"saveLocation", "PersistentDataPath"}});
    Probe& probe = AddSaved<Probe>("e1");
    SettleFrames(1);
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.name, "a\xEF\xBF\xBD(b\xEF\xBF\xBD");
    EXPECT_TRUE(Logged("is not valid UTF-8: 2 damaged sequence(s) read as U+FFFD"));
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_EQ(Slurp(DataFile()), stored) << "nothing is written until something changes";
}

TEST_F(SaveDamageTest, AValueOfTheWrongKindReadsAsTheDefaultAndTheDocumentStays) {
    // 4294967296 is 2 to the power of 32, too large for a 32-bit integer, so a number can be
    // unreadable just as a string is.
    const std::string text = R"({"entities":{"e1":{"data":{"value":"lots"}},"e2":{"data":{"value":4294967296}}}})";
    GetWorld().Preferences().SetString("save_data", text);
    SaveManager& manager = AddManager();
    SavedObjectController& first = AddSaved("e1");
    SavedObjectController& second = AddSaved("e2");
    first.value = second.value = 7;
    SettleFrames(1);
    EXPECT_EQ(first.value, 0);
    EXPECT_EQ(second.value, 0);
    EXPECT_TRUE(Logged("'value' holds a string, which cannot be read as a 32-bit integer"));
    EXPECT_FALSE(GetWorld().Preferences().HasKey("save_data.damaged-1"));
    // The unreadable values stay in the document as they were; the defaults handed to the
    // listeners do not replace them.
    EXPECT_EQ(Text(manager), text);
}

TEST_F(SaveDamageTest, AFailedSerialisationIsLoggedClearsTheFlightAndIsTriedAgain) {
    // Set again here because the flag is static and this test ends with it cleared.
    FragileDocument::failing = true;
    FragileManager& manager = Create("Fragile").AddComponent<FragileManager>();
    SettleFrames(1);
    manager.SetDirty();
    // Long enough for the first save attempt, which fails and must leave no preference behind.
    Settle(2.1);
    EXPECT_TRUE(log_.Contains("[SaveManager::SaveData] the document could not be turned into text: out of memory"));
    EXPECT_FALSE(GetWorld().Preferences().HasKey("save_data"));
    FragileDocument::failing = false;
    // SetDirty is not called a second time, so a save that succeeds now can only be the manager's
    // own retry.
    Settle(2);
    EXPECT_EQ(StoredPreference(), "fragile") << "the failed attempt left the manager dirty, not stuck saving";
}

}  // namespace
}  // namespace savetest

/*
 * Exercises a typed key-value store that loads its JSON file on construction and writes changes
 * back through Save, SaveWhenDue or its destructor. A typical test fills one store, saves it, then
 * builds a second on the same path to see what really reached the disk. Tests of damaged input
 * write the bytes first, so that loading has to move the file aside under a new name, report it
 * and carry on with whatever values are usable. Because loading happens in the constructor, a
 * LogCapture has to be created before the store whose load messages it counts.
 */
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "platform/object/World.h"
#include "platform/storage/PreferenceStore.h"

#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;

using engine::testing::Slurp;
using engine::testing::Spill;

std::vector<fs::path> KeptAside(const fs::path& directory) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with("prefs.json.damaged-")) kept.push_back(entry.path());
    }
    return kept;
}

size_t ErrorsMentioning(const LogCapture& capture, std::string_view text) {
    size_t count = 0;
    for (const auto& line : capture.Lines()) {
        count += line.level == LogLevel::Error && line.text.find(text) != std::string::npos;
    }
    return count;
}

// Comparing bit patterns is stricter than ==: NaN is unequal to itself, while 0.0f and -0.0f are
// equal although their bits are 0 and 0x80000000.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

class PreferenceStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "brickroad-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.json";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path dir;
    fs::path file;
};

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsExactlyThroughTheFile) {
    const std::vector<std::pair<std::string, int>> ints{{"zero", 0},
                                                        {"negative", -1},
                                                        {"max", std::numeric_limits<int>::max()},
                                                        {"min", std::numeric_limits<int>::min()}};
    // JSON numbers cannot express NaN or infinity, and signed zero, the smallest denormal and 0.1f
    // are easily lost by rounding or careless formatting.
    const std::vector<std::pair<std::string, float>> floats{
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"negative zero", -0.0f},
        {"largest", std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"tiniest", std::numeric_limits<float>::denorm_min()},
        {"tenth", 0.1f},
        {"coins", 1234567.89f}};
    const std::vector<std::pair<std::string, std::string>> strings{
        {"empty", ""},
        {"unicode", "Brücke 🧱 道路"},
        {"awkward", std::string("quote\" backslash\\ newline\n nul\0 end", 35)},
        {"", "empty key"},
        {"ключ \"quoted\"", "unicode key"}};
    {
        // The inner block ends this store's life before the file is read again, so its destructor
        // cannot write after that.
        PreferenceStore store(file);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        ASSERT_TRUE(store.Save());
    }
    LogCapture capture;
    PreferenceStore reloaded(file);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(reloaded.IsDirty());
    // The defaults passed here differ from every stored value, so a key that was lost cannot pass
    // for one that was kept.
    for (const auto& [key, value] : ints) EXPECT_EQ(reloaded.GetInt(key, 42), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(Bits(reloaded.GetFloat(key, 42)), Bits(value)) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(reloaded.GetString(key, "default"), value) << key;
}

TEST_F(PreferenceStoreTest, KeyHoldsOneTypeAndWrongTypeGivesDefault) {
    {
        PreferenceStore store(file);
        store.SetInt("level", 7);
        EXPECT_EQ(store.GetFloat("level", -1.5f), -1.5f);
        EXPECT_EQ(store.GetString("level", "none"), "none");

        store.SetString("level", "seven");
        EXPECT_EQ(store.GetInt("level", -3), -3);
        store.SetFloat("level", 2.5f);
        EXPECT_EQ(store.GetString("level", "none"), "none");
        EXPECT_EQ(store.GetFloat("level"), 2.5f);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reloaded(file);
    EXPECT_EQ(reloaded.GetFloat("level"), 2.5f);
    EXPECT_EQ(reloaded.GetInt("level", -3), -3);
    EXPECT_EQ(reloaded.GetString("level", "none"), "none");
}

TEST_F(PreferenceStoreTest, MissingKeysGiveDefaults) {
    PreferenceStore store(file);
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", -9), -9);
    EXPECT_EQ(store.GetFloat("coins"), 0.0f);
    EXPECT_TRUE(std::isnan(store.GetFloat("coins", std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(store.GetString("coins"), "");
    EXPECT_EQ(store.GetString("coins", "fallback"), "fallback");
}

TEST_F(PreferenceStoreTest, OnlyRealChangesMakeItDirty) {
    PreferenceStore store(file);
    EXPECT_FALSE(store.IsDirty());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file)) << "nothing to save should not create the file";

    store.SetFloat("coins", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("zero", 0.0f);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());

    struct Step {
        const char* what;
        void (*apply)(PreferenceStore&);
        bool dirties;
    };
    // Order matters, as the steps share one store. Deleting level needs the float the previous
    // step stored, and the second DeleteAll is no change because the first emptied the store.
    // Comparing floats with == would get two rows wrong, seeing a change in NaN over NaN and none
    // in -0.0f over 0.0f.
    const Step steps[] = {
        {"same int", [](PreferenceStore& s) { s.SetInt("level", 3); }, false},
        {"NaN over NaN", [](PreferenceStore& s) { s.SetFloat("coins", std::nanf("")); }, false},
        {"deleting a missing key", [](PreferenceStore& s) { s.DeleteKey("absent"); }, false},
        {"negative zero over zero", [](PreferenceStore& s) { s.SetFloat("zero", -0.0f); }, true},
        {"same number as another type", [](PreferenceStore& s) { s.SetFloat("level", 3.0f); }, true},
        {"deleting a key", [](PreferenceStore& s) { s.DeleteKey("level"); }, true},
        {"deleting everything", [](PreferenceStore& s) { s.DeleteAll(); }, true},
        {"deleting everything again", [](PreferenceStore& s) { s.DeleteAll(); }, false},
    };
    for (const Step& step : steps) {
        step.apply(store);
        EXPECT_EQ(store.IsDirty(), step.dirties) << step.what;
        // Saving clears the dirty flag, so the next step is judged alone.
        EXPECT_TRUE(store.Save()) << step.what;
    }
    PreferenceStore reloaded(file);
    EXPECT_FALSE(reloaded.HasKey("coins"));
    EXPECT_FALSE(reloaded.HasKey("zero"));
}

// The temporary store is destroyed at the end of its statement without a call to Save, so 250 can
// reach the second one through the destructor's write alone.
TEST_F(PreferenceStoreTest, DestructorSavesPendingChanges) {
    { PreferenceStore(file).SetInt("coins", 250); }
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 250);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesPending) {
    PreferenceStore store(file);
    store.SetInt("coins", 5);
    fs::create_directory(file);  // something now stands where the file should go
    {
        LogCapture capture;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(ErrorsMentioning(capture, file.string()), 1u);
    }
    // A failed save must leave the store dirty; otherwise the retry below would find nothing to
    // write and 5 would be lost.
    EXPECT_TRUE(store.IsDirty());

    fs::remove(file);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 5);
}

TEST_F(PreferenceStoreTest, AFailingDiskIsReportedOnceAndRetriedWithABackOffUntilItWorksAgain) {
    const fs::path blocker = dir / "config";
    Spill(blocker, "a file where the folder should be");
    // With a plain file as its parent, prefs.json can neither be created nor opened. The capture
    // starts after construction, so it counts save messages alone.
    PreferenceStore store(blocker / "prefs.json");
    store.SetInt("coins", 5);
    LogCapture capture;
    double now = 0;
    store.SaveWhenDue(now);
    EXPECT_EQ(ErrorsMentioning(capture, "prefs.json"), 1u);

    // Fixed at once, but the next attempt waits out its second.
    fs::remove(blocker);
    fs::create_directory(blocker);
    // The first attempt was at 0, so at 0.5 the wait of one second is still running; the next
    // call, at 1.0, is due and succeeds.
    store.SaveWhenDue(now += 0.5);
    EXPECT_FALSE(fs::exists(blocker / "prefs.json"));
    store.SaveWhenDue(now += 0.5);
    EXPECT_EQ(PreferenceStore(blocker / "prefs.json").GetInt("coins"), 5);
    EXPECT_EQ(capture.Count("Saved preferences to '" + (blocker / "prefs.json").string() +
                            "' again after 1 failed attempt(s)"),
              1u);

    fs::remove_all(blocker);
    Spill(blocker, "broken again");
    store.SetInt("coins", 6);
    capture.Clear();
    // 3000 frames of 1/60 second cover 50 seconds. With waits doubling from one second, attempts
    // fall at about 0, 1, 3, 7, 15 and 31 seconds; the next would come at 63. That gives six
    // lines, one report and five at debug level.
    for (int frame = 0; frame < 3000; ++frame) store.SaveWhenDue(now += 1.0 / 60);
    size_t reported = 0;
    for (const auto& line : capture.Lines()) reported += line.level >= LogLevel::Warning;
    EXPECT_EQ(reported, 1u) << "one line for a whole outage, not one per attempt";
    // Each later attempt leaves a debug line: after 1, 2, 4, 8, 16 and 32 seconds, not at every frame.
    EXPECT_EQ(capture.Lines().size(), 6u);
    EXPECT_TRUE(store.IsDirty());
}

TEST_F(PreferenceStoreTest, TheWorldSavesItsPreferencesThroughTheBackOff) {
    const fs::path blocker = dir / "config";
    Spill(blocker, "a file where the folder should be");
    engine::WorldSettings settings;
    settings.preferencesFile = blocker / "prefs.json";
    settings.dataDirectory = dir / "data";
    LogCapture capture;
    {
        engine::World world(settings);
        world.Preferences().SetInt("coins", 5);
        for (int frame = 0; frame < 3000; ++frame) world.Frame(1.0f / 60);
        EXPECT_EQ(ErrorsMentioning(capture, "prefs.json"), 1u);
        fs::remove(blocker);
        fs::create_directory(blocker);
        // Another 60 seconds. By the doubling waits the next attempt is due about 63 seconds after
        // the first, some 13 seconds into this loop.
        for (int frame = 0; frame < 60 * 60; ++frame) world.Frame(1.0f / 60);
        // Checked while the world is alive, so the save is known to come from Frame and not from
        // destruction.
        EXPECT_FALSE(world.Preferences().IsDirty()) << "saved within a minute of the disk coming back";
    }
    EXPECT_EQ(PreferenceStore(settings.preferencesFile).GetInt("coins"), 5);
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsReplacedConsistently) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string raw;
        std::string expected;
    };
    // A sequence cut short after a valid start becomes one replacement, as in E2 82. Bytes that
    // cannot form a sequence are replaced one by one: C0 and AF give two, the surrogate ED A0 80
    // three, and F4 90 80 80, beyond U+10FFFF, four.
    const std::vector<Case> cases{
        {"ok \xF0\x9F\xA7\xB1", "ok \xF0\x9F\xA7\xB1"},
        {"cut \xE2\x82", "cut " + replacement},
        {"stray \xBF!", "stray " + replacement + "!"},
        {"overlong \xC0\xAF", "overlong " + replacement + replacement},
        {"surrogate \xED\xA0\x80", "surrogate " + replacement + replacement + replacement},
        {"too high \xF4\x90\x80\x80", "too high " + replacement + replacement + replacement + replacement},
        {"\xFF", replacement},
    };
    {
        PreferenceStore store(file);
        for (const Case& c : cases) {
            store.SetString("value " + c.raw, c.raw);
            EXPECT_EQ(store.GetString("value " + c.raw), c.expected) << c.expected;
            // Keys are cleaned in the same way as values, so the raw and the cleaned key must lead
            // to the same entry.
            EXPECT_EQ(store.GetString("value " + c.expected), c.expected) << c.expected;
        }
        ASSERT_TRUE(store.Save());
    }
    LogCapture capture;
    PreferenceStore reloaded(file);
    EXPECT_TRUE(capture.Lines().empty());
    for (const Case& c : cases) EXPECT_EQ(reloaded.GetString("value " + c.raw), c.expected) << c.expected;
}

// One case of damage to a whole file. The name becomes part of the test name, where GoogleTest
// accepts only letters, digits and underscores.
struct DamagedFile {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and uses it in messages; otherwise it would
// print the struct's raw bytes.
void PrintTo(const DamagedFile& damaged, std::ostream* out) {
    *out << damaged.name;
}

class DamagedPreferences : public PreferenceStoreTest, public testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedPreferences, AreKeptAsideAndReplacedByAnEmptyStore) {
    const std::string original = GetParam().bytes;
    Spill(file, original);

    LogCapture capture;
    PreferenceStore store(file);

    EXPECT_FALSE(store.HasKey("coins")) << "nothing from a damaged file may be used";
    const auto kept = KeptAside(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Slurp(kept[0]), original);
    EXPECT_EQ(ErrorsMentioning(capture, kept[0].string()), 1u);

    // Nothing has been set, yet Save writes a file: after damage the store starts with a write
    // pending, unlike one whose file was simply missing.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(fs::is_regular_file(file)) << "a good file goes back in place at the first save";
    store.SetInt("coins", 3);
    EXPECT_TRUE(store.Save());
    capture.Clear();
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 3);
    EXPECT_TRUE(capture.Lines().empty());
}

// The fixed seed and the standard's exact definition of mt19937 give the same 512 bytes on every
// run, so a failure can be repeated. The cast keeps the low 8 bits of each 32-bit number.
std::string RandomBytes() {
    std::mt19937 random(20261223);
    std::string bytes(512, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Several of these hold a readable "coins":5, which must still be ignored: damage to the
// document's syntax, encoding or top level discards all of it, whereas a single bad value does
// not.
INSTANTIATE_TEST_SUITE_P(
    PreferenceStoreTest, DamagedPreferences,
    testing::Values(DamagedFile{"Empty", ""}, DamagedFile{"Truncated", R"({"ints":{"coins":5},"floa)"},
                    DamagedFile{"ArrayAtTop", R"([{"ints":{"coins":5}}])"}, DamagedFile{"NumberAtTop", "5"},
                    DamagedFile{"InvalidUtf8", "{\"ints\":{\"coins\":5},\"strings\":{\"name\":\"\xFF\"}}"},
                    DamagedFile{"RandomBinary", RandomBytes()}),
    [](const testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

struct DamagedValue {
    const char* what;
    std::string bytes;
    /// The key whose value is unusable and must read as its default; none where only a section is damaged.
    const char* lost;
};

TEST_F(PreferenceStoreTest, UnusableValuesReadAsDefaultsWhileTheGoodOnesStay) {
    // Every document keeps a good coins of 5 beside its fault. The int limits are crossed by one,
    // 2147483648 being 2^31, and 1e300 exceeds the float maximum of about 3.4e38. In the last row
    // coins is both an int and a string, and the int is the one that stays.
    const DamagedValue cases[] = {
        {"a string among the ints", R"({"ints":{"coins":5,"level":"3"}})", "level"},
        {"a fraction among the ints", R"({"ints":{"coins":5,"level":1.5}})", "level"},
        {"1e23 for an int", R"({"ints":{"coins":5,"level":1e23}})", "level"},
        {"an int beyond 32 bits", R"({"ints":{"coins":5,"big":2147483648}})", "big"},
        {"an int below 32 bits", R"({"ints":{"coins":5,"small":-2147483649}})", "small"},
        {"a boolean among the floats", R"({"ints":{"coins":5},"floats":{"speed":true}})", "speed"},
        {"an unknown float name", R"({"ints":{"coins":5},"floats":{"speed":"nan"}})", "speed"},
        {"a float out of range", R"({"ints":{"coins":5},"floats":{"speed":1e300}})", "speed"},
        {"a number among the strings", R"({"ints":{"coins":5},"strings":{"name":7}})", "name"},
        {"a section that is no object", R"({"ints":{"coins":5},"strings":[]})", nullptr},
        {"an unknown section", R"({"ints":{"coins":5},"bools":{"on":true}})", nullptr},
        {"a key with two types", R"({"ints":{"coins":5},"strings":{"coins":"five"}})", nullptr},
    };
    for (const DamagedValue& test : cases) {
        // Clears the previous round's copy so that exactly one is expected below.
        for (const auto& kept : KeptAside(dir)) fs::remove(kept);
        Spill(file, test.bytes);
        LogCapture capture;
        {
            PreferenceStore store(file);
            EXPECT_EQ(store.GetInt("coins", -1), 5) << test.what;
            if (test.lost != nullptr) {
                EXPECT_FALSE(store.HasKey(test.lost)) << test.what;
                EXPECT_EQ(store.GetInt(test.lost, 42), 42) << test.what;
                EXPECT_EQ(ErrorsMentioning(capture, std::string("'") + test.lost + "'"), 1u) << test.what;
            }
            const auto kept = KeptAside(dir);
            ASSERT_EQ(kept.size(), 1u) << test.what;
            EXPECT_EQ(Slurp(kept[0]), test.bytes) << test.what << ": the damaged file is kept whole";
            EXPECT_EQ(ErrorsMentioning(capture, kept[0].string()), 1u) << test.what;
            EXPECT_TRUE(store.Save()) << test.what;
        }
        // A second load that logs nothing shows that the rewritten file holds no trace of the
        // fault.
        capture.Clear();
        EXPECT_EQ(PreferenceStore(file).GetInt("coins", -1), 5)
            << test.what << ": the good keys went back in place";
        EXPECT_TRUE(capture.Lines().empty()) << test.what;
    }
}

// A directory cannot be read as a file, but it can be renamed whole, which frees the name for the
// next save.
TEST_F(PreferenceStoreTest, UnreadableFileIsKeptAside) {
    fs::create_directory(file);
    Spill(file / "inside", "keep me");

    LogCapture capture;
    PreferenceStore store(file);
    const auto kept = KeptAside(dir);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Slurp(kept[0] / "inside"), "keep me");
    EXPECT_EQ(ErrorsMentioning(capture, kept[0].string()), 1u);

    store.SetInt("coins", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 3);
}

// A link to a device or a pipe in place of the file would otherwise be read until memory ran out, or waited
// on.
TEST_F(PreferenceStoreTest, LinksToDevicesAndPipesAreKeptAsideUnread) {
    for (const char* target : {"/dev/zero", "pipe"}) {
        const fs::path pipe = dir / "pipe";
        ASSERT_TRUE(engine::testing::MakePipe(pipe));
        // Compared as std::string because == on two const char pointers would compare addresses,
        // not text.
        fs::create_symlink(target == std::string("pipe") ? pipe : fs::path(target), file);

        LogCapture capture;
        PreferenceStore store(file);
        const auto kept = KeptAside(dir);
        ASSERT_EQ(kept.size(), 1u) << target;
        EXPECT_TRUE(fs::is_symlink(kept[0])) << "the link itself is moved, not what it points at";
        EXPECT_EQ(ErrorsMentioning(capture, "it is not a regular file"), 1u) << target;
        store.SetInt("coins", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 3);
        // The next round creates the pipe and the link again, so their names must be free, and a
        // leftover copy would make the count two.
        fs::remove(kept[0]);
        fs::remove(pipe);
        fs::remove(file);
    }
}

TEST_F(PreferenceStoreTest, AcceptsHandWrittenFiles) {
    // Absent sections such as ints are no fault, a whole number is fine as a float, and NaN is
    // written as a string. The spelling matters: "nan" in lower case is refused in
    // UnusableValuesReadAsDefaultsWhileTheGoodOnesStay.
    Spill(file, R"({"floats":{"speed":2,"tenth":0.1,"nan":"NaN"},"strings":{}})");
    LogCapture capture;
    PreferenceStore store(file);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(store.GetFloat("speed"), 2.0f);
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
}

// Whatever a crash, a disk fault or a player's editor leaves behind, loading must neither crash nor
// use a wrong value: each mangled document is either used as it is or kept aside, and what is taken from a
// kept one is what was stored.
TEST_F(PreferenceStoreTest, SurvivesMangledDocuments) {
    {
        PreferenceStore store(file);
        store.SetInt("coins", 250);
        store.SetFloat("speed", std::numeric_limits<float>::infinity());
        store.SetString("name", "Brücke");
    }
    const std::string good = Slurp(file);
    std::mt19937 random(7);
    LogCapture capture;
    for (int round = 0; round < 300; ++round) {
        std::string mangled = good;
        // Three kinds of damage: cut to a shorter length, possibly zero; overwrite one byte;
        // insert one of ten characters that matter to JSON. Taking % 10 leaves out the literal's
        // terminating null.
        switch (random() % 3) {
            case 0:
                mangled.resize(random() % mangled.size());
                break;
            case 1:
                mangled[random() % mangled.size()] = static_cast<char>(random());
                break;
            default:
                mangled.insert(random() % mangled.size(), 1, "{}[]\",:0e-"[random() % 10]);
                break;
        }
        Spill(file, mangled);
        {
            PreferenceStore store(file);
            // No copy was kept, so the text was accepted. Its values are not compared, since a
            // changed digit can give valid JSON with another number.
            if (KeptAside(dir).empty()) {
                EXPECT_EQ(Slurp(file), mangled) << "a usable file must not be rewritten on load";
            } else {
                // The defaults equal the stored values, so a dropped key passes and only a wrong
                // value fails.
                EXPECT_EQ(store.GetInt("coins", 250), 250) << mangled;
                EXPECT_EQ(store.GetFloat("speed", std::numeric_limits<float>::infinity()),
                          std::numeric_limits<float>::infinity())
                    << mangled;
                EXPECT_EQ(store.GetString("name", "Brücke"), "Brücke") << mangled;
            }
        }
        // The store is gone by now, so a write from its destructor is already in the file and the
        // next Spill replaces it. Removing the copies keeps the emptiness check above valid for
        // the next round.
        for (const auto& kept : KeptAside(dir)) fs::remove_all(kept);
    }
}

}  // namespace

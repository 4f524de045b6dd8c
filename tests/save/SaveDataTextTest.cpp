/*
 * Checks how a save document turns into text and back, and how its containers behave under copies,
 * snapshots and lookups. The cases build a SaveData in memory, run it through ToJsonText or
 * FromJsonText, and compare whole strings or single values, so key order, spacing and number form
 * are all pinned. Later cases change a document after taking a snapshot or copy of it, or search a
 * dictionary in awkward orders, since both rely on shared or remembered state. No world is needed;
 * the one call to SaveManager is a static one.
 */
#include <gmock/gmock.h>

#include <bit>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "save/JsonText.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"

namespace {

using EntitySaveSystem::FromJsonText;
using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntityData;
using EntitySaveSystem::SavedValue;
using EntitySaveSystem::ToJsonText;

// The record lives on the heap behind a shared pointer, so the returned reference stays good while
// more records are added to the document.
SavedEntityData& Record(SaveData& document, const std::string& id) {
    return *document.entities.Set(id, std::make_shared<SavedEntityData>());
}

std::string ValueText(const SavedValue& value) {
    std::string out;
    EntitySaveSystem::Util::AppendJsonValue(out, value);
    return out;
}

// Both levels are filled out of alphabetical order ("e1" before "e0", "value" before "unlocked"),
// so sorted output would fail here.
TEST(SaveDataTextTest, TheDocumentIsCompactJsonInDictionaryOrder) {
    SaveData document;
    SavedEntityData& e1 = Record(document, "e1");
    e1.SetValue("value", 3);
    e1.SetValue("unlocked", true);
    Record(document, "e0");
    EXPECT_EQ(ToJsonText(document), R"({"entities":{"e1":{"data":{"value":3,"unlocked":true}},"e0":{"data":{}}}})");
    EXPECT_EQ(ToJsonText(SaveData()), R"({"entities":{}})");
    // A null document gives an object without "entities", unlike an empty document, which still
    // writes that key.
    EXPECT_EQ(EntitySaveSystem::SaveManager::Serialize(nullptr), "{}");
}

TEST(SaveDataTextTest, ValuesAreWrittenByTheirKind) {
    // The literal's type picks the stored kind, so 0.1f and 0.1 take separate paths to the same
    // text. A whole float keeps ".0" so that it reads back as a fraction, and NaN and the
    // infinities are quoted because JSON has no number for them. The integer -9007199254740993 is
    // one past what a double holds exactly. In the last case 0xFF and the lone lead byte 0xC3 each
    // become one U+FFFD.
    const std::pair<SavedValue, std::string> cases[] = {
        {1.0f, "1.0"},
        {2.5f, "2.5"},
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {16777216.0f, "16777216.0"},
        {1e10f, "1e+10"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {0.1, "0.1"},
        {1e20, "1e+20"},
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""},
        {-std::numeric_limits<double>::infinity(), "\"-Infinity\""},
        {-7, "-7"},
        {int64_t{-9007199254740993}, "-9007199254740993"},
        {std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
        {false, "false"},
        {std::string("say \"hi\"\\\n\t\x01\x7f é"), R"("say \"hi\"\\\n\t\u0001)" "\x7f" R"( é")"},
        {std::string("bad \xFF\xC3 end"), "\"bad \xEF\xBF\xBD\xEF\xBF\xBD end\""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ValueText(value), text);
}

TEST(SaveDataTextTest, ReadingGivesIntegersAs64BitAndFractionsAsDoubles) {
    SaveData document;
    std::string problem;
    // "version" and "note" are unknown members and are skipped whatever they hold, nested arrays
    // and null included. The same null or array as a value inside "data" is refused, as a later
    // case shows.
    ASSERT_TRUE(FromJsonText(
        R"({"version":[1,{"x":2}],"entities":{"b":{"note":null,"data":{"i":3,"f":1.0,"e":1e2,"t":true,"s":"x",)"
        R"("u":18446744073709551615,"n":-4}},"a":{}}})",
        document, problem))
        << problem;
    ASSERT_EQ(document.entities.Size(), 2u);
    EXPECT_EQ(document.entities.begin()->first, "b") << "stored order";
    // Find returns a pointer to the stored shared pointer, hence the two dereferences.
    const SavedEntityData& b = **document.entities.Find("b");
    // Comparing variant indexes checks the kind and not just the number: 3 must be an int64_t,
    // while 1.0 and 1e2 must be doubles although both are whole.
    EXPECT_EQ(b.data.Find("i")->index(), SavedValue(int64_t{}).index());
    EXPECT_EQ(b.data.Find("n")->index(), SavedValue(int64_t{}).index());
    EXPECT_EQ(b.data.Find("f")->index(), SavedValue(double{}).index());
    EXPECT_EQ(b.data.Find("e")->index(), SavedValue(double{}).index());
    EXPECT_EQ(*b.data.Find("t"), SavedValue(true));
    EXPECT_EQ(*b.data.Find("s"), SavedValue(std::string("x")));
    // This number is above the int64_t maximum, so it has to be kept as a uint64_t and not rounded
    // into a double.
    EXPECT_EQ(*b.data.Find("u"), SavedValue(std::numeric_limits<uint64_t>::max()));
    EXPECT_TRUE((*document.entities.Find("a"))->data.Empty());
}

TEST(SaveDataTextTest, ALoadedDocumentIsWrittenAgainInItsLoadedForm) {
    const std::string text =
        R"({"entities":{"p":{"data":{"amount":12.75,"level":3,"tenth":0.1,"big":1e+20,"on":false,"name":"\u00e9\n"}}}})";
    SaveData document;
    std::string problem;
    ASSERT_TRUE(FromJsonText(text, document, problem)) << problem;
    EXPECT_EQ(ToJsonText(document), R"({"entities":{"p":{"data":{"amount":12.75,"level":3,"tenth":0.1,"big":1e+20,)"
                                    R"("on":false,"name":"é\n"}}}})");
}

TEST(SaveDataTextTest, EveryFloatReadsBackToItself) {
    // The fixed seed makes every run test the same values. The raw 32 bits are used as a float, so
    // denormals, infinities and NaNs can come up besides ordinary numbers.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // The first is the float whose shortest text rounds to a neighbour on its way through a double.
        const auto bits = i == 0 ? std::bit_cast<uint32_t>(7.038531e-26f) : static_cast<uint32_t>(random());
        const float value = std::bit_cast<float>(bits);
        SaveData document;
        Record(document, "e").SetValue("v", value);
        SaveData read;
        std::string problem;
        ASSERT_TRUE(FromJsonText(ToJsonText(document), read, problem)) << problem;
        // The text holds a double, or a quoted word for NaN and the infinities, so GetValue has to
        // convert it back to the float asked for.
        const float back = (*read.entities.Find("e"))->GetValue("v", 0.0f);
        // A NaN's text does not carry its payload bits, so only its being a NaN can be compared.
        if (std::isnan(value)) {
            EXPECT_TRUE(std::isnan(back));
        } else {
            // Comparing bits tells -0.0 from 0.0, which == on floats would treat as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(back), bits) << value;
        }
    }
}

TEST(SaveDataTextTest, TextThatIsNotADocumentIsRefusedWithAReason) {
    // The cases cover text cut short, a top level that is not an object, containers of the wrong
    // type, values that are null or nested, a number beyond the range of a double (1e400), invalid
    // UTF-8, and text after the closing brace.
    const char* cases[] = {
        "",
        "{",
        R"({"entities":{"e":{"data":{"v":1}})",
        "[]",
        "null",
        "7",
        R"({"entities":[]})",
        R"({"entities":null})",
        R"({"entities":{"e":5}})",
        R"({"entities":{"e":{"data":[]}}})",
        R"({"entities":{"e":{"data":{"v":null}}}})",
        R"({"entities":{"e":{"data":{"v":[1]}}}})",
        R"({"entities":{"e":{"data":{"v":{"w":1}}}}})",
        R"({"entities":{"e":{"data":{"v":1e400}}}})",
        "{\"entities\":{\"e\":{\"data\":{\"v\":\"\xFF\"}}}}",
        R"({"entities":{}} trailing)",
    };
    for (const char* text : cases) {
        SaveData document;
        // This record would vanish if reading cleared or replaced the document before the whole
        // text was accepted. The trailing case fails only after a complete document has been read.
        Record(document, "kept");
        std::string problem;
        EXPECT_FALSE(FromJsonText(text, document, problem)) << text;
        EXPECT_FALSE(problem.empty()) << text;
        EXPECT_TRUE(document.entities.Contains("kept")) << "a refused text leaves the document alone: " << text;
    }
}

TEST(SaveDataTextTest, ASnapshotIsWrittenAsItsDocumentWasWhenTaken) {
    SaveData document;
    // The quotes in this id must be escaped in a key just as in a value.
    SavedEntityData& full = Record(document, "full \"one\"");
    full.SetValue("level", 3);
    full.SetValue("a key longer than any short string", std::string(40, 'x'));
    full.SetValue("nan", std::numeric_limits<float>::quiet_NaN());
    Record(document, "empty");
    // A null record is a legal entry, and the snapshot must write it just as the document does.
    document.entities.Set("null", nullptr);
    Record(document, "last").SetValue("on", false);
    const std::string text = ToJsonText(document);
    const EntitySaveSystem::SaveDataSnapshot snapshot(document);
    EXPECT_EQ(ToJsonText(snapshot), text);

    full.SetValue("level", 4);
    Record(document, "added");
    EXPECT_EQ(ToJsonText(snapshot), text) << "later changes stay out of the snapshot";
    EXPECT_EQ(ToJsonText(EntitySaveSystem::SaveDataSnapshot(document)), ToJsonText(document))
        << "a later snapshot has the added record";
    EXPECT_EQ(ToJsonText(EntitySaveSystem::SaveDataSnapshot(SaveData())), ToJsonText(SaveData()));
}

// A snapshot shares each record's values until the record changes; every way of changing one must leave the
// snapshot as it was and reach the document.
TEST(SaveDataTextTest, EveryKindOfChangeAfterASnapshotReachesTheDocumentAndNotTheSnapshot) {
    // Each change starts from n = 1, s = "short" and l = forty x. Where l is untouched, the
    // expected part stops at its opening quote, which still proves that the keys kept their order.
    const struct {
        const char* name;
        void (*change)(SavedEntityData&);
        const char* expected;  // part of the record's text after the change
    } changes[] = {
        {"a number overwritten", [](SavedEntityData& r) { r.SetValue("n", 2); }, R"({"n":2,"s":"short","l":")"},
        {"a short text overwritten by a long one", [](SavedEntityData& r) { r.SetValue("s", std::string(20, 'y')); },
         R"({"n":1,"s":"yyyyyyyyyyyyyyyyyyyy","l":")"},
        {"a long text overwritten by a short one", [](SavedEntityData& r) { r.SetValue("l", "z"); },
         R"({"n":1,"s":"short","l":"z"}})"},
        {"a value of another kind", [](SavedEntityData& r) { r.SetValue("n", "one"); },
         R"({"n":"one","s":"short","l":")"},
        {"a new key", [](SavedEntityData& r) { r.SetValue("new", true); }, R"(,"new":true}})"},
        {"a value set in the dictionary", [](SavedEntityData& r) { r.data.Set("n", SavedValue(3.5)); },
         R"({"n":3.5,"s":"short","l":")"},
        {"values changed while walking them",
         [](SavedEntityData& r) {
             // These writes go through references from the walk, so parting from the snapshot's
             // values cannot depend on a call to Set.
             for (auto& [key, value] : r.data) value = SavedValue(false);
         },
         R"({"n":false,"s":false,"l":false}})"},
    };
    for (const auto& test : changes) {
        SaveData document;
        // This reference is taken before the snapshot and used after it, so the document must keep
        // this very record object and part only from the shared values.
        SavedEntityData& record = Record(document, "e");
        record.SetValue("n", 1);
        record.SetValue("s", "short");
        record.SetValue("l", std::string(40, 'x'));
        Record(document, "other").SetValue("n", 9);
        const std::string before = ToJsonText(document);
        const EntitySaveSystem::SaveDataSnapshot snapshot(document);
        const SaveData copy = document;

        test.change(record);
        EXPECT_EQ(ToJsonText(snapshot), before) << test.name;
        EXPECT_EQ(ToJsonText(copy), before) << test.name << ": a copy keeps the values it was made with";
        EXPECT_THAT(ToJsonText(document), testing::HasSubstr(test.expected)) << test.name;
        EXPECT_THAT(ToJsonText(document), testing::EndsWith(R"("other":{"data":{"n":9}}}})")) << test.name;
    }
}

// Searches look first just past the last key found; every order of searching must still find each key.
TEST(SaveDataTextTest, EveryKeyIsFoundInAnyOrderOfSearching) {
    for (const int size : {5, 40}) {  // searched in place, and through the index
        SaveData document;
        for (int i = 0; i < size; ++i) Record(document, "e" + std::to_string(i)).SetValue("v", i);
        std::vector<int> order;
        for (int i = 0; i < size; ++i) order.push_back(i);  // the stored order
        // Walking backwards makes the key just past the last one found the wrong guess each time,
        // and the steps of two below do so as well.
        for (int i = size - 1; i >= 0; --i) order.push_back(i);
        for (int i = 0; i < size; i += 2) order.push_back(i);
        for (const int i : order) {
            const auto* record = document.entities.Find("e" + std::to_string(i));
            ASSERT_NE(record, nullptr) << i << " of " << size;
            EXPECT_EQ((*record)->GetValue("v", -1), i);
            // A miss between two hits must not upset the next search.
            EXPECT_EQ(document.entities.Find("missing"), nullptr);
        }
        Record(document, "last");
        EXPECT_NE(document.entities.Find("last"), nullptr) << "found after the dictionary grew";
    }
}

// A kept position skips the search only while the dictionary's keys are those it was taken among.
TEST(SaveDataTextTest, AKeptPositionFindsItsKeyInAnyDictionary) {
    using Dictionary = EntitySaveSystem::Util::OrderedDictionary<int>;
    Dictionary first;
    for (int i = 0; i < 3; ++i) first.Set("k" + std::to_string(i), i);
    EntitySaveSystem::Util::DictionaryPosition position;
    EXPECT_EQ(Dictionary().Find("k1", position), nullptr) << "an empty dictionary";
    ASSERT_NE(first.Find("k1", position), nullptr);

    Dictionary copy = first;
    EXPECT_EQ(*copy.Find("k1", position), 1) << "a copy lists the same keys";
    Dictionary reordered;
    // Here k1 comes first, not second. Trusting the kept position would give k2's value, 12, where
    // 11 is expected.
    for (const int i : {1, 2, 0}) reordered.Set("k" + std::to_string(i), 10 + i);
    EXPECT_EQ(*reordered.Find("k1", position), 11) << "another dictionary with keys in another place";
    EXPECT_EQ(*first.Find("k1", position), 1);
    first.Set("k3", 3);
    copy.Set("k9", 9);
    EXPECT_EQ(*copy.Find("k1", position), 1) << "after a key is added";
    EXPECT_EQ(*first.Find("k1", position), 1);
    EntitySaveSystem::Util::DictionaryPosition added;
    EXPECT_EQ(*first.Find("k3", added), 3);
    // Both dictionaries now hold four keys, but the fourth is k3 in one and k9 in the other. Equal
    // size is therefore not enough to trust a position.
    EXPECT_EQ(copy.Find("k3", added), nullptr) << "the added key is the original's only";
}

TEST(SaveDataTextTest, ACopySharesNoRecordAndStaysSearchableAsItGrows) {
    SaveData original;
    for (int i = 0; i < 100; ++i) Record(original, "e" + std::to_string(i)).SetValue("v", i);
    SaveData copy = original;
    // If the copy shared its records, these writes would show up in it as -1.
    for (const auto& [id, record] : original.entities) record->SetValue("v", -1);
    Record(copy, "added");
    for (int i = 0; i < 100; ++i) {
        const auto* record = copy.entities.Find("e" + std::to_string(i));
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ((*record)->GetValue("v", 0), i);
    }
    EXPECT_TRUE(copy.entities.Contains("added"));
    EXPECT_FALSE(original.entities.Contains("added"));
}

}  // namespace

/*
 * Checks how a record of keyed values stores, converts and returns them. Tests write through
 * SetValue or SetSerializedValue, or put a value straight into data to fix its exact kind, then
 * read it back through a getter whose default argument also selects the result type. An absent key
 * or a failed conversion gives back that default, so each test picks a default it can tell from a
 * real result.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "save/SavedEntityData.h"
#include "platform/log/LogCapture.h"

namespace {

using EntitySaveSystem::SavedEntityData;
using EntitySaveSystem::SavedValue;

// Collects the keys in the order data iterates them, which is what the ordering tests compare.
std::vector<std::string> Keys(const SavedEntityData& record) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.data) keys.push_back(key);
    return keys;
}

TEST(SavedEntityDataTest, KeysKeepTheOrderOfTheirFirstWrite) {
    SavedEntityData record;
    record.SetValue("b", 1);
    record.SetValue("a", std::string("text"));
    record.SetValue("b", 2.5f);  // in place, with its new kind
    EXPECT_THAT(Keys(record), testing::ElementsAre("b", "a"));
    EXPECT_TRUE(record.HasKey("a"));
    EXPECT_FALSE(record.HasKey("c"));
    EXPECT_EQ(record.GetValue("b", 0.0f), 2.5f);
    EXPECT_EQ(record.GetValue("a", "none"), "text");
    EXPECT_EQ(record.GetValue("c", 7), 7) << "an absent key gives the default";
}

TEST(SavedEntityDataTest, ManyKeysStayOrderedAndFindable) {
    SavedEntityData record;
    // Names count down while values count up: key99 holds 0 and key0 holds 99. Sorting by name
    // would put key0 first, so only insertion order passes the checks below.
    for (int i = 0; i < 100; ++i) record.SetValue("key" + std::to_string(99 - i), i);
    record.SetValue("key50", -1);
    const std::vector<std::string> keys = Keys(record);
    ASSERT_EQ(keys.size(), 100u);
    EXPECT_EQ(keys.front(), "key99");
    EXPECT_EQ(keys.back(), "key0");
    EXPECT_EQ(record.GetValue("key50", 0), -1);
    EXPECT_EQ(record.GetValue("key0", 0), 99);
}

// Short keys are compared a word at a time: keys of every length, differing in a single byte anywhere, must each
// keep their own value, whether searched in place or through the index.
TEST(SavedEntityDataTest, KeysThatDifferInOneByteAreDifferentKeysAtEveryLength) {
    // Length 0 covers the empty key, which has no neighbours. At length 3 the record holds kkk,
    // jkk, kjk and kkj, hence length + 1 entries.
    for (size_t length = 0; length <= 20; ++length) {
        SavedEntityData record;
        const std::string base(length, 'k');
        record.SetValue(base, -1);
        std::vector<std::string> neighbours;
        for (size_t at = 0; at < length; ++at) {
            std::string neighbour = base;
            neighbour[at] = 'j';
            neighbours.push_back(neighbour);
            record.SetValue(neighbour, static_cast<int>(at));
        }
        EXPECT_EQ(record.data.Size(), length + 1) << length;
        EXPECT_EQ(record.GetValue(base, 0), -1) << length;
        for (size_t at = 0; at < neighbours.size(); ++at) {
            EXPECT_EQ(record.GetValue(neighbours[at], -2), static_cast<int>(at)) << length << " " << at;
        }
        // A key one byte longer must not match on its shared prefix.
        EXPECT_FALSE(record.HasKey(base + "k")) << length;
    }
}

struct IntegerCase {
    SavedValue stored;
    std::optional<int> expected;  // none: the conversion fails and the default comes back
};

TEST(SavedEntityDataTest, LoadedNumbersConvertToIntegersByRoundingHalvesToEven) {
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Numbers outside the 32-bit
    // range fail rather than wrap or clamp: 3e9 is above 2147483647, while -2147483648.0 just
    // fits. Strings and booleans are not read as numbers, even "12".
    const IntegerCase cases[] = {
        {int64_t{3}, 3},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {int64_t{1} << 40, std::nullopt},
        {3e9, std::nullopt},
        {-2147483648.0, std::numeric_limits<int>::min()},
        {std::numeric_limits<uint64_t>::max(), std::nullopt},
        {std::string("12"), std::nullopt},
        {true, std::nullopt},
    };
    engine::LogCapture log;
    for (const IntegerCase& test : cases) {
        SavedEntityData record;
        record.data.Set("v", test.stored);
        // No case expects -99, so getting it back means the conversion failed.
        EXPECT_EQ(record.GetValue("v", -99), test.expected.value_or(-99)) << "case " << (&test - cases);
    }
    EXPECT_TRUE(log.Contains("[SavedEntityData] 'v' holds a string, which cannot be read as a 32-bit integer; using "
                             "the default"));
}

TEST(SavedEntityDataTest, LoadedNumbersConvertToTheNearestFloat) {
    SavedEntityData record;
    record.data.Set("one", 1.0);
    record.data.Set("tenth", 0.1);
    record.data.Set("huge", 1e300);
    // 16777217 is 2^24 + 1, which a float cannot hold; the tie rounds to the even 16777216. Read
    // as int64_t, the same entry stays exact.
    record.data.Set("count", int64_t{16777217});
    // JSON has no literal for NaN or the infinities, so these arrive as strings that the
    // floating-point getters must recognise.
    record.data.Set("nan", std::string("NaN"));
    record.data.Set("minus", std::string("-Infinity"));
    EXPECT_EQ(record.GetValue("one", 0.0f), 1.0f);
    EXPECT_EQ(record.GetValue("tenth", 0.0f), 0.1f);
    EXPECT_EQ(record.GetValue("huge", 0.0f), std::numeric_limits<float>::infinity());
    // The largest float's shortest text reads back as a double a little above it, which still rounds to it;
    // only from half a step above on does a number round to infinity.
    constexpr float largest = std::numeric_limits<float>::max();
    // The last two magnitudes are adjacent doubles on either side of the rounding boundary: the
    // first still gives the largest float, the second is the halfway point and gives infinity.
    const std::pair<double, float> nearLargest[] = {
        {3.4028235e+38, largest},
        {-3.4028235e+38, -largest},
        {3.4028235677973362e+38, largest},
        {3.4028235677973366e+38, std::numeric_limits<float>::infinity()}};
    for (const auto& [stored, expected] : nearLargest) {
        record.data.Set("near", stored);
        EXPECT_EQ(record.GetValue("near", 0.0f), expected) << stored;
    }
    EXPECT_EQ(record.GetValue("count", 0.0f), 16777216.0f);
    EXPECT_EQ(record.GetValue("count", int64_t{0}), 16777217);
    EXPECT_TRUE(std::isnan(record.GetValue("nan", 0.0f)));
    EXPECT_EQ(record.GetValue("minus", 0.0), -std::numeric_limits<double>::infinity());
}

struct Point {
    int x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};
void to_json(engine::Json& json, const Point& point) { json = {{"x", point.x}, {"y", point.y}}; }
// Reading x fails when it holds text such as "four", which is how the "wrong" entry below reaches
// the fallback.
void from_json(const engine::Json& json, Point& point) {
    json.at("x").get_to(point.x);
    json.at("y").get_to(point.y);
}

TEST(SavedEntityDataTest, SerializedValuesAreCompactJsonTextUnderTheirKey) {
    SavedEntityData record;
    record.SetSerializedValue("list", std::vector<int>{1, 2, 3});
    // 0.5 is exact in binary, so its JSON text has no rounding digits.
    record.SetSerializedValue("point", Point{4, 0.5f});
    const Point* none = nullptr;
    record.SetSerializedValue("none", none);
    EXPECT_EQ(record.GetValue("list", ""), "[1,2,3]");
    EXPECT_EQ(record.GetValue("point", ""), R"({"x":4,"y":0.5})");
    EXPECT_EQ(record.GetValue("none", ""), "{}");
    EXPECT_THAT(record.GetSerializedValue("list", std::vector<int>{}), testing::ElementsAre(1, 2, 3));
    EXPECT_EQ(record.GetSerializedValue("point", Point{}), (Point{4, 0.5f}));
}

TEST(SavedEntityDataTest, SerializedValuesFallBackToTheDefault) {
    SavedEntityData record;
    record.SetValue("number", 5);
    record.SetValue("empty", std::string());
    record.SetValue("broken", std::string("[1,"));
    record.SetValue("wrong", std::string(R"({"x":"four"})"));
    engine::LogCapture log;
    const Point fallback{9, 9};
    // The first three keys fall back silently: no entry, an entry that is not text, and empty
    // text. "broken" is cut-off JSON and "wrong" parses but does not fit Point; these two account
    // for the two log lines.
    for (const char* key : {"absent", "number", "empty", "broken", "wrong"}) {
        EXPECT_EQ(record.GetSerializedValue(key, fallback), fallback) << key;
    }
    EXPECT_EQ(log.Lines().size(), 2u) << "only text that does not read is worth a warning";
}

}  // namespace

/*
 * Checks the nesting scan that finds the first bracket beyond a depth limit, and the parser that
 * refuses such text along with malformed or out-of-range JSON.
 */
#include <string>

#include <gmock/gmock.h>

#include "platform/storage/JsonText.h"

namespace {

using engine::FindExcessNesting;
using engine::kMaxJsonNesting;
using engine::ParseJson;

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonTextTest, NestingIsCountedOutsideStringsOnly) {
    EXPECT_EQ(FindExcessNesting(Nested(kMaxJsonNesting)), std::nullopt);
    // The offset counts from zero, so 128 opening brackets fill offsets 0 to 127 and the offending
    // one is at 128.
    EXPECT_EQ(FindExcessNesting(Nested(kMaxJsonNesting + 1)), static_cast<size_t>(kMaxJsonNesting));
    EXPECT_EQ(FindExcessNesting(R"({"a": "[[[[", "b": "\"[[[["})", 2), std::nullopt) << "brackets in strings";
    // The string ends at offset 5; the brackets at 8 and 9 then reach depths 2 and 3, so 9 is
    // reported.
    EXPECT_EQ(FindExcessNesting(R"({"a\\": [[1]]})", 2), 9u) << "an escaped backslash ends nothing";
    EXPECT_EQ(FindExcessNesting("[{}, {}, [[]]]", 2), 10u) << "depth, not the number of brackets";
}

TEST(JsonTextTest, EveryFailureIsAnErrorWithItsPlace) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\"a\": ", "not valid JSON (byte 7): "},
        {"[1e999]", "not readable JSON: "},
        {"{\"objects\": [1e400]}", "not readable JSON: "},
        {std::string(50000, '['), "nested deeper than 128 levels (byte 128)"},
    };
    for (const auto& c : cases) {
        // A value none of the texts could yield, so a write on failure shows.
        nlohmann::ordered_json out = 7;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, out, error)) << c.text.substr(0, 20);
        EXPECT_THAT(error, ::testing::StartsWith(c.error));
        EXPECT_EQ(out, 7) << "untouched on failure";
    }
    nlohmann::json parsed;
    std::string error;
    ASSERT_TRUE(ParseJson(Nested(kMaxJsonNesting), parsed, error)) << error;
}

}  // namespace

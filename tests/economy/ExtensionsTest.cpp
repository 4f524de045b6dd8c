/*
 * Covers three helpers: formatting a number as a short coin text, shuffling a vector in place, and
 * splitting an enum value into its flag members. The formatting tests are tables of input and
 * exact text, including results that are not plain rounding. The flag test needs a reflected enum,
 * which is declared here with its member table.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/currency/EconomyEnums.h"
#include "economy/idle/Extensions.h"
#include "platform/object/Random.h"

namespace economytest {
namespace {

using IdleFramework::Extensions;

struct CoinCase {
    float number;
    const char* text;
};

// The suffix follows the value before rounding, so 999999 becomes "1000K", not "1M". Zero prints
// "0", but 0.001 rounds away to an empty text. From ten millions up the text falls short of the
// plain quotient: 10 gives 9.95 and 100 gives 99.5.
TEST(FormatCoinsTest, TheGivenExamples) {
    const CoinCase cases[] = {
        {0, "0"},
        {0.001f, ""},
        {0.5f, ".5"},
        {9999.999f, "10000"},
        {12345, "12.35K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {-5.5f, "-5.5"},
        {2500000000, "2.5B"},
        {1999999, "1.99M"},
        {10000000, "9.95M"},
        {100000000, "99.5M"},
    };
    for (const CoinCase& c : cases) EXPECT_EQ(Extensions::FormatCoins(c.number), c.text) << c.number;
}

// Each suffix at and just below its boundary, the rounding of the last shown digit, and the sign.
TEST(FormatCoinsTest, TheBoundariesOfEverySuffix) {
    // 0.125 is exact in binary, so ".13" shows a true half rounding away from zero. 250Qi stays
    // whole, unlike 99.5B for a hundred billion.
    const CoinCase cases[] = {
        {9999, "9999"},      {9999.994f, "9999.99"}, {9999.995f, "10000"},  // rounds up within the plain
                                                                            // range
        {10000, "10K"},      {10005, "10.01K"},  // K has no offset: halves round away from zero
        {999994, "999.99K"}, {1009999, "1M"},    // M shows truncated
        {1010000, "1.01M"},  {9999999, "9.99M"},     {12345678, "12.3M"},  {999000000, "998.5M"},
        {1e9f, "1B"},        {1e10f, "9.95B"},       {1e11f, "99.5B"},     {1e12f, "1T"},
        {1.5e12f, "1.5T"},   {1e15f, "1Qa"},         {1e18f, "1Qi"},       {2.5e20f, "250Qi"},
        {-12345, "-12345"},  // every negative number is in the plain range
        {-0.004f, ""},       {-0.005f, "-.01"},      {0.125f, ".13"},      {1234.5f, "1234.5"},
    };
    for (const CoinCase& c : cases) EXPECT_EQ(Extensions::FormatCoins(c.number), c.text) << c.number;
    EXPECT_EQ(Extensions::FormatCoins(1500000), "1.5M") << "the integer form";
    EXPECT_EQ(Extensions::FormatCoins(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Extensions::FormatCoins(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(ShuffleTest, ShufflesInPlaceAndDrawsNothingForFewerThanTwoItems) {
    engine::Random random(7);
    engine::Random untouched(7);
    std::vector<int> empty;
    std::vector<int> one{5};
    Extensions::Shuffle(empty, random);
    Extensions::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{5});
    // Both generators started from the same seed, so equal next draws show that the two short
    // shuffles consumed nothing.
    EXPECT_EQ(random.Range(0, 1000000), untouched.Range(0, 1000000));

    std::vector<int> items(20);
    for (int i = 0; i < 20; ++i) items[i] = i;
    std::vector<int> shuffled = items;
    Extensions::Shuffle(shuffled, random);
    // The seed is fixed, so this outcome is repeatable. Sorting afterwards shows that no item was
    // lost or duplicated.
    EXPECT_NE(shuffled, items);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, items);
}

enum class Sides : uint8_t { None = 0, Left = 1, Right = 2, Both = 3, Top = 4 };

}  // namespace
}  // namespace economytest

// A specialization must stand in a namespace enclosing the template's own, so the test namespaces
// close before it and reopen after. It also has to precede the first use with this enum.
template <>
struct engine::EnumReflection<economytest::Sides> {
    using E = economytest::Sides;
    // Listed out of numeric order on purpose of the test below, whose ascending results therefore
    // cannot come from declaration order.
    static constexpr std::array members{EnumMember<E>{E::Top, "Top"}, EnumMember<E>{E::Both, "Both"},
                                        EnumMember<E>{E::None, "None"}, EnumMember<E>{E::Left, "Left"},
                                        EnumMember<E>{E::Right, "Right"}};
};

namespace economytest {
namespace {

TEST(GetFlagsTest, ListsTheMembersWhoseBitsAreAllSetInAscendingOrder) {
    using V = std::vector<Sides>;
    EXPECT_EQ(Extensions::GetFlags(Sides::Both), (V{Sides::None, Sides::Left, Sides::Right, Sides::Both}));
    // 5 is Left (1) plus Top (4). Both (3) shares only bit 1 with it and is left out, while None
    // has no bits to miss and is listed for every value here.
    EXPECT_EQ(Extensions::GetFlags(static_cast<Sides>(5)), (V{Sides::None, Sides::Left, Sides::Top}));
    EXPECT_EQ(Extensions::GetFlags(Sides::None), (V{Sides::None}));
    EXPECT_EQ(Extensions::GetFlags(IdleFramework::ModifierType::Add),
              (std::vector{IdleFramework::ModifierType::Multiply, IdleFramework::ModifierType::Add}));
}

}  // namespace
}  // namespace economytest

/*
 * Checks how coin amounts are shortened to text and how the manager keeps its balance in line with
 * the preference stored as "coins". The text functions are static and are run from a table without
 * a world. The other tests write the preference first, then create a manager with one label and
 * step frames, because the stored balance is picked up as the manager starts and the label follows
 * on a physics step.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "combat/CoinManager.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

// One amount with both of its texts, kept side by side because coins and prices are formatted
// alike until the amounts grow large.
struct ShortText {
    float number;
    const char* coins;
    const char* price;
};

class ShortTextTest : public ::testing::TestWithParam<ShortText> {};

TEST_P(ShortTextTest, CutsDownToTheLastDigitShown) {
    const ShortText& row = GetParam();
    EXPECT_EQ(CoinManager::DisplayCoins(row.number), row.coins);
    EXPECT_EQ(CoinManager::DisplayPrice(row.number), row.price);
}

// Below a thousand the amount is rounded: 999.5 gives "1000", with no separator, while 1000 itself
// gives "1,000". From ten thousand a suffix is used and digits are cut: 12399 is 12.399 thousand
// and shows 12.3K, where rounding would give 12.4K. The two formats part in the larger rows:
// 123.456e12 reads 123.45T as coins and 123.5T as a price. A small negative such as -0.4 shows "0"
// without a sign.
INSTANTIATE_TEST_SUITE_P(
    WorkedResults, ShortTextTest,
    ::testing::Values(ShortText{999.4f, "999", "999"}, ShortText{999.5f, "1000", "1000"},
                      ShortText{-2500, "-2500", "-2500"}, ShortText{-0.4f, "0", "0"}, ShortText{0, "0", "0"},
                      ShortText{1000, "1,000", "1,000"}, ShortText{1234, "1,234", "1,234"},
                      ShortText{10000, "10K", "10K"}, ShortText{12000, "12K", "12K"},
                      ShortText{12345, "12.3K", "12.3K"}, ShortText{12399, "12.3K", "12.3K"},
                      ShortText{99999, "99.9K", "99.9K"}, ShortText{123456, "123K", "123K"},
                      ShortText{1234567, "1.23M", "1.23M"}, ShortText{12345678, "12.3M", "12.3M"},
                      ShortText{123456789.0f, "123M", "123M"}, ShortText{1234567890.0f, "1.23B", "1.23B"},
                      ShortText{12399000000.0f, "12.35B", "12.4B"},
                      ShortText{123456789012.0f, "122.96B", "123B"}, ShortText{1.5e12f, "1.5T", "1.5T"},
                      ShortText{123.456e12f, "123.45T", "123.5T"}, ShortText{2e15f, "2Qa", "2Qa"},
                      ShortText{3e18f, "3Qi", "3Qi"}));

// The table's cases run under the name WorkedResults/ShortTextTest, so this plain test forms a
// suite of its own and does not mix fixture classes with them.
TEST(ShortTextTest, NonFiniteNumbersReadAsSuch) {
    EXPECT_EQ(CoinManager::DisplayCoins(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(CoinManager::DisplayCoins(std::numeric_limits<float>::infinity()), "∞");
}

class CoinManagerTest : public engine::testing::WorldFixture {
  protected:
    // Makes a new object and label on every call and points label at the newest one. The label is
    // attached before any frame runs, so the first refresh already has somewhere to write.
    CoinManager& Manager() {
        engine::SceneObject& object = Create("Coins");
        label = &Create("Label").AddComponent<engine::Text>();
        auto& manager = object.AddComponent<CoinManager>();
        manager.coinsText.emplace_back(label);
        return manager;
    }

    engine::Text* label = nullptr;
};

TEST_F(CoinManagerTest, NoStoredBalanceShowsZero) {
    CoinManager& manager = Manager();
    StepFrames(3);
    EXPECT_EQ(manager.coins, 0);
    EXPECT_EQ(label->text, "0");
    // The manager logs the outcome of its check on the stored value; with nothing stored the value
    // still counts as a number.
    EXPECT_TRUE(log_.Contains("is nan False"));
}

TEST_F(CoinManagerTest, StoredBalanceShowsWithinAPhysicsStep) {
    // Has to be stored before the manager's first frame, which is when the balance is read.
    GetWorld().Preferences().SetFloat("coins", 12345);
    CoinManager& manager = Manager();
    StepFrames(3);
    EXPECT_EQ(label->text, "12.3K");
    manager.coins = 999.5f;
    // The label is refreshed on physics steps, and a single frame need not contain one.
    StepFrames(2);
    EXPECT_EQ(label->text, "1000");
}

TEST_F(CoinManagerTest, NonFiniteStoredBalanceIsReplacedByZero) {
    for (const float stored :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        GetWorld().Preferences().SetFloat("coins", stored);
        // Without this the message from the NaN pass would also satisfy the check for infinity.
        log_.Clear();
        CoinManager& manager = Manager();
        StepFrames(1);
        EXPECT_TRUE(log_.Contains("is nan True")) << stored;
        EXPECT_EQ(manager.coins, 0) << stored;
        // The fallback of -1 tells a stored zero from a key that was never written.
        EXPECT_EQ(GetWorld().Preferences().GetFloat("coins", -1), 0) << stored;
    }
}

TEST_F(CoinManagerTest, AddCoinsStartsFromTheStoredBalance) {
    GetWorld().Preferences().SetFloat("coins", 10);
    CoinManager& manager = Manager();
    StepFrames(1);
    // Sets the field apart from the stored 10 to show which one is used: 10 + 5 = 15, then 15 + 5
    // = 20. Adding to the field would give 505.
    manager.coins = 500;
    manager.AddCoins(5);
    manager.coins = 500;
    manager.AddCoins(5);
    EXPECT_EQ(GetWorld().Preferences().GetFloat("coins"), 20);
    EXPECT_EQ(manager.coins, 20);
}

TEST_F(CoinManagerTest, AddCoinsStoresNoNumberThatIsNotFinite) {
    GetWorld().Preferences().SetFloat("coins", 10);
    CoinManager& manager = Manager();
    StepFrames(1);
    manager.AddCoins(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(manager.coins, 10);
    EXPECT_EQ(GetWorld().Preferences().GetFloat("coins"), 10);
    // The first call brings the balance to the largest float, as the 10 already there is too small
    // to change it. The second would overflow to infinity, and the stored value has to stay at the
    // largest float.
    manager.AddCoins(std::numeric_limits<float>::max());
    manager.AddCoins(std::numeric_limits<float>::max());
    EXPECT_EQ(GetWorld().Preferences().GetFloat("coins"), std::numeric_limits<float>::max());
}

}  // namespace

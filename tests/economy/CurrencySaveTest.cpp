/*
 * Checks how a currency's balance passes through the save document, a JSON string under one
 * preference key. Each scene is built after the stored text is in place, then stepped one frame
 * before the balance is read. A restart needs a newly built scene, while the preferences carry
 * over.
 */
#include "EconomyFixture.h"

namespace economytest {
namespace {

/// A currency "stone" on the saved entity "wallet", with a save manager in the preference store.
class CurrencySaveTest : public EconomyFixture {
  protected:
    CurrencyController& MakeScene(float authored = -1) {
        AddManager();
        return AddCurrency(&Data("stone"), {{"amount", authored}, {"prefix", "stone"}}, "wallet");
    }
    void Store(const std::string& document) { GetWorld().Preferences().SetString("save_data", document); }
};

TEST_F(CurrencySaveTest, ABalanceSurvivesARestartThroughTheSaveDocument) {
    CurrencyController& currency = MakeScene();
    StepFrames(1);
    currency.AddAmount(42.5f);
    Settle(2.5);
    // The key joins the authored prefix "stone" to "_amount". 42.5 is exact in binary, so the text
    // has no rounding tail.
    EXPECT_EQ(StoredPreference(), R"({"entities":{"wallet":{"data":{"stone_amount":42.5}}}})");

    RestartWorld();
    CurrencyController& restarted = MakeScene();
    StepFrames(1);
    EXPECT_EQ(restarted.Amount(), 42.5f);
    EXPECT_EQ(restarted.CurrencyData()->Amount(), 42.5f);
}

// 1e39 is a valid JSON number but exceeds the largest float, about 3.4e38, so the authored 8 must
// stay.
TEST_F(CurrencySaveTest, AMissingMistypedOrNonFiniteStoredValueKeepsTheCurrentBalance) {
    const struct {
        const char* document;
        float authored;
        float expected;
    } cases[] = {
        {R"({"entities":{"wallet":{"data":{}}}})", -1, 0},
        {R"({"entities":{"wallet":{"data":{}}}})", 8, 8},
        {R"({"entities":{"wallet":{"data":{"stone_amount":"lots"}}}})", 8, 8},
        {R"({"entities":{"wallet":{"data":{"stone_amount":1e39}}}})", 8, 8},
        {R"({"entities":{"wallet":{"data":{"stone_amount":"NaN"}}}})", 8, 8},
        {R"({"entities":{"wallet":{"data":{"stone_amount":3}}}})", 8, 3},
    };
    for (const auto& c : cases) {
        Store(c.document);
        CurrencyController& currency = MakeScene(c.authored);
        StepFrames(1);
        EXPECT_EQ(currency.Amount(), c.expected) << c.document;
        RestartWorld();
    }
    // The count spans all six cases, because the log outlives each restart.
    EXPECT_EQ(Errors("is not a number"), 2u);
}

}  // namespace
}  // namespace economytest

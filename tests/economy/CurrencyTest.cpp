/*
 * Pins down the rules for changing a currency's balance: which amounts are accepted, which events
 * a change raises, and what reaches the shared data asset and the saved entity. Tests author a
 * controller on the asset "stone", call its setters and read both sides back. Refusals are counted
 * through the log text.
 */
#include <cmath>
#include <limits>

#include "EconomyFixture.h"
#include "economy/currency/CurrencyAmount.h"

namespace economytest {
namespace {

using EntitySaveSystem::SavedEntity;
using EntitySaveSystem::SaveManager;

/// Counts the OnInvalidate events of a currency and of its data asset.
struct InvalidateCounter {
    int currency = 0;
    int data = 0;
    // Both handlers hold this counter's address, so it must not be copied or moved while events
    // can still arrive. Events raised before it is constructed, such as those of creation, are not
    // counted.
    InvalidateCounter(CurrencyController& controller, CurrencyData& asset) {
        controller.OnInvalidate.Subscribe([this](engine::Object*, const engine::EventArgs&) { ++currency; });
        asset.OnInvalidate.Subscribe([this](engine::Object*, const engine::EventArgs&) { ++data; });
    }
};

class CurrencyTest : public EconomyFixture {
  protected:
    CurrencyData& stone = Data("stone");
};

TEST_F(CurrencyTest, ARealChangeRaisesEachEventOnceAndMirrorsIntoTheData) {
    CurrencyController& currency = AddCurrency(&stone, {{"amount", 10}});
    InvalidateCounter counter(currency, stone);
    currency.SetAmount(25);
    EXPECT_EQ(currency.Amount(), 25);
    EXPECT_EQ(stone.Amount(), 25);
    EXPECT_EQ(counter.currency, 1);
    EXPECT_EQ(counter.data, 1);
}

TEST_F(CurrencyTest, AnEqualSetRaisesNothingYetMarksTheSavedEntityDirty) {
    CurrencyController& currency = AddCurrency(&stone, {{"amount", 10}}, "wallet");
    StepFrames(1);
    auto* entity = currency.GetComponent<SavedEntity>();
    // Clears whatever creation and the first frame left behind, so a dirty flag at the end can
    // only come from the equal set.
    entity->SetDirty(false);
    InvalidateCounter counter(currency, stone);
    currency.SetAmount(10);
    EXPECT_EQ(counter.currency, 0);
    EXPECT_EQ(counter.data, 0);
    EXPECT_TRUE(entity->IsDirty());
}

// Only exactly -1 stands for "start at zero"; -3 is kept as a real negative balance.
TEST_F(CurrencyTest, AnAuthoredMinusOneStartsAsZeroAndOtherValuesStay) {
    const struct {
        float authored;
        float expected;
    } cases[] = {{-1, 0}, {-3, -3}, {0, 0}, {7.5f, 7.5f}};
    for (const auto& c : cases) {
        EXPECT_EQ(AddCurrency(&stone, {{"amount", c.authored}}).Amount(), c.expected) << c.authored;
    }
    EXPECT_EQ(AddCurrency(&stone).Amount(), 0) << "not authored";
}

// The bound is inclusive: 12.6 from 12.5 fails and leaves the balance untouched, while 12.5 from
// 12.5 succeeds.
TEST_F(CurrencyTest, RemovingExactlyTheBalanceLeavesZeroAndMoreIsRefused) {
    CurrencyController& currency = AddCurrency(&stone, {{"amount", 12.5}});
    EXPECT_FALSE(currency.TryRemoveAmount(12.6f));
    EXPECT_EQ(currency.Amount(), 12.5f);
    EXPECT_TRUE(currency.TryRemoveAmount(12.5f));
    EXPECT_EQ(currency.Amount(), 0.0f);
    currency.AddAmount(-4);  // adding has no bound and no sign test
    EXPECT_EQ(currency.Amount(), -4);
}

TEST_F(CurrencyTest, NegativeNanAndNonFiniteAmountsAreRefusedWithAnError) {
    CurrencyController& currency = AddCurrency(&stone, {{"amount", 5}});
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(currency.TryRemoveAmount(-3));  // would credit 3
    EXPECT_FALSE(currency.TryRemoveAmount(kNan));
    currency.SetAmount(kNan);
    currency.SetAmount(-kInfinity);
    // 5 plus the largest float rounds back to the largest float, so this call is accepted. The
    // next sum is infinite and must leave the balance as it was.
    currency.AddAmount(std::numeric_limits<float>::max());
    currency.AddAmount(std::numeric_limits<float>::max());  // overflows to infinity
    EXPECT_EQ(currency.Amount(), std::numeric_limits<float>::max());
    // The five are the removals of -3 and NaN, the sets to NaN and negative infinity, and the
    // overflowing add.
    EXPECT_EQ(Errors("refused"), 5u);
    currency.SetAmount(5);
    // This comes after the error count, so only the refusal and the unchanged balance are fixed
    // here, not whether an error is logged.
    EXPECT_FALSE(currency.TryRemoveAmount(kInfinity));
    EXPECT_EQ(currency.Amount(), 5);
}

// Two controllers share one asset, which holds a single number: it goes 2, 3, 4 as the second,
// first and second controller write to it.
TEST_F(CurrencyTest, TheDataMirrorsWhicheverCurrencyValidatedLast) {
    CurrencyController& first = AddCurrency(&stone, {{"amount", 1}});
    CurrencyController& second = AddCurrency(&stone, {{"amount", 2}});
    EXPECT_EQ(stone.Amount(), 2);
    first.SetAmount(3);
    EXPECT_EQ(stone.Amount(), 3);
    second.SetAmount(4);
    EXPECT_EQ(stone.Amount(), 4);
}

}  // namespace
}  // namespace economytest

/*
 * Does the arithmetic of paying a list of costs in portions, and stores and restores what remains.
 * The caller owns the list, and Pay lowers its values in place as it takes the same amounts from
 * the currencies. Portions and balances are first brought to finite numbers of at least 0, and
 * loaded values are checked in LoadValue.
 */
#include "unlockables/CostList.h"

#include <algorithm>
#include <cmath>

#include "economy/currency/CurrencyController.h"
#include "platform/log/Log.h"
#include "save/SavedEntityData.h"

namespace {

/// Non-finite or negative values count as nothing.
float NonNegative(float value) {
    // Infinity becomes 0 as well; it does not mean an unlimited amount.
    return std::isfinite(value) && value > 0 ? value : 0.0f;
}

// An entry without a currency has an empty balance, so it never makes a list payable.
float Balance(IdleFramework::CurrencyAmount& cost) {
    const IdleFramework::CurrencyController* currency = cost.Currency();
    return currency != nullptr ? NonNegative(currency->Amount()) : 0.0f;
}

}  // namespace

CostList::Amounts CostList::Clones(const Amounts& costs) {
    Amounts clones;
    clones.reserve(costs.size());
    for (const IdleFramework::CurrencyAmount& cost : costs) clones.push_back(cost.Clone());
    return clones;
}

float CostList::Total(const Amounts& costs) {
    float total = 0;
    for (const IdleFramework::CurrencyAmount& cost : costs) total += cost.Value();
    return total;
}

bool CostList::CanPayAny(Amounts& costs) {
    // A list with nothing left answers true, which lets a paying step go on to TryPayAmount and
    // complete there.
    if (!(Total(costs) > 0)) return true;
    return std::any_of(costs.begin(), costs.end(), [](IdleFramework::CurrencyAmount& cost) {
        return cost.Value() > 0 && Balance(cost) > 0;
    });
}

// The amount applies to each entry anew and is not shared out: costs of 30 and 5, balances of 20
// and 50 and an amount of 10 make the entries pay 10 and 5, leaving 20 and 0.
bool CostList::Pay(Amounts& costs, float amount, engine::Object& sender,
                   const engine::GuardedEvent<CurrencyAmountEventArgs>& onSpend) {
    bool paid = false;
    for (IdleFramework::CurrencyAmount& cost : costs) {
        IdleFramework::CurrencyController* currency = cost.Currency();
        if (currency == nullptr) continue;
        const float portion = std::min({NonNegative(cost.Value()), NonNegative(amount), Balance(cost)});
        // The currency is charged before the cost drops, so a refused removal leaves the cost as
        // it was.
        if (!currency->TryRemoveAmount(portion)) continue;
        cost.SetValue(cost.Value() - portion);
        // The event carries a copy that holds the portion, not the remaining cost; the copy is not
        // made when nobody listens.
        if (onSpend.SubscriberCount() > 0) {
            onSpend.Raise(&sender, CurrencyAmountEventArgs(cost.Clone(portion),
                                                           CurrencyAmountEventArgs::EventType::Spend));
        }
        // A portion of 0 also gets here if the currency accepts it, so true does not prove that
        // money moved.
        paid = true;
    }
    return paid;
}

// Prefix "gate" and currency id "coins" give "gate_cost_coins_value". Currency ids must differ
// within one list, since equal ids give equal keys and the later save replaces the earlier.
std::string CostList::Key(std::string_view prefix, IdleFramework::CurrencyAmount& cost) {
    const IdleFramework::CurrencyController* currency = cost.Currency();
    return std::string(prefix) + "_cost_" + (currency != nullptr ? currency->Id() : std::string()) + "_value";
}

void CostList::Save(Amounts& costs, std::string_view prefix, EntitySaveSystem::SavedEntityData& data) {
    for (IdleFramework::CurrencyAmount& cost : costs) data.SetValue(Key(prefix, cost), cost.Value());
}

// Updates entries already in the list and adds none, so the list must be built before loading.
void CostList::Load(Amounts& costs, std::string_view prefix, EntitySaveSystem::SavedEntityData& data) {
    for (IdleFramework::CurrencyAmount& cost : costs)
        cost.SetValue(LoadValue(data, Key(prefix, cost), cost.Value()));
}

float CostList::LoadValue(const EntitySaveSystem::SavedEntityData& data, const std::string& key,
                          float current) {
    const float stored = data.GetValue(key, current);
    if (std::isfinite(stored) && stored >= 0) return stored;
    engine::Log::Warning("the saved cost {} is {}; keeping {}", key, stored, current);
    return current;
}

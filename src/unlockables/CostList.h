#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "economy/currency/CurrencyAmount.h"
#include "economy/currency/CurrencyAmountEventArgs.h"
#include "platform/object/GuardedEvent.h"

namespace EntitySaveSystem {
class SavedEntityData;
}

/// The remaining price of a pay zone, and the one rule by which every pay zone takes a portion of it: each
/// entry pays separately, limited by its value, the portion and its currency's balance.
class CostList {
  public:
    using Amounts = std::vector<IdleFramework::CurrencyAmount>;

    /// An independent copy of each entry, in order.
    static Amounts Clones(const Amounts& costs);
    /// The plain sum of the values; values of different currencies add as numbers.
    static float Total(const Amounts& costs);
    /// Nothing is left to pay, or some unpaid entry's currency has a balance above 0.
    static bool CanPayAny(Amounts& costs);
    /// Takes up to `amount` from every entry and raises `onSpend` once per entry that moved money (with 0 for
    /// an entry already paid or whose balance is empty). True when any entry paid. A negative or NaN balance
    /// or portion pays 0, so it can never raise a cost.
    static bool Pay(Amounts& costs, float amount, engine::Object& sender,
                    const engine::GuardedEvent<CurrencyAmountEventArgs>& onSpend);

    /// prefix + "_cost_" + the id of the currency component + "_value".
    static std::string Key(std::string_view prefix, IdleFramework::CurrencyAmount& cost);
    static void Save(Amounts& costs, std::string_view prefix, EntitySaveSystem::SavedEntityData& data);
    /// Each value from its key; a missing key keeps the value, a negative or non-finite one keeps it with a
    /// warning (a damaged record must not hand out or charge money).
    static void Load(Amounts& costs, std::string_view prefix, EntitySaveSystem::SavedEntityData& data);
    /// The stored value under `key`, or `current` under the same rules as Load.
    static float LoadValue(const EntitySaveSystem::SavedEntityData& data, const std::string& key,
                           float current);
};

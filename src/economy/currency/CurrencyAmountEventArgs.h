#pragma once

#include <cstdint>

#include "economy/currency/CurrencyAmount.h"
#include "platform/object/GuardedEvent.h"

/// The arguments of a currency movement: its own copy of the amount moved and whether it was spent or gained.
class CurrencyAmountEventArgs : public engine::EventArgs {
  public:
    enum class EventType : int32_t { Spend = 0, Gain = 1 };

    CurrencyAmountEventArgs(const IdleFramework::CurrencyAmount& amount, EventType type)
        : amount(amount.Clone()), type(type) {}

    const IdleFramework::CurrencyAmount amount;
    const EventType type;
};

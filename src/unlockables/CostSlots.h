#pragma once

#include <vector>

#include "economy/currency/CurrencyAmount.h"
#include "platform/data/Reflection.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

/// One display slot of a remaining cost: its currency's icon and its value.
struct CostSlot {
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::Text> label;

    static void Reflect(engine::TypeBuilder<CostSlot>& type) {
        type.Field("icon", &CostSlot::icon).Field("label", &CostSlot::label);
    }
};

/// Shows cost i in slot i. Costs beyond the last slot are left out with one logged error per display.
class CostSlots {
  public:
    static void Show(const std::vector<CostSlot>& slots,
                     const std::vector<IdleFramework::CurrencyAmount>& costs, bool& shortReported);
};

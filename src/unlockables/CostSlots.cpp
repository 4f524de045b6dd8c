/*
 * Copies the icon and formatted value of each cost into the slot with the same index, passing over
 * missing images, labels and icons. Slots beyond the last cost are not touched and keep what they
 * showed.
 */
#include "unlockables/CostSlots.h"

#include "economy/idle/Extensions.h"
#include "platform/log/Log.h"

void CostSlots::Show(const std::vector<CostSlot>& slots,
                     const std::vector<IdleFramework::CurrencyAmount>& costs, bool& shortReported) {
    if (costs.size() > slots.size() && !shortReported) {
        shortReported = true;
        engine::Log::Error("a cost display has {} slots for {} costs", slots.size(), costs.size());
    }
    for (size_t i = 0; i < costs.size() && i < slots.size(); ++i) {
        const IdleFramework::CurrencyData* data = costs[i].CurrencyData();
        engine::UiImage* icon = slots[i].icon.Get();
        // Comparing with the sprite already in place avoids a new load at each redraw while the
        // currency stays the same.
        if (icon != nullptr && data != nullptr && !data->Icon().empty() && icon->sprite != data->Icon()) {
            icon->LoadSprite(data->Icon());
        }
        if (engine::Text* label = slots[i].label.Get()) {
            label->SetText(IdleFramework::Extensions::FormatCoins(costs[i].Value()));
        }
    }
}

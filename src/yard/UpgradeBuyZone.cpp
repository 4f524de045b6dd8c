/*
 * Tries to buy one level of the upgrade per time-out and reports each successful purchase with its
 * price.
 */
#include "yard/UpgradeBuyZone.h"

#include "platform/log/Log.h"

void UpgradeBuyZone::OnTimeout() {
    IdleFramework::UpgradeController* bought = upgrade.Get();
    if (bought == nullptr) {
        engine::Log::Error("{}: the zone has no upgrade to sell", Name());
        return;
    }
    // Taken before the purchase, because afterwards CurrentPrice would be that of the next level.
    const IdleFramework::CurrencyAmount price =
        IdleFramework::CurrencyAmount(bought->Currency()).Clone(bought->CurrentPrice());
    if (!bought->Upgrade()) return;
    if (OnBuy.SubscriberCount() > 0)
        OnBuy.Raise(this, CurrencyAmountEventArgs(price, CurrencyAmountEventArgs::EventType::Spend));
}

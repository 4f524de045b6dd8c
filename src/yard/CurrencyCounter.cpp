/*
 * Writes a currency's formatted amount to a text when enabled and again on each invalidation of
 * that currency. The subscription lasts from OnEnable to OnDisable.
 */
#include "yard/CurrencyCounter.h"

#include "economy/idle/Extensions.h"
#include "platform/log/Log.h"

void CurrencyCounter::OnEnable() {
    IdleFramework::CurrencyController* shown = currency.Get();
    if (shown == nullptr || !text) {
        engine::Log::Error("{}: the counter needs a currency and a text", Name());
        return;
    }
    subscribed_ = shown;
    subscription_ = shown->OnInvalidate.Subscribe(
        [this](engine::Object* /*sender*/, const engine::EventArgs& /*args*/) { Refresh(); });
    // The event only reports later changes, so the current balance is written once here.
    Refresh();
}

void CurrencyCounter::OnDisable() {
    // Uses the currency subscribed to, which may no longer be the one in `currency`.
    if (IdleFramework::CurrencyController* shown = subscribed_.Get())
        shown->OnInvalidate.Unsubscribe(subscription_);
    subscribed_.Reset();
}

void CurrencyCounter::Refresh() {
    if (const IdleFramework::CurrencyController* shown = currency.Get(); shown != nullptr && text)
        text->SetText(IdleFramework::Extensions::FormatCoins(shown->Amount()));
}

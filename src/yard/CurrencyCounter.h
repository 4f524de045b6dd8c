#pragma once

#include "economy/currency/CurrencyController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

/// Shows a currency's balance in its short form (12.3K) on a text, refreshed whenever the balance changes.
class CurrencyCounter : public engine::Component {
  public:
    engine::Ref<IdleFramework::CurrencyController> currency;
    engine::Ref<engine::Text> text;

    static void Reflect(engine::TypeBuilder<CurrencyCounter>& type) {
        type.Field("currency", &CurrencyCounter::currency).Field("text", &CurrencyCounter::text);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();

    engine::Ref<IdleFramework::CurrencyController> subscribed_;
    engine::GuardedEvent<engine::EventArgs>::Subscription subscription_ = 0;
};

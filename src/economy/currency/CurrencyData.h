#pragma once

#include "economy/currency/BaseData.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

class CurrencyController;

/// Describes one currency. Mirrors the balance of the currency component that validated with it last.
class CurrencyData : public BaseData<CurrencyController> {
  public:
    /// The mirrored balance.
    float Amount() const { return amount; }
    /// The scene's first listed currency component that carries this asset; cached while it lives. Null, with
    /// one logged error until it resolves again, when no listed currency carries it.
    CurrencyController* Currency();

    using BaseData::Validate;
    void Validate(CurrencyController& controller) override;

    static void Reflect(engine::TypeBuilder<CurrencyData>& type) {
        type.Base<BaseData<CurrencyController>>();
    }

  private:
    float amount = 0;
    engine::Ref<CurrencyController> controller;
    bool missingReported = false;
};

}  // namespace IdleFramework

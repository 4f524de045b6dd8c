#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/CallbackList.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

/// One weapon offered in the shop, priced in the run's bricks. It can be bought only while the bricks cover
/// the price; buying mounts the weapon on the vehicle. It takes no bricks itself: the vehicle spends them
/// when the shop announces the purchase.
class WeaponButton : public engine::Component {
  public:
    engine::Button* Btn() const { return btn.Get(); }
    /// The label that shows the price.
    const engine::Text* PriceLabel() const { return amountCost.Get(); }
    /// The weapon it mounts, a place in the vehicle's weapon list.
    int Index() const { return index; }

    static void Reflect(engine::TypeBuilder<WeaponButton>& type) {
        type.Field("btn", &WeaponButton::btn)
            .Field("amount", &WeaponButton::amount)
            .Field("index", &WeaponButton::index)
            .Field("amountCost", &WeaponButton::amountCost);
    }

    /// Raised after the weapon is mounted.
    engine::CallbackList OnPurchase;

  protected:
    void Start() override;
    /// Shows the price and lets the offer be bought exactly when the bricks cover it.
    void OnEnable() override;

  private:
    void ActivateWeapon();

    engine::Ref<engine::Button> btn;
    /// The price in bricks.
    float amount = 10;
    /// The weapon's place in the vehicle's weapon list.
    int index = 0;
    engine::Ref<engine::Text> amountCost;
};

#pragma once

#include <string_view>
#include <vector>

#include "economy/currency/CurrencyController.h"
#include "economy/currency/EconomyEnums.h"
#include "economy/currency/IdleEntityController.h"
#include "economy/idle/ModifierController.h"
#include "platform/object/Ref.h"

namespace IdleFramework {

/// A priced item: a base price (its own or derived from a base product's), then its price modifiers applied
/// in list order. It re-prices whenever its base product or one of its modifiers changes.
class ProductController : public IdleEntityController {
  public:
    std::string_view EntityType() const override { return "Product"; }

    /// The authored currency, or the idle manager's main currency.
    CurrencyController* Currency() const;
    float BasePrice() const { return basePrice; }
    /// The experience the product is worth.
    float CurrentXp() const { return xp; }
    /// The price before the modifiers.
    float CurrentBasePrice() const { return currentBasePrice; }
    /// The price after the modifiers.
    float CurrentPrice() const { return currentPrice; }

    /// The list changes at once; the price follows at the next validation.
    void AddPriceModifier(ModifierController& modifier);
    void RemovePriceModifier(ModifierController& modifier);
    void ClearPriceModifiers();

    void Validate() override;

    static void Reflect(engine::TypeBuilder<ProductController>& type);

  protected:
    void Awake() override;

  private:
    float InheritedPrice(const ProductController& base) const;

    engine::Ref<CurrencyController> currency;
    engine::Ref<ProductController> baseProduct;
    BaseProductMethod baseProductPriceMethod = BaseProductMethod::BasePrice;
    IncreaseMethod baseProductIncreaseMethod = IncreaseMethod::Value;
    float baseProductIncrease = 0;
    float basePrice = 0;
    std::vector<engine::Ref<ModifierController>> priceModifiers;
    float xp = 0;
    float currentPrice = 0;
    float currentBasePrice = 0;
};

}  // namespace IdleFramework

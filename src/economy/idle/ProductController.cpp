/*
 * Prices an item in two stages: a base price, its own or derived from a base product, and then the
 * price modifiers. `Awake` registers the base product and the listed modifiers as dependencies,
 * and `Validate` recomputes both stages from their cached numbers. The list methods keep the
 * dependencies in step with the list but leave the cached price alone.
 */
#include "economy/idle/ProductController.h"

#include <algorithm>

#include "economy/idle/IdleManager.h"

namespace IdleFramework {

void ProductController::Awake() {
    IdleEntityController::Awake();
    if (ProductController* base = baseProduct.Get()) DependOn(*base);
    for (const engine::Ref<ModifierController>& modifier : priceModifiers) {
        if (ModifierController* alive = modifier.Get()) DependOn(*alive);
    }
}

CurrencyController* ProductController::Currency() const {
    if (CurrencyController* authored = currency.Get()) return authored;
    const IdleManager* manager = IdleManager::Instance();
    return manager != nullptr ? manager->MainCurrency() : nullptr;
}

void ProductController::AddPriceModifier(ModifierController& modifier) {
    priceModifiers.emplace_back(modifier);
    DependOn(modifier);
}

void ProductController::RemovePriceModifier(ModifierController& modifier) {
    const auto listed = std::find_if(priceModifiers.begin(), priceModifiers.end(),
                                     [&modifier](const auto& entry) { return entry.Get() == &modifier; });
    // A modifier that is not listed leaves the dependencies untouched.
    if (listed == priceModifiers.end()) return;
    priceModifiers.erase(listed);
    StopDependingOn(modifier);
}

void ProductController::ClearPriceModifiers() {
    // The dependencies go first, because clearing the list drops the references needed to find
    // them.
    for (const engine::Ref<ModifierController>& modifier : priceModifiers) {
        if (const ModifierController* alive = modifier.Get()) StopDependingOn(*alive);
    }
    priceModifiers.clear();
}

// Percent multiplies by the whole number: an inherited 200 with an increase of 0.5 becomes 100,
// and +50 % needs 1.5. Value adds, so 200 with 0.5 becomes 200.5.
float ProductController::InheritedPrice(const ProductController& base) const {
    float price = basePrice;
    switch (baseProductPriceMethod) {
        case BaseProductMethod::CurrentPrice:
            price = base.currentPrice;
            break;
        case BaseProductMethod::BasePrice:
            // The authored price: the base product's own inheritance and modifiers do not reach this one.
            price = base.basePrice;
            break;
    }
    switch (baseProductIncreaseMethod) {
        case IncreaseMethod::Percent:
            return price * baseProductIncrease;
        case IncreaseMethod::Value:
            return price + baseProductIncrease;
    }
    return price;
}

void ProductController::Validate() {
    const ProductController* base = baseProduct.Get();
    float price = base != nullptr ? InheritedPrice(*base) : basePrice;
    currentBasePrice = price;
    // Each modifier works on the previous one's result, so order matters: from 10, adding 5 and
    // then doubling gives 30, while doubling first gives 25. Modifiers that are gone are skipped.
    for (const engine::Ref<ModifierController>& modifier : priceModifiers) {
        if (const ModifierController* alive = modifier.Get()) price = alive->Apply(price);
    }
    currentPrice = price;
    IdleEntityController::Validate();
}

void ProductController::Reflect(engine::TypeBuilder<ProductController>& type) {
    type.Base<IdleEntityController>()
        .Field("currency", &ProductController::currency)
        .Field("baseProduct", &ProductController::baseProduct)
        .Field("baseProductPriceMethod", &ProductController::baseProductPriceMethod)
        .Field("baseProductIncreaseMethod", &ProductController::baseProductIncreaseMethod)
        .Field("baseProductIncrease", &ProductController::baseProductIncrease)
        .Field("basePrice", &ProductController::basePrice)
        .Field("priceModifiers", &ProductController::priceModifiers)
        .Field("xp", &ProductController::xp);
}

}  // namespace IdleFramework

/*
 * Works out by hand what products should cost and compares that with the controllers. A price
 * starts from the product's own base price or from another product's price, then runs through a
 * list of modifiers; CurrentBasePrice is read before that list and CurrentPrice after it. The
 * helpers author modifiers and products as entities that name each other by reference number. One
 * test changes a level and follows the effect through a modifier and a base product into a derived
 * product, and the last one checks which currency a product is sold for.
 */
#include "EconomyFixture.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/LevelModifierController.h"
#include "economy/idle/ProductController.h"
#include "economy/idle/StaticModifierController.h"

namespace economytest {
namespace {

using IdleFramework::LevelController;
using IdleFramework::LevelModifierController;
using IdleFramework::ModifierController;
using IdleFramework::ProductController;
using IdleFramework::StaticModifierController;

class ProductTest : public EconomyFixture {
  protected:
    StaticModifierController& Fixed(float number, const char* type) {
        return AddEntity<StaticModifierController>("fixed", {{"modifier", number}, {"type", type}});
    }
    /// A product of this base price with these price modifiers, in order, and other fields that may name
    /// `base` as reference 1.
    ProductController& Product(float basePrice, const std::vector<ModifierController*>& modifiers,
                               engine::Json fields = engine::Json::object(),
                               ProductController* base = nullptr) {
        // Reference numbers count from 1 in the order of this list, so the base has to go in first
        // to be reference 1.
        std::vector<engine::Object*> objects;
        if (base != nullptr) objects.push_back(base);
        fields["basePrice"] = basePrice;
        fields["priceModifiers"] = engine::Json::array();
        for (ModifierController* modifier : modifiers) {
            objects.push_back(modifier);
            // The size after the push is the number of the modifier just added: 1 for the first
            // without a base, 2 with one.
            fields["priceModifiers"].push_back(objects.size());
        }
        return AddEntity<ProductController>("product", fields, objects);
    }
};

TEST_F(ProductTest, ModifiersApplyInListOrder) {
    StaticModifierController& twice = Fixed(2, "Multiply");
    StaticModifierController& plusTen = Fixed(10, "Add");
    // Multiplying first gives 100 × 2 + 10 = 210, adding first gives (100 + 10) × 2 = 220.
    const ProductController& multiplyFirst = Product(100, {&twice, &plusTen});
    const ProductController& addFirst = Product(100, {&plusTen, &twice});
    EXPECT_EQ(multiplyFirst.CurrentBasePrice(), 100);
    EXPECT_EQ(multiplyFirst.CurrentPrice(), 210);
    EXPECT_EQ(addFirst.CurrentBasePrice(), 100);
    EXPECT_EQ(addFirst.CurrentPrice(), 220);
}

TEST_F(ProductTest, ABaseProductGivesItsCurrentOrItsAuthoredPrice) {
    // Authored at 20 and doubled by its modifier, so its current price is 40.
    ProductController& base = Product(20, {&Fixed(2, "Multiply")});
    const struct {
        const char* method;
        const char* increase;
        float expected;
    } cases[] = {
        {"CurrentPrice", "Percent", 60},  // 40 × 1.5
        {"CurrentPrice", "Value", 41.5f},
        {"BasePrice", "Percent", 30},  // the authored 20: the base's modifiers do not reach here
    };
    for (const auto& c : cases) {
        // The authored 999 must not show up in a result, because the base product replaces it.
        // Percent multiplies by the increase itself, 40 × 1.5 = 60, while Value adds it, 40 + 1.5
        // = 41.5.
        const ProductController& derived = Product(999, {},
                                                   {{"baseProduct", 1},
                                                    {"baseProductPriceMethod", c.method},
                                                    {"baseProductIncreaseMethod", c.increase},
                                                    {"baseProductIncrease", 1.5f}},
                                                   &base);
        EXPECT_EQ(derived.CurrentBasePrice(), c.expected) << c.method << " " << c.increase;
    }
}

TEST_F(ProductTest, APriceFollowsItsModifiersAndItsBaseThroughTheCascade) {
    auto& level = AddEntity<LevelController>("level");
    // At level n this modifier multiplies the price by 1 + n, so the base price of 10 becomes 10,
    // 30 and 50 at levels 0, 2 and 4.
    auto& growth =
        AddEntity<LevelModifierController>("growth", {{"level", 1}, {"modifierIncrease", 1}}, {&level});
    ProductController& base = Product(10, {&growth});
    const ProductController& derived =
        Product(0, {}, {{"baseProduct", 1}, {"baseProductPriceMethod", "CurrentPrice"}}, &base);
    EXPECT_EQ(derived.CurrentPrice(), 10);
    // Neither product is validated by hand here; the change has to travel from the level through
    // the modifier to the base and on to the derived product.
    level.SetLevel(2);
    EXPECT_EQ(base.CurrentPrice(), 30);
    EXPECT_EQ(derived.CurrentPrice(), 30);

    base.RemovePriceModifier(growth);
    EXPECT_EQ(base.CurrentPrice(), 30) << "the list changes now, the price at the next validation";
    // Level 3 would make the price 40 if the modifier were still followed.
    level.SetLevel(3);
    EXPECT_EQ(base.CurrentPrice(), 30) << "a removed modifier is no longer followed";
    base.Validate();
    EXPECT_EQ(base.CurrentPrice(), 10);

    base.AddPriceModifier(growth);
    // Adding the modifier again also follows it again, so this change alone brings the price to 10
    // × 5.
    level.SetLevel(4);
    EXPECT_EQ(base.CurrentPrice(), 50);
    base.ClearPriceModifiers();
    // A modifier still followed after the clearing would trigger a new price here; the 50 stays
    // because no validation runs.
    level.SetLevel(5);
    EXPECT_EQ(base.CurrentPrice(), 50);
}

TEST_F(ProductTest, AProductWithoutACurrencyIsSoldForTheMainCurrency) {
    CurrencyController& coins = AddCurrency(&Data("coins"));
    CurrencyController& gems = AddCurrency(&Data("gems"));
    AddIdleManager({&coins, &gems});
    EXPECT_EQ(Product(1, {}).Currency(), &coins);
    // Reference 1 is the gems controller, which takes precedence over the main currency.
    EXPECT_EQ(AddEntity<ProductController>("gem product", {{"currency", 1}}, {&gems}).Currency(), &gems);
}

}  // namespace
}  // namespace economytest

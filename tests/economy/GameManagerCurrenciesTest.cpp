#include "EconomyFixture.h"
#include "core/CoreTypes.h"
#include "core/GameManager.h"
#include "platform/data/TypeInfo.h"

namespace economytest {
namespace {

class GameManagerCurrenciesTest : public EconomyFixture {
  protected:
    GameManagerCurrenciesTest() { RegisterCoreTypes(); }

    /// The field as the type's declaration writes it, with references as the names of what they name.
    engine::Json Written(const GameManager& manager, std::string_view name) {
        const engine::TypeInfo& type = engine::TypeRegistry::Global().Add<GameManager>();
        engine::WriteContext context;
        context.encodeReference = [](const engine::Object* object) { return engine::Json(object->Name()); };
        return type.FindField(name)->write(&manager, context);
    }
};

TEST_F(GameManagerCurrenciesTest, TheStartingCurrenciesAndTheMoneyCurrencyLoadFromData) {
    CurrencyData& stone = Data("stone");
    CurrencyData& coins = Data("coins");
    auto& manager = Create("GameManager").AddComponent<GameManager>();
    Author(manager,
           {{"startingCurrencies",
             {{{"currencyData", 1}, {"value", 50}}, {{"currencyData", 2}, {"value", 2.5}}}},
            {"moneyCurrency", 2}},
           {&stone, &coins});
    EXPECT_EQ(Written(manager, "startingCurrencies"),
              engine::Json::parse(
                  R"([{"currencyData":"stone","value":50.0},{"currencyData":"coins","value":2.5}])"));
    EXPECT_EQ(Written(manager, "moneyCurrency"), "coins");
}

TEST_F(GameManagerCurrenciesTest, AReferenceToSomethingElseIsRefused) {
    CurrencyData& stone = Data("stone");
    CurrencyController& currency = AddCurrency(&stone);
    auto& manager = Create("GameManager").AddComponent<GameManager>();
    const engine::TypeInfo& type = engine::TypeRegistry::Global().Add<GameManager>();
    engine::ReadContext context(&GetWorld(), "scene");
    context.MapId(1, currency);
    EXPECT_FALSE(type.FindField("moneyCurrency")->read(&manager, 1, context));
    EXPECT_NE(context.Error().find("not a IdleFramework::CurrencyData"), std::string::npos)
        << context.Error();
}

}  // namespace
}  // namespace economytest

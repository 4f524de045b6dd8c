#include "EconomyFixture.h"
#include "core/CameraFade.h"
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

/// A level scene's start-up: a wallet currency "stone" on a saved entity, its idle manager, a save manager in
/// the preference store and a game manager that starts the wallet at 50.
class GameManagerStartUpTest : public EconomyFixture {
  protected:
    GameManagerStartUpTest() {
        RegisterCoreTypes();
        CameraFade::applicationIsQuitting = false;
    }
    ~GameManagerStartUpTest() override { CameraFade::applicationIsQuitting = false; }

    /// The scene with its game manager made before (or after) its save manager.
    void MakeScene(bool managerFirst) {
        if (managerFirst) AddGameManager();
        AddManager();
        wallet = &AddCurrency(&Data("stone"), {{"amount", 5}, {"prefix", "stone"}}, "wallet");
        AddIdleManager({wallet});
        other = &AddSaved("other");
        if (!managerFirst) AddGameManager();
    }
    void AddGameManager() { manager = &Create("GameManager").AddComponent<GameManager>(); }
    /// The starting balances are read before the first frame, so they may be authored once the wallet exists.
    void StartWalletAt50() {
        Author(*manager, {{"startingCurrencies", {{{"currencyData", 1}, {"value", 50}}}}},
               {wallet->CurrencyData()});
    }

    CurrencyController* wallet = nullptr;
    SavedObjectController* other = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerStartUpTest, CreationTiesInTheStateMachineTheSaveSystemAndTheFadeBeforeTheFirstFrame) {
    CameraFade::Instance()->canvasSortingOrder(7);
    engine::SceneObject& saved = Create("Saved");
    Author(saved.AddComponent<EntitySaveSystem::SavedEntity>(), {{"id", "game"}});
    engine::SceneObject& object = Create("GameManager");
    object.GetTransform().SetParent(&saved.GetTransform());
    auto& existing = object.AddComponent<StateMachine>();
    object.AddComponent<GameManager>();
    EXPECT_EQ(object.GetComponent<StateMachine>(), &existing) << "the state machine it has is kept";
    EXPECT_EQ(CameraFade::Instance()->canvasSortingOrder(), 50);
    EXPECT_FALSE(GetWorld().Preferences().HasKey("first_run"))
        << "the first launch is applied before the first frame, not on creation";

    engine::SceneObject& bare = Create("Another Manager");
    bare.AddComponent<GameManager>();
    EXPECT_NE(bare.GetComponent<StateMachine>(), nullptr) << "one without gets a new one";
    StepFrames(1);
    EXPECT_EQ(GetWorld().Preferences().GetInt("first_run", 1), 0);
    EXPECT_EQ(Errors("rror"), 0u) << "a manager without a saved entity above registers nothing";
}

TEST_F(GameManagerStartUpTest, TheFirstLaunchSetsAndSavesTheStartingBalancesWhateverTheCreationOrder) {
    for (const bool managerFirst : {false, true}) {
        MakeScene(managerFirst);
        StartWalletAt50();
        // Saved at once; but when the game manager starts first, the save manager's own first save is already
        // under way when it asks, and the balances go with the next one.
        if (managerFirst) {
            Settle(2.5);
        } else {
            SettleFrames(3);
        }
        EXPECT_EQ(wallet->Amount(), 50) << managerFirst;
        EXPECT_EQ(GetWorld().Preferences().GetInt("first_run", 1), 0) << managerFirst;
        EXPECT_EQ(StoredPreference(),
                  R"({"entities":{"wallet":{"data":{"stone_amount":50.0}},"other":{"data":{}}}})")
            << managerFirst;
        other->SetValue(3);
        Settle(2.5);
        EXPECT_EQ(StoredPreference(),
                  R"({"entities":{"wallet":{"data":{"stone_amount":50.0}},"other":{"data":{"value":3}}}})")
            << "a later save of another entity keeps the balance: " << managerFirst;

        RestartWorld();
        MakeScene(managerFirst);
        StartWalletAt50();
        SettleFrames(1);
        EXPECT_EQ(wallet->Amount(), 50) << "a later launch keeps the saved balance";
        wallet->AddAmount(-8);
        Settle(2.5);
        RestartWorld();
        MakeScene(managerFirst);
        StartWalletAt50();
        SettleFrames(1);
        EXPECT_EQ(wallet->Amount(), 42) << "and does not apply the starting balance again";
        GetWorld().Preferences().DeleteAll();
        RestartWorld();
    }
}

}  // namespace
}  // namespace economytest

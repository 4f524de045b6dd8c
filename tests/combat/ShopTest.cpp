#include <gmock/gmock.h>

#include "combat/BossFightController.h"
#include "combat/CombatTypes.h"
#include "combat/StoreController.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/UiTypes.h"
#include "runner/BrickCounterController.h"
#include "runner/MiningFixture.h"

namespace {

/// The vehicle with its piles and three weapons, the shop panel with two offers and the attack button, and
/// the brick counter, authored as the game scene has them.
class ShopTest : public runnertest::MiningFixture {
  protected:
    struct Offer {
        float price;
        int weapon;
    };

    ShopTest() {
        RegisterCombatTypes();
        engine::RegisterUiTypes();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& weapon = Create("Weapon " + std::to_string(i));
            weapon.SetActive(false);
            weapon.GetTransform().SetParent(&vehicle->GetTransform(), false);
            weapons.push_back(&weapon);
        }
        Author(*vehicle, R"({"weapons": [1, 2, 3]})",
               {&weapons[0]->GetTransform(), &weapons[1]->GetTransform(), &weapons[2]->GetTransform()});
        counterPanel = &Create("Counter");
        counterPanel->SetActive(false);
        counterText = &Create("Count").AddComponent<engine::Text>();
        counterText->GetTransform().SetParent(&counterPanel->GetTransform(), false);
        Make<BrickCounterController>("Brick Counter", R"({"content": 1, "counterTxt": 2})",
                                     {&counterPanel->GetTransform(), counterText});
    }

    /// Opens nothing yet: the shop waits for the fight start.
    void MakeShop(std::initializer_list<Offer> offers) {
        shopPanel = &Create("Shop");
        shopPanel->SetActive(false);
        attack = &Create("Attack").AddComponent<engine::Button>();
        attack->GetTransform().SetParent(&shopPanel->GetTransform(), false);
        for (const Offer& offer : offers) {
            engine::SceneObject& object = Create("Offer");
            object.GetTransform().SetParent(&shopPanel->GetTransform(), false);
            auto& button = object.AddComponent<engine::Button>();
            auto& price = object.AddComponent<engine::Text>();
            auto& weaponButton = object.AddComponent<WeaponButton>();
            Author(weaponButton,
                   fmt::format(R"({{"btn": 1, "amountCost": 2, "amount": {}, "index": {}}})", offer.price,
                               offer.weapon),
                   {&button, &price});
            buttons.push_back(&button);
            prices.push_back(&price);
        }
        fight = &Create("Boss Fight").AddComponent<BossFightController>();
        engine::SceneObject& object = Create("Store");
        object.SetActive(false);
        store = &object.AddComponent<StoreController>();
        engine::Json fields = {
            {"shop", 1}, {"atkBtn", 2}, {"fight", 3}, {"weaponButtons", engine::Json::array()}};
        for (size_t i = 0; i < buttons.size(); ++i) fields["weaponButtons"].push_back(i + 4);
        AuthorAll(*store, fields.dump());
        object.SetActive(true);
        store->OnPurchaseDone.Add([this] { ++purchasesDone; });
        manager->OnFightHasStarted.Add([this] { ++fightsStarted; });
        StepFrames(1);
    }

    void AuthorAll(StoreController& target, const std::string& fields) {
        std::vector<engine::Object*> references{&shopPanel->GetTransform(), attack, fight};
        for (engine::Button* button : buttons) references.push_back(button->GetComponent<WeaponButton>());
        // Author takes an initializer list; the offers are at most two here.
        if (references.size() == 4)
            Author(target, fields, {references[0], references[1], references[2], references[3]});
        if (references.size() == 5)
            Author(target, fields,
                   {references[0], references[1], references[2], references[3], references[4]});
    }

    void StartFight() {
        fight->StartFight();
        StepFrames(1);
    }
    std::vector<bool> Interactable() const {
        std::vector<bool> flags;
        for (const engine::Button* button : buttons) flags.push_back(button->interactable);
        return flags;
    }

    std::vector<engine::SceneObject*> weapons;
    engine::SceneObject* counterPanel;
    engine::Text* counterText;
    engine::SceneObject* shopPanel = nullptr;
    engine::Button* attack = nullptr;
    std::vector<engine::Button*> buttons;
    std::vector<engine::Text*> prices;
    StoreController* store = nullptr;
    BossFightController* fight = nullptr;
    int purchasesDone = 0;
    int fightsStarted = 0;
};

struct PriceCase {
    float bricks;
    std::vector<bool> interactable;
};

class ShopPriceTest : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPriceTest, AnOfferCanBeBoughtOnlyWhenTheBricksCoverItsPrice) {
    bricks->SetAmount(GetParam().bricks);
    MakeShop({{10, 0}, {5, 1}});
    EXPECT_FALSE(shopPanel->ActiveInHierarchy()) << "closed until the fight starts";
    StartFight();
    EXPECT_TRUE(shopPanel->ActiveInHierarchy());
    EXPECT_EQ(Interactable(), GetParam().interactable);
    EXPECT_EQ(prices[0]->text, "10");
    EXPECT_EQ(prices[1]->text, "5");
}

INSTANTIATE_TEST_SUITE_P(Bricks, ShopPriceTest,
                         ::testing::Values(PriceCase{9, {false, true}}, PriceCase{10, {true, true}}));

TEST_F(ShopTest, BuyingMountsTheWeaponLocksTheOffersAndSpendsThePilesButNotTheCurrency) {
    bricks->SetAmount(12);
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* brick = engine::Instantiation::Instantiate(GetWorld(), *brickTemplate);
        vehicleStacks->GetNextStack()->Push(brick->GetComponent<ResourceController>());
    }
    MakeShop({{10, 0}, {5, 2}});
    StartFight();
    EXPECT_TRUE(counterPanel->ActiveInHierarchy());
    EXPECT_EQ(counterText->text, "12");

    buttons[1]->OnPointerClick();
    EXPECT_FALSE(roller->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(weapons[2]->ActiveInHierarchy());
    EXPECT_FALSE(weapons[0]->ActiveInHierarchy());
    EXPECT_EQ(Interactable(), std::vector<bool>({false, false}));
    EXPECT_EQ(purchasesDone, 1);
    EXPECT_FALSE(counterPanel->ActiveInHierarchy()) << "the counter hides at the purchase";
    StepSeconds(1);
    for (const ResourceStackController* stack : stacks) EXPECT_EQ(stack->Count(), 0);
    EXPECT_FLOAT_EQ(Bricks(), 12) << "the shop never debits the bricks";
    EXPECT_TRUE(shopPanel->ActiveInHierarchy()) << "open until the attack";
}

TEST_F(ShopTest, AnOfferForAMissingWeaponSellsNothing) {
    bricks->SetAmount(20);
    MakeShop({{5, 7}, {5, 1}});
    StartFight();
    buttons[0]->OnPointerClick();
    EXPECT_TRUE(log_.Contains("vehicle 'Vehicle' has no weapon 7 (it has 3)"));
    EXPECT_TRUE(roller->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(Interactable(), std::vector<bool>({true, true}));
    EXPECT_EQ(purchasesDone, 0);
    EXPECT_TRUE(counterPanel->ActiveInHierarchy());
}

TEST_F(ShopTest, AttackClosesTheShopAndStartsTheFightOnceWithTheRoller) {
    MakeShop({{10, 0}});
    StartFight();
    attack->OnPointerClick();
    attack->OnPointerClick();
    EXPECT_FALSE(shopPanel->ActiveInHierarchy());
    EXPECT_TRUE(manager->fightStarted);
    EXPECT_EQ(fightsStarted, 1);
    EXPECT_TRUE(roller->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(counterPanel->ActiveInHierarchy());
}

TEST_F(ShopTest, TheCounterShowsTheBricksAtTheFightStartAndDoesNotFollow) {
    MakeShop({{10, 0}});
    StartFight();
    EXPECT_TRUE(counterPanel->ActiveInHierarchy());
    EXPECT_EQ(counterText->text, "0") << "no bricks this run";
    bricks->AddAmount(3);
    StepFrames(2);
    EXPECT_EQ(counterText->text, "0");
}

}  // namespace

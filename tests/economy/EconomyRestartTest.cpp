/*
 * Builds a small idle game scene, plays it, restarts the world and checks that the rebuilt scene
 * has its progress back by the first frame. The same builder serves both runs, so authored values
 * match and differences come from the save document. A probe component added after the scene makes
 * the checks from inside the first frame step. A second test feeds in damaged levels and expects
 * the authored state.
 */
#include <functional>
#include <string>

#include "EconomyFixture.h"
#include "economy/idle/LevelController.h"
#include "economy/idle/LevelModifierController.h"
#include "economy/idle/UpgradeController.h"
#include "economy/idle/UpgradeModifierController.h"
#include "economy/idle/VisualUpgradeController.h"

namespace economytest {
namespace {

using IdleFramework::LevelController;
using IdleFramework::LevelModifierController;
using IdleFramework::UpgradeController;
using IdleFramework::UpgradeModifierController;
using IdleFramework::VisualUpgradeController;

/// Runs a check in its first frame step, after every creation and first-frame step of the scene.
class FirstFrame : public engine::Component {
  public:
    std::function<void()> check;

  protected:
    void Update() override {
        if (check) check();
        // Dropping the function after its call makes it run once, so later frames cannot reach the
        // test locals it captured by reference.
        check = nullptr;
    }
};

/// A scene as a game builds it: money, a saved upgrade with a modifier and a tier from level 3, an upgrade
/// that inherits its level, and a saved player level whose threshold grows with it.
class EconomyRestartTest : public EconomyFixture {
  protected:
    // Plain pointers to what one call of Build created; after a restart, use those of a new call.
    struct Scene {
        CurrencyController* coins;
        UpgradeController* speed;
        UpgradeController* turbo;
        UpgradeModifierController* boost;
        LevelController* player;
        LevelModifierController* threshold;
        engine::SceneObject* fastLook;
    };
    Scene Build() {
        Scene scene{};
        AddManager();
        scene.coins = &AddCurrency(&Data("coins"), {{"amount", 1000}, {"prefix", "coins"}}, "wallet");
        AddIdleManager({scene.coins});
        // The price is 10 + 10 * level, so the first three upgrades cost 10, 20 and 30.
        scene.speed = &AddEntity<UpgradeController>(
            "speed", {{"prefix", "speed"}, {"basePrice", 10}, {"priceIncrease", 10}, {"maxLevel", 5}}, {},
            "speed");
        scene.turbo = &AddEntity<UpgradeController>(
            "turbo", {{"prefix", "turbo"}, {"baseUpgrade", 1}, {"inheritLevel", true}, {"basePrice", 1}},
            {scene.speed}, "turbo");
        scene.boost = &AddEntity<UpgradeModifierController>(
            "boost", {{"upgrade", 1}, {"modifierIncrease", 0.5f}}, {scene.speed});
        scene.fastLook = &Create("fast look");
        // Reference 1 is the upgrade and 2 the object to show, following the order of the object
        // list.
        AddEntity<VisualUpgradeController>("tier", {{"upgrade", 1}, {"minLevel", 3}, {"gameObjects", {2}}},
                                           {scene.speed, scene.fastLook});
        scene.player = &AddEntity<LevelController>("player", {{"prefix", "player"}}, {}, "player");
        // The threshold is 100 + 50 * level: 100 points at level 0, 150 at level 1.
        scene.threshold = &AddEntity<LevelModifierController>(
            "threshold", {{"level", 1}, {"baseModifier", 100}, {"modifierIncrease", 50}}, {scene.player});
        // Player and threshold refer to each other, so one link has to wait until both exist. It
        // is set here, before any frame is stepped.
        Author(*scene.player, {{"levelModifier", 1}}, {scene.threshold});
        return scene;
    }
};

TEST_F(EconomyRestartTest, ARestartRestoresLevelsPricesModifiersAndTiersBeforeTheFirstFrame) {
    Scene before = Build();
    StepFrames(1);
    EXPECT_FALSE(before.fastLook->ActiveSelf());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(before.speed->Upgrade());
    // 100 points meet the first threshold exactly, giving level 1 with nothing left over; the next
    // 30 stay as progress towards 150.
    before.player->AddXp(100);
    before.player->AddXp(30);
    Settle(2.5);

    RestartWorld();
    Scene after = Build();
    bool checked = false;
    Create("probe").AddComponent<FirstFrame>().check = [&] {
        checked = true;
        // 1000 less the 10 + 20 + 30 paid for three upgrades.
        EXPECT_EQ(after.coins->Amount(), 940);
        EXPECT_EQ(after.speed->Level(), 3);
        EXPECT_EQ(after.speed->CurrentPrice(), 40);
        EXPECT_EQ(after.speed->CurrentPriceText(), "40");
        // Three levels at 0.5 each add 1.5 to a starting modifier of 1.
        EXPECT_EQ(after.boost->CurrentModifier(), 2.5f);
        EXPECT_TRUE(after.fastLook->ActiveSelf());
        // Nobody upgraded this one; its 3 is inherited from the other upgrade, so that level must
        // be restored by now too.
        EXPECT_EQ(after.turbo->CurrentLevel(), 3);
        EXPECT_EQ(after.player->CurrentLevel(), 1);
        EXPECT_EQ(after.player->CurrentXp(), 30);
        EXPECT_EQ(after.player->CurrentLevelXp(), 150);
    };
    StepFrames(1);
    // Without this, a probe that never ran would let the test pass with nothing checked.
    EXPECT_TRUE(checked);
}

TEST_F(EconomyRestartTest, ADamagedStoredLevelKeepsTheAuthoredOne) {
    // Must be stored before the scene is built. It holds a negative level, a level that is text
    // and negative points.
    GetWorld().Preferences().SetString(
        "save_data",
        R"({"entities":{"speed":{"data":{"speed_level":-4}},"player":{"data":{"player_level":"high","player_xp":-2}}}})");
    Scene scene = Build();
    StepFrames(1);
    EXPECT_EQ(scene.speed->Level(), 0);
    EXPECT_EQ(scene.speed->CurrentPrice(), 10);
    EXPECT_EQ(scene.player->CurrentLevel(), 0);
    EXPECT_EQ(scene.player->CurrentXp(), 0);
    EXPECT_EQ(Errors("is negative"), 1u);
    EXPECT_EQ(Errors("is not a count of points"), 1u);
}

}  // namespace
}  // namespace economytest

/*
 * Covers an enemy's power in two settings. The first spawns single enemies from a template and
 * checks the limits on power, the hit effect, the win on a boss's death and the label that counts
 * towards the power. The second sets a vehicle against a boss and checks that their exchange waits
 * for the end of the boss's attack animation. Power changes are made directly on the enemy, and
 * frames are stepped where the state machine or the label needs time.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "characters/CharacterAnimationController.h"
#include "combat/EnemyController.h"
#include "combat/EnemyPowerExchangeController.h"
#include "combat/PowerEnemyUIController.h"
#include "core/GameManager.h"
#include "interaction/InteractionActor.h"
#include "interaction/InteractionTrigger.h"
#include "platform/data/Instantiate.h"
#include "platform/render/TextLabel3D.h"
#include "runner/VehicleController.h"
#include "support/AssetFixture.h"
#include "types/AllTypes.h"

namespace {

using RunnerBuilder::EnemyController;

/// An enemy of power 4 with a hit effect and a power label, without a game around it.
class EnemyPowerTest : public engine::testing::AssetFixture {
  protected:
    // Templates name their component types as text, so the types are registered before one is
    // loaded. The hit effect is written here because every enemy template refers to it.
    EnemyPowerTest() {
        RegisterAllTypes();
        WriteAsset("hit.template.json", R"({"objects": [{"id": 1, "name": "Hit"}]})");
    }

    // Writes a template of its own for each call, numbered by templates_, so enemies with
    // different settings do not share a file. The bool is formatted as true or false, which is
    // also valid JSON. A frame runs before the enemy is returned.
    EnemyController& Spawn(bool boss, float labelDuration = 1) {
        const std::string path = fmt::format("enemy{}.template.json", ++templates_);
        WriteAsset(path, fmt::format(R"({{"objects": [
            {{"id": 1, "name": "Enemy", "components": [{{"type": "RunnerBuilder::EnemyController", "id": 2,
                "fields": {{"power": 4, "isBoss": {}, "hitFx": "hit.template.json", "targetAim": 3}}}}]}},
            {{"id": 3, "name": "Aim", "parent": 1, "transform": {{"position": [0, 1, 0]}}}},
            {{"id": 4, "name": "Label", "parent": 1, "components": [{{"type": "TextLabel3D", "id": 5}},
                {{"type": "PowerEnemyUIController", "id": 6,
                  "fields": {{"enemy": 2, "powerText": 5, "duration": {}}}}}]}}]}})",
                                     boss, labelDuration));
        std::string error;
        auto* original = Assets().Load<engine::ObjectTemplate>(path, error);
        EXPECT_NE(original, nullptr) << error;
        engine::SceneObject* made = engine::Instantiation::Instantiate(GetWorld(), *original);
        StepFrames(1);
        return *made->GetComponent<EnemyController>();
    }
    // Counts direct children of the enemy, adding 1 for each name that matches. An effect placed
    // deeper, under the aim point, would not be counted.
    static int Hits(const EnemyController& enemy) {
        int hits = 0;
        for (const engine::Transform* child : enemy.GetTransform().Children()) hits += child->Name() == "Hit";
        return hits;
    }
    static std::string Label(const EnemyController& enemy) {
        return enemy.GetSceneObject().GetComponentInChildren<engine::TextLabel3D>()->text;
    }

    int templates_ = 0;
};

TEST_F(EnemyPowerTest, PowerChangesStayWithinRangeAndOnlyAnOrdinaryEnemyShowsALoss) {
    struct Case {
        bool boss;
        bool multiply;
        float value;
        float power;
        int hits;
    };
    // Each row starts from a power of 4. Taking away 10 stops at 0, and multiplying by -1 gives 0
    // as well, not -4. Only ordinary enemies show an effect, and only when they lose power: the
    // boss rows with -3 and x 0.5 expect none.
    const Case cases[] = {
        {false, false, -10, 0, 1}, {true, false, -3, 1, 0},
        {false, false, 3, 7, 0},   {false, true, 0.5f, 2, 1},
        {false, true, 2, 8, 0},    {true, true, 0.5f, 2, 0},
        {false, true, -1, 0, 1},   {false, false, 3e38f, 3.4028235e38f, 0},
    };
    for (const Case& c : cases) {
        EnemyController& enemy = Spawn(c.boss);
        int updates = 0;
        // Subscribed after spawning, so updates raised during the enemy's start are not counted.
        enemy.OnPowerUpdate += [&updates] { ++updates; };
        if (c.multiply) {
            enemy.MuiltiplyPower(c.value);
        } else {
            enemy.AddPower(c.value);
            // 4 + 3e38 still fits in a float; the second addition would reach 6e38 and overflow to
            // infinity, so power has to stop at the largest float. This row therefore expects two
            // updates.
            if (c.value > 1e37f) enemy.AddPower(c.value);  // past the largest float
        }
        const std::string what =
            fmt::format("{} {} {}", c.boss ? "boss" : "enemy", c.multiply ? "x" : "+", c.value);
        EXPECT_FLOAT_EQ(enemy.Power(), c.power) << what;
        EXPECT_EQ(updates, c.value > 1e37f ? 2 : 1) << what;
        EXPECT_EQ(Hits(enemy), c.hits) << what;
    }
}

TEST_F(EnemyPowerTest, TheBossDyingWinsTheGameOnce) {
    auto& manager = Create("Game Manager").AddComponent<GameManager>();
    int won = 0;
    manager.OnGameWon += [&won] { ++won; };
    EnemyController& boss = Spawn(true);
    // Frames with a living boss come first, to show that being present or starting up does not win
    // the game.
    StepFrames(2);
    EXPECT_EQ(won, 0);
    boss.AddPower(-4);
    // The win follows from the state machine entering the dead state, which takes frames after the
    // power reaches 0.
    StepFrames(3);
    EXPECT_EQ(won, 1);
    boss.AddPower(-4);
    StepFrames(3);
    EXPECT_EQ(won, 1) << "the dead state is entered once";
}

TEST_F(EnemyPowerTest, TheLabelCountsInWholeStepsOfAtLeastOnePerFrameAndEndsOnThePower) {
    // The label shows the power at once, yet its counter still stands at 0, so the count below
    // runs from 0 to 100 and not from 4.
    EnemyController& enemy = Spawn(false);
    EXPECT_EQ(Label(enemy), "Lv. 4") << "written before the first frame, the counter still at 0";
    enemy.AddPower(96);
    EXPECT_EQ(Label(enemy), "Lv. 2")
        << "100 over a second at 60 frames a second: 2 per frame, the first at once";
    StepFrames(1);
    EXPECT_EQ(Label(enemy), "Lv. 4");
    // 100 / 60 is about 1.67 and becomes a whole step of 2. With 4 shown, 48 more frames reach
    // 100, and the spare one shows that the count does not run past it.
    StepFrames(49);
    EXPECT_EQ(Label(enemy), "Lv. 100");

    // The counter is no longer 0 when the power falls: the count still ends on the enemy's power.
    enemy.AddPower(-60);
    // Falling by 60 at one per frame takes 60 frames; the other ten are a margin.
    StepFrames(70);
    EXPECT_EQ(Label(enemy), "Lv. 40");
}

TEST_F(EnemyPowerTest, ALabelWithoutDurationJumpsToThePower) {
    EnemyController& enemy = Spawn(false, 0);
    // No frame is stepped before the check, so the label has to change inside this call. Without a
    // count there are no whole steps either, and the half in 4 + 20.5 is kept.
    enemy.AddPower(20.5f);
    EXPECT_EQ(Label(enemy), "Lv. 24.5");
}

/// A vehicle of power 10 and a boss of power 4 with its exchange and an animation component that clips would
/// call.
class BossExchangeTest : public engine::testing::AssetFixture {
  protected:
    // Brings the scene to the point where the two have met and the boss's attack is under way.
    // Both tests start from there and differ in what happens before the attack ends.
    BossExchangeTest() {
        RegisterAllTypes();
        engine::SceneObject& vehicle = Create("Vehicle");
        engine::SceneObject& body = Create("Body");
        body.GetTransform().SetParent(&vehicle.GetTransform(), false);
        body.AddComponent<InteractionActor>();
        player = &vehicle.AddComponent<VehicleController>();
        player->AddPower(10);
        // Subscribes to the loss right after creating the manager, before the meeting below could
        // raise it.
        Create("Game Manager").AddComponent<GameManager>().OnGameLost += [this] { ++lost; };
        // The model, object 3, is linked as the boss's character and carries the animation
        // component; this is the path by which the end of the attack reaches the exchange.
        WriteAsset("boss.template.json", R"({"objects": [
            {"id": 1, "name": "Boss", "components": [
              {"type": "RunnerBuilder::EnemyController", "id": 2, "fields": {"power": 4, "isBoss": true, "character": 3}},
              {"type": "RunnerBuilder::EnemyPowerExchangeController", "id": 5},
              {"type": "InteractionTrigger", "id": 7, "fields": {"controller": 5}}]},
            {"id": 3, "name": "Model", "parent": 1, "components": [
              {"type": "Animator", "id": 6}, {"type": "CharacterAnimationController", "id": 4}]}]})");
        std::string error;
        auto* original = Assets().Load<engine::ObjectTemplate>("boss.template.json", error);
        EXPECT_NE(original, nullptr) << error;
        engine::SceneObject* made = engine::Instantiation::Instantiate(GetWorld(), *original);
        boss = made->GetComponent<EnemyController>();
        exchange = made->GetComponent<RunnerBuilder::EnemyPowerExchangeController>();
        relay = made->GetComponentInChildren<CharacterAnimationController>();
        StepFrames(1);
        // As the trigger does when the player's actor enters it.
        exchange->currentTrigger = made->GetComponent<InteractionTrigger>();
        // Starts the attack but leaves both powers alone. The trigger has to be set before this
        // call, as it would be in play.
        exchange->Interact();
        StepFrames(1);
    }

    VehicleController* player = nullptr;
    EnemyController* boss = nullptr;
    RunnerBuilder::EnemyPowerExchangeController* exchange = nullptr;
    // Tests call AttackDone on this component in place of the animation clip, which lets them
    // choose the moment the attack ends.
    CharacterAnimationController* relay = nullptr;
    int lost = 0;
};

TEST_F(BossExchangeTest, TheBossSettlesOnlyWhenItsAttackIsDoneAndThenWipesThePlayerOut) {
    EXPECT_EQ(player->Power(), 10) << "the meeting itself changes nothing";
    EXPECT_TRUE(boss->isAttacking);
    relay->AttackDone();
    // The player loses everything although its 10 is more than the boss's 4; the exchange with a
    // boss does not compare the two. The boss keeps its power.
    EXPECT_EQ(player->Power(), 0);
    EXPECT_EQ(lost, 1);
    EXPECT_FLOAT_EQ(boss->Power(), 4);
    EXPECT_FALSE(boss->isAttacking);
}

TEST_F(BossExchangeTest, ABossBeatenBeforeItsAttackIsDoneChangesNothing) {
    // Takes the boss from 4 to 0 while its attack is still running. The late end of the attack
    // must then clear the attacking flag without touching the player.
    boss->AddPower(-4);
    relay->AttackDone();
    EXPECT_EQ(player->Power(), 10);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(boss->isAttacking);
}

}  // namespace

/*
 * Checks what happens when the vehicle and an enemy meet: whose power survives, which states and
 * animations follow, and what the power labels show. The fixture picks enemies by object name and
 * sets powers through AddPower, which also raises the power updates. A test then either drives
 * through the left enemy or changes a power directly and steps frames. Tests that need another
 * level set the static runLevelOverride before restarting the world and clear it afterwards.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "combat/EnemyBaseState.h"
#include "combat/EnemyController.h"
#include "combat/PowerUIController.h"
#include "core/GameLevelsController.h"
#include "core/StateMachine.h"
#include "platform/render/TextLabel3D.h"

namespace e2e {
namespace {

using RunnerBuilder::EnemyController;

/// Level 1 ends with a group of two enemies at 93 % of the road, one in each lane.
class EnemyMeetingTest : public GameFixture {
  protected:
    static constexpr double kGroupPercent = 0.93;
    static constexpr float kLeftLane = -1.8f;

    EnemyController& Enemy(const std::string& name) {
        engine::SceneObject* object = Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<EnemyController>();
    }
    EnemyController& LeftEnemy() { return Enemy("Enemy Group 1 Enemy 1"); }
    EnemyController& RightEnemy() { return Enemy("Enemy Group 1 Enemy 2"); }
    std::vector<EnemyController*> AllEnemies() {
        std::vector<EnemyController*> all;
        GetWorld().FindObjectsOfType(all, true);
        return all;
    }
    // Passes the difference to AddPower, so bringing an enemy from 25 to 4 adds -21 and raises the
    // same update as a change in play.
    static void SetPower(EnemyController& enemy, float power) { enemy.AddPower(power - enemy.Power()); }
    void SetPlayerPower(float power) { Player().AddPower(power - Player().Power()); }
    /// Hit effects the vehicle shows now.
    int VehicleHits() {
        int hits = 0;
        for (const engine::Transform* child : Player().GetTransform().Children())
            hits += child->Name() == "Hit FX";
        return hits;
    }
    std::string PlayerLabel() { return Find("Power Label")->GetComponent<engine::TextLabel3D>()->text; }
    static std::string EnemyLabel(EnemyController& enemy) {
        return enemy.GetSceneObject().GetComponentInChildren<engine::TextLabel3D>()->text;
    }
    template <class TState>
    static bool IsIn(EnemyController& enemy) {
        // The cast gives null for a state of another type and for no state at all, so both answer
        // false.
        return dynamic_cast<TState*>(enemy.stateMachine()->CurrentState()) != nullptr;
    }

    /// Starts just before the group in the left lane and drives through it; the right enemy stands back.
    /// Answers the highest the left enemy's ragdoll rose meanwhile.
    float MeetLeftEnemy() {
        // A detection distance of 0 keeps the right enemy idle, so only the left one takes part in
        // the exchange.
        RightEnemy().detectionDistance = 0;
        // Starts at 0.87 of the road, which leaves TapStart and SteerTo their 15 frames to reach
        // the lane before the group.
        Follower().SetPercent(kGroupPercent - 0.06);
        TapStart();
        SteerTo(kLeftLane);
        const engine::Transform& ragdoll = *LeftEnemy().Ragdoll();
        float peak = ragdoll.Position().y;
        // Ends early when the player dies, so the caller sees the scene as it is right after the
        // loss.
        for (int frame = 0; frame < 120 && Player().IsAlive(); ++frame) {
            StepFrames(1);
            peak = std::max(peak, ragdoll.Position().y);
        }
        return peak;
    }
};

// The powers before a meeting and those expected after it, with the hit effects expected on the
// vehicle. Equal powers of 10 leave the player with 20; an enemy of 12 leaves a player of 10 alive
// with 4 and one hit.
struct Meeting {
    float player;
    float enemy;
    float playerAfter;
    float enemyAfter;
    int hits;
};

class EnemyExchangeTest : public EnemyMeetingTest, public ::testing::WithParamInterface<Meeting> {};

TEST_P(EnemyExchangeTest, DrivingIntoAnEnemySettlesThePowersOnce) {
    const Meeting meeting = GetParam();
    SetPlayerPower(meeting.player);
    SetPower(LeftEnemy(), meeting.enemy);
    int lost = 0;
    // The player survives every case of this test, so a single loss event is a failure.
    Manager().OnGameLost += [&lost] { ++lost; };

    const float ragdollPeak = MeetLeftEnemy();
    EXPECT_GT(ragdollPeak, 0.8f)
        << "the ragdoll is thrown up (the vehicle driving through it takes some of the throw)";
    EXPECT_FLOAT_EQ(Player().Power(), meeting.playerAfter);
    EXPECT_FLOAT_EQ(LeftEnemy().Power(), meeting.enemyAfter);
    EXPECT_EQ(VehicleHits(), meeting.hits);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(IsIn<RunnerBuilder::EnemyDeadState>(LeftEnemy()));
    EXPECT_TRUE(LeftEnemy().Ragdoll()->GetSceneObject().ActiveInHierarchy())
        << "the ragdoll took the model's place";
    EXPECT_FALSE(LeftEnemy().character->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(EnemyLabel(LeftEnemy()), "Lv. 0");
}

INSTANTIATE_TEST_SUITE_P(StrongerOrWeakerPlayer, EnemyExchangeTest,
                         ::testing::Values(Meeting{10, 10, 20, 0, 0},  // a tie goes to the player
                                           Meeting{10, 12, 4, 0, 1}));

TEST_F(EnemyMeetingTest, AnEnemyTooStrongEndsTheRunAndEveryEnemyCheers) {
    // Twice the 10 the player starts with, and too much to survive, unlike the 12 of the exchange
    // cases.
    SetPower(LeftEnemy(), 20);
    int lost = 0;
    Manager().OnGameLost += [&lost] { ++lost; };

    MeetLeftEnemy();
    EXPECT_EQ(Player().Power(), 0);
    EXPECT_FALSE(Player().IsAlive());
    EXPECT_EQ(lost, 1);
    EXPECT_FLOAT_EQ(LeftEnemy().Power(), 20) << "the winner keeps its power";
    EXPECT_EQ(EnemyLabel(LeftEnemy()), "Lv. 20");
    EXPECT_TRUE(IsShown("Fail Panel"));
    StepFrames(10);
    // The winner's own attack starts after the cheer, so only the others are still cheering.
    EXPECT_TRUE(RightEnemy().Animator()->IsInState("Win"));
    EXPECT_TRUE(LeftEnemy().Animator()->IsInState("Attack"));
    // With the ten frames above this makes 50 since the loss, by when the attack clip must have
    // ended and cleared isAttacking.
    StepFrames(40);
    EXPECT_FALSE(LeftEnemy().isAttacking) << "the attack clip reported that it is done";
}

TEST_F(EnemyMeetingTest, AnEnemyAttacksFromExactlyItsDetectionDistance) {
    StepFrames(2);
    // Detection is measured to the Body object, so the test measures to the same point. The
    // position is taken once, so later distances show the enemy's own walk.
    const glm::vec3 actor = Find("Body")->GetTransform().Position();
    const auto distance = [&](EnemyController& enemy) {
        return glm::distance(enemy.GetTransform().Position(), actor);
    };
    LeftEnemy().detectionDistance = distance(LeftEnemy());
    // One limit equals the distance exactly and the other falls short of it by the smallest float
    // step, so the pair pins the comparison as inclusive.
    RightEnemy().detectionDistance = std::nextafter(distance(RightEnemy()), 0.0f);
    StepFrames(2);
    EXPECT_TRUE(IsIn<RunnerBuilder::EnemyAttackState>(LeftEnemy()));
    EXPECT_TRUE(IsIn<RunnerBuilder::EnemyIdleState>(RightEnemy()));

    const float before = distance(LeftEnemy());
    StepFrames(60);
    EXPECT_LT(distance(LeftEnemy()), before - 1)
        << "the attacker walks at the player over the road's navigation mesh";
    EXPECT_TRUE(IsIn<RunnerBuilder::EnemyIdleState>(RightEnemy()));
}

TEST_F(EnemyMeetingTest, AnEnemysPowerStopsAtZeroWithOneUpdateAndTheHit) {
    EnemyController& enemy = LeftEnemy();
    SetPower(enemy, 4);
    StepFrames(1);
    int updates = 0;
    // Subscribed only after SetPower and a frame, so the update raised by the setup is not
    // counted; the children are counted here for the same reason.
    enemy.OnPowerUpdate += [&updates] { ++updates; };
    const size_t childrenBefore = enemy.GetTransform().Children().size();

    // 4 - 10 would be -6, but the power has to stop at 0 and still raise just one update.
    enemy.AddPower(-10);
    EXPECT_EQ(enemy.Power(), 0);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(enemy.GetTransform().Children().size(), childrenBefore + 1) << "the hit effect";
    EXPECT_FALSE(enemy.IsAlive());
    StepFrames(2);
    EXPECT_TRUE(IsIn<RunnerBuilder::EnemyDeadState>(enemy));
}

TEST_F(EnemyMeetingTest, ABeatenEnemysLabelDropsToZeroInOneFrame) {
    // The override must be set before the restart, because loading the scene picks the level;
    // index 1 is the second level. The enemy is looked up afterwards, since it belongs to the new
    // world.
    GameLevelsController::runLevelOverride = 1;
    RestartWorld();
    StartGame();
    GameLevelsController::runLevelOverride.reset();
    StepFrames(1);
    EnemyController& enemy = Enemy("Enemy Group 4 Enemy 3");
    ASSERT_EQ(EnemyLabel(enemy), "Lv. 25");
    // No frame is stepped between the change and the check, so the label has to follow within the
    // call itself, where the player's label would count.
    enemy.AddPower(-enemy.Power());
    EXPECT_EQ(EnemyLabel(enemy), "Lv. 0");
}

TEST_F(EnemyMeetingTest, ThePlayersLabelCountsInWholeNumbersAndEndsOnTheExactPower) {
    EXPECT_EQ(PlayerLabel(), "Lv. 10");
    Player().AddPower(10);
    // Keeps one entry for each change of the text, so the list holds the steps of the count and
    // not the frames.
    std::vector<std::string> shown{PlayerLabel()};
    for (int frame = 0; frame < 70; ++frame) {
        StepFrames(1);
        if (shown.back() != PlayerLabel()) shown.push_back(PlayerLabel());
    }
    ASSERT_GE(shown.size(), 10u) << "it counts, it does not jump";
    EXPECT_EQ(shown.back(), "Lv. 20");
    for (size_t index = 1; index < shown.size(); ++index) {
        // Cutting off the four characters of "Lv. " leaves the number, so "Lv. 12" is compared as
        // 12.
        EXPECT_GT(std::stoi(shown[index].substr(4)), std::stoi(shown[index - 1].substr(4)))
            << "whole numbers, rising";
    }

    Player().MuiltiplyPower(0.375f);  // 20 → 7.5
    StepFrames(30);
    // The search starts at index 3 to pass over the dot of "Lv." at index 2.
    EXPECT_EQ(PlayerLabel().find('.', 3), std::string::npos)
        << "halfway it shows a whole number: " << PlayerLabel();
    StepFrames(40);
    EXPECT_EQ(PlayerLabel(), "Lv. 7.5");
}

TEST_F(EnemyMeetingTest, AChangeMidCountRestartsFromTheShownValueAndAHiddenLabelKeepsItsValue) {
    Player().AddPower(10);
    StepFrames(30);
    const std::string halfway = PlayerLabel();
    Player().AddPower(-15);  // 20 → 5
    EXPECT_EQ(PlayerLabel(), halfway) << "the new count starts where the old one stood";
    // 50 frames fall short of the count's full second of 60; the 15 that follow bring it to 65,
    // past the end.
    StepFrames(50);
    EXPECT_NE(PlayerLabel(), "Lv. 5") << "the new count takes its own full second";
    StepFrames(15);
    EXPECT_EQ(PlayerLabel(), "Lv. 5");

    Find("Power Label")->SetActive(false);
    // The power itself goes from 5 to 10 here, while the hidden label must stay on 5 even after it
    // is shown again.
    Player().AddPower(5);
    Find("Power Label")->SetActive(true);
    StepFrames(70);
    EXPECT_EQ(PlayerLabel(), "Lv. 5") << "no count started while hidden";
}

TEST_F(EnemyMeetingTest, CallbacksOfDestroyedEnemiesAndLabelsAreNeverCalled) {
    std::vector<EnemyController*> enemies = AllEnemies();
    ASSERT_FALSE(enemies.empty());
    // Destroys the listeners while the player and the game live on. A callback left registered
    // would run on a destroyed object when the events are raised below.
    for (EnemyController* enemy : enemies) GetWorld().DestroyImmediate(enemy->GetSceneObject());
    GetWorld().DestroyImmediate(*Find("Power Label"));
    Player().AddPower(-Player().Power());  // raises the vehicle's update and the game's loss
    StepFrames(2);
    EXPECT_TRUE(IsShown("Fail Panel"));
}

TEST_F(EnemyMeetingTest, EveryEnemyOfEveryLevelShowsItsPowerOverItsHead) {
    for (int level = 0; level < 3; ++level) {
        GameLevelsController::runLevelOverride = level;
        RestartWorld();
        StartGame();
        StepFrames(1);
        const std::vector<EnemyController*> enemies = AllEnemies();
        EXPECT_GE(enemies.size(), level == 1 ? 4u : 2u) << "level " << level + 1 << ", the boss included";
        for (EnemyController* enemy : enemies) {
            if (enemy->IsBoss()) continue;  // the boss shows its power on the screen
            EXPECT_EQ(EnemyLabel(*enemy), PowerUIController::LabelText(enemy->Power())) << enemy->Name();
        }
    }
    GameLevelsController::runLevelOverride.reset();
}

}  // namespace
}  // namespace e2e

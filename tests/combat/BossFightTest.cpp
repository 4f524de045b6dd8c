/*
 * Plays a boss fight from its start to the win in a small scene built from a JSON template.
 * Starting the fight centres the vehicle and shows the boss camera; the attack then sends the boss
 * forward and opens its power display. Weapons moved into the hurt trigger lower the boss's power,
 * the display counts down to the new value over a second, and reaching zero wins the game. Tests
 * reach scene objects by name and count the manager's events, so Build has to run before anything
 * else in a test.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "combat/BossFightController.h"
#include "combat/EnemyBaseState.h"
#include "combat/EnemyController.h"
#include "combat/PowerBossUIController.h"
#include "combat/WeaponControlller.h"
#include "core/GameManager.h"
#include "core/StateMachine.h"
#include "interaction/InteractionActor.h"
#include "platform/data/Instantiate.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "runner/VehicleController.h"
#include "types/AllTypes.h"

namespace {

using RunnerBuilder::EnemyController;

// The same spot at which the template places the three actors. It lies far outside the 2-unit hurt
// box at the origin, so an actor put here has left the trigger.
constexpr glm::vec3 kAway{0, 0, -30};

/// A vehicle, the boss with its hurt trigger (at the origin), the boss display, the fight and three actors
/// waiting away from the trigger: a melee weapon and a projectile, both of power 10, and a stone.
class BossFightTest : public combattest::FightFixture {
  protected:
    // The manager comes first because the win and start counters subscribe to it. The vehicle
    // starts at x = 2.5, off the centre line, so that centring it has a visible effect.
    void Build(float bossPower) {
        MakeVehicleAndManager({2.5f, 1, 40});
        manager->OnGameWon += [this] { ++won; };
        manager->OnFightStart += [this] { ++fightStarts; };
        // Written before the fight template, whose hurt controller names this file as its hit
        // effect.
        WriteAsset("hit.template.json", R"({"objects": [{"id": 1, "name": "Hit"}]})");
        // Numbers in the fields refer to ids in the same template: "boss": 2 is the
        // EnemyController component, not an object. Braces are doubled because the text passes
        // through fmt, and the single {} receives the boss's power. The panel and the boss camera
        // start inactive, which lets tests see them being switched on.
        Place("fight.template.json", fmt::format(R"({{"objects": [
            {{"id": 100, "name": "Level"}},
            {{"id": 1, "name": "Boss", "parent": 100, "components": [
              {{"type": "RunnerBuilder::EnemyController", "id": 2,
                "fields": {{"power": {}, "isBoss": true, "character": 3, "targetAim": 8}}}}]}},
            {{"id": 3, "name": "Model", "parent": 1, "components": [
              {{"type": "Animator", "id": 4}}, {{"type": "CharacterAnimationController", "id": 5}}]}},
            {{"id": 8, "name": "Aim", "parent": 1, "transform": {{"position": [0, 2, 0]}}}},
            {{"id": 9, "name": "Hurt", "parent": 1, "components": [
              {{"type": "BoxCollider", "id": 10, "fields": {{"size": [2, 2, 2], "isTrigger": true}}}},
              {{"type": "BossHurtController", "id": 11,
                "fields": {{"boss": 2, "hitFX": "hit.template.json", "allowMultiple": true}}}},
              {{"type": "InteractionTrigger", "id": 12, "fields": {{"controller": 11, "actorType": "Weapon"}}}}]}},
            {{"id": 20, "name": "Panel", "parent": 100, "active": false}},
            {{"id": 21, "name": "Counter", "parent": 20, "components": [{{"type": "Text", "id": 22}}]}},
            {{"id": 23, "name": "Bar", "parent": 20, "components": [{{"type": "UiImage", "id": 24}}]}},
            {{"id": 25, "name": "Boss Display", "parent": 100, "components": [{{"type": "PowerBossUIController", "id": 26,
                "fields": {{"content": 20, "counterTxt": 22, "fillableImage": 24}}}}]}},
            {{"id": 30, "name": "Boss Cam", "parent": 100, "active": false}},
            {{"id": 31, "name": "Fight", "parent": 100, "components": [{{"type": "BossFightController", "id": 32,
                "fields": {{"boss": 2, "BossCam": 30}}}}]}},
            {{"id": 40, "name": "Sword", "parent": 100, "transform": {{"position": [0, 0, -30]}}, "components": [
              {{"type": "SphereCollider", "id": 41, "fields": {{"radius": 0.5}}}},
              {{"type": "InteractionActor", "id": 42, "fields": {{"actorType": "Weapon"}}}},
              {{"type": "WeaponControlller", "id": 43}}]}},
            {{"id": 50, "name": "Bolt", "parent": 100, "transform": {{"position": [0, 0, -30]}}, "components": [
              {{"type": "SphereCollider", "id": 51, "fields": {{"radius": 0.5}}}},
              {{"type": "InteractionActor", "id": 52, "fields": {{"actorType": "Weapon"}}}},
              {{"type": "WeaponControlller", "id": 53, "fields": {{"isProjectile": true}}}}]}},
            {{"id": 60, "name": "Stone", "parent": 100, "transform": {{"position": [0, 0, -30]}}, "components": [
              {{"type": "SphereCollider", "id": 61, "fields": {{"radius": 0.5}}}},
              {{"type": "InteractionActor", "id": 62, "fields": {{"actorType": "Weapon"}}}}]}}]}})",
                                                 bossPower));
        // Looked up after Place, since the components exist only once the template has been
        // instantiated.
        boss = GetWorld().FindObjectOfType<EnemyController>();
        fight = GetWorld().FindObjectOfType<BossFightController>();
        StepFrames(1);
    }

    // The flag true takes in inactive objects; without it the panel, its children and the boss
    // camera could not be found before they are shown. A destroyed object yields null, which the
    // tests use to prove that a projectile or an effect is gone.
    engine::SceneObject* Find(const std::string& name) {
        std::vector<engine::Transform*> all;
        GetWorld().FindObjectsOfType(all, true);
        for (engine::Transform* transform : all) {
            if (transform->Name() == name) return &transform->GetSceneObject();
        }
        return nullptr;
    }
    std::string Counter() { return Find("Counter")->GetComponent<engine::Text>()->text; }
    // A share from 0 to 1 of the power the boss started with: 90 of 100 reads 0.9.
    float Bar() { return Find("Bar")->GetComponent<engine::UiImage>()->fillAmount; }
    /// Into the hurt trigger for a frame and out again.
    void Hit(const std::string& weapon) {
        // Placing the weapon does not hit by itself; the overlap is noticed in the frames stepped
        // afterwards.
        Find(weapon)->GetTransform().SetPosition({0, 0, 0});
        StepFrames(2);
        // Looked up again instead of keeping the first pointer, because a projectile may have been
        // destroyed by its own hit.
        if (engine::SceneObject* still = Find(weapon)) still->GetTransform().SetPosition(kAway);
        // Leaves time for the exit from the trigger to be noticed and for a spent projectile to
        // disappear.
        StepFrames(3);
    }
    // The order matters: an Attack before StartFight is ignored.
    void StartAndAttack() {
        fight->StartFight();
        fight->Attack();
    }

    EnemyController* boss = nullptr;
    BossFightController* fight = nullptr;
    int won = 0;
    int fightStarts = 0;
};

TEST_F(BossFightTest, StartingTheFightCentresTheVehicleOnceAndShowsTheBossCamera) {
    Build(100);
    fight->StartFight();
    // Only x changes, from 2.5 to 0; height and distance along the track are kept.
    EXPECT_EQ(vehicle->GetTransform().Position(), glm::vec3(0, 1, 40));
    EXPECT_TRUE(manager->isfighting);
    EXPECT_FALSE(manager->fightStarted) << "the attack button starts the fight proper";
    EXPECT_TRUE(Find("Boss Cam")->ActiveSelf());
    EXPECT_FALSE(Find("Panel")->ActiveSelf());

    // Moved off centre again, so that a second centring would show as x going back to 0.
    vehicle->GetTransform().SetPosition({1, 1, 40});
    fight->StartFight();
    EXPECT_EQ(fightStarts, 1);
    EXPECT_EQ(vehicle->GetTransform().Position().x, 1) << "a second start changes nothing";
}

TEST_F(BossFightTest, TheAttackActsOnceAfterTheStartSendingTheBossAndShowingItsPower) {
    Build(100);
    int attacks = 0;
    manager->OnFightHasStarted += [&attacks] { ++attacks; };
    fight->Attack();
    EXPECT_EQ(attacks, 0) << "no attack before the fight has started";
    StartAndAttack();
    // Called again within a running fight. The counter must stay at 1, so listeners start their
    // part of the fight once.
    fight->Attack();
    EXPECT_EQ(attacks, 1);
    EXPECT_TRUE(manager->fightStarted);
    EXPECT_TRUE(Find("Panel")->ActiveSelf());
    EXPECT_EQ(Counter(), "100");
    EXPECT_FLOAT_EQ(Bar(), 1);
    StepFrames(2);  // a state change goes through its transition on the next frame
    // The cast gives null for any other state, so this checks the state's type.
    EXPECT_NE(dynamic_cast<RunnerBuilder::EnemyAttackState*>(boss->stateMachine()->CurrentState()), nullptr);
}

TEST_F(BossFightTest, AHitCountsTheDisplayDownOverItsDurationAndASecondHitRestartsFromTheShownValue) {
    Build(100);
    StartAndAttack();
    // Placed by hand instead of through Hit, which would spend extra frames; the half-second below
    // is measured from close to the hit.
    Find("Sword")->GetTransform().SetPosition({0, 0, 0});
    StepFrames(2);
    EXPECT_FLOAT_EQ(boss->Power(), 90);
    StepSeconds(0.5);
    const std::string halfway = Counter();
    // Halfway from 100 to 90 is 95. The frames already stepped may have taken the count just past
    // it, so 94 is accepted as well.
    EXPECT_TRUE(halfway == "95" || halfway == "94") << halfway;
    EXPECT_NE(Find("Boss"), nullptr);
    // Together with the half-second above this makes 1.1 seconds, past the end of the one-second
    // count.
    StepSeconds(0.6);
    EXPECT_EQ(Counter(), "90");
    EXPECT_FLOAT_EQ(Bar(), 0.9f);
    EXPECT_NE(Find("Sword"), nullptr) << "a melee weapon stays after its hit";

    // The sword has to leave and come back, because staying inside gives no new entry. The frames
    // between let the exit register.
    Find("Sword")->GetTransform().SetPosition(kAway);
    StepFrames(3);
    Find("Sword")->GetTransform().SetPosition({0, 0, 0});
    StepFrames(2);
    StepSeconds(0.5);
    // From 90 to 80 over a second: half-way shows about 85, not a value counted from 100.
    const float shown = std::stof(Counter());
    // Had the count restarted from 100, it would stand near 90 here and fall outside this range.
    EXPECT_GE(shown, 84);
    EXPECT_LE(shown, 86);
    StepSeconds(0.6);
    EXPECT_EQ(Counter(), "80");
    // Measured against the starting 100, not against the 90 left before this hit, which would give
    // about 0.89.
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
}

TEST_F(BossFightTest, AProjectileIsSpentWhenItsHitEndsAndTheHitShowsAtTheAimPoint) {
    Build(100);
    StartAndAttack();
    Hit("Bolt");
    EXPECT_FLOAT_EQ(boss->Power(), 90);
    EXPECT_EQ(Find("Bolt"), nullptr);
    const engine::SceneObject* hit = Find("Hit");
    ASSERT_NE(hit, nullptr);
    // The effect hangs under the boss's aim point, so it moves along with the boss. With the boss
    // at the origin, the aim's offset of 2 is also its world height.
    EXPECT_EQ(hit->GetTransform().Parent()->Name(), "Aim");
    EXPECT_EQ(hit->GetTransform().Position(), glm::vec3(0, 2, 0));
    StepSeconds(2.1);
    EXPECT_EQ(Find("Hit"), nullptr) << "the hit effect goes after 2 seconds";
}

TEST_F(BossFightTest, ABossBroughtBelowZeroDiesAtZeroOnTheNextFrameAndWinsOnce) {
    // A hit of 10 on a power of 5 would leave -5, so the zero checked below shows that power is
    // held at its lower limit.
    Build(5);
    StartAndAttack();
    Find("Sword")->GetTransform().SetPosition({0, 0, 0});
    // Steps single frames to stop on the very one in which the hit lands. Stepping a fixed number
    // could already include the win and spoil the check that it comes a frame later. The limit of
    // 5 keeps a hit that never lands from looping forever.
    for (int frame = 0; frame < 5 && boss->Power() > 0; ++frame) StepFrames(1);
    EXPECT_FLOAT_EQ(boss->Power(), 0);
    EXPECT_EQ(won, 0);
    StepFrames(1);
    EXPECT_EQ(won, 1) << "won on the frame after the hit";
    // Another weapon strikes the dead boss; the win must not be raised again, and the display must
    // still finish at zero.
    Hit("Bolt");
    StepSeconds(1.1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(Counter(), "0");
    EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(BossFightTest, ABossWithoutPowerShowsAnEmptyBar) {
    // With a starting power of 0 the bar's share would be 0 / 0, which is NaN in floating point.
    // The display has to read as empty instead.
    Build(0);
    StartAndAttack();
    StepSeconds(1.1);
    EXPECT_EQ(Counter(), "0");
    EXPECT_FLOAT_EQ(Bar(), 0);
}

TEST_F(BossFightTest, AnActorWithoutAWeaponChangesNothing) {
    Build(100);
    StartAndAttack();
    // The stone carries the actor type the trigger asks for, so it passes that filter, but it has
    // no weapon component to take a damage value from.
    Hit("Stone");
    EXPECT_FLOAT_EQ(boss->Power(), 100);
    EXPECT_EQ(Find("Hit"), nullptr);
}

}  // namespace

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "combat/BossFightController.h"
#include "combat/BulletMovement.h"
#include "combat/BulletSpawn.h"
#include "combat/EnemyController.h"
#include "combat/ProjectileShooterController.h"
#include "core/GameManager.h"
#include "interaction/InteractionActor.h"
#include "platform/data/Instantiate.h"
#include "platform/input/InputSource.h"
#include "runner/VehicleController.h"
#include "types/AllTypes.h"

namespace {

constexpr glm::vec3 kMuzzle{0, 0, 0};
constexpr glm::vec3 kAim{0, 2, 20};

/// A vehicle, a boss aiming at kAim whose hurt trigger stands well off the flight line, the fight, and a
/// ranged weapon whose shooting clip fires at its start. The projectile waits hidden at the muzzle.
class ProjectileWeaponTest : public combattest::FightFixture {
  protected:
    void Build(const char* trajectory) {
        MakeVehicleAndManager();
        WriteAsset("idle.asset.json", R"({"type": "AnimationClip", "fields": {"length": 1, "loop": true}})");
        WriteAsset("fire.asset.json", R"({"type": "AnimationClip", "fields": {"length": 0.2,
            "events": [{"time": 0, "method": "OnShootAnimation"}]}})");
        WriteAsset("shooter.controller.asset.json", R"({"type": "AnimatorController", "fields": {
            "parameters": [{"name": "Shoot", "type": "Trigger"}, {"name": "Dead", "type": "Trigger"}],
            "states": [{"name": "Idle", "clip": "idle.asset.json"}, {"name": "Fire", "clip": "fire.asset.json"}],
            "defaultState": "Idle",
            "transitions": [{"anyState": true, "to": "Fire", "conditions": [{"parameter": "Shoot", "mode": "If"}]},
                            {"from": "Fire", "to": "Idle", "exitTime": 1}]}})");
        Place("weapon.template.json", fmt::format(R"({{"objects": [
            {{"id": 100, "name": "Level"}},
            {{"id": 1, "name": "Boss", "parent": 100, "transform": {{"position": [0, 0, 20]}}, "components": [
              {{"type": "RunnerBuilder::EnemyController", "id": 2,
                "fields": {{"power": 100, "isBoss": true, "character": 3, "targetAim": 8}}}}]}},
            {{"id": 3, "name": "Model", "parent": 1, "components": [
              {{"type": "Animator", "id": 4}}, {{"type": "CharacterAnimationController", "id": 5}}]}},
            {{"id": 8, "name": "Aim", "parent": 1, "transform": {{"position": [0, 2, 0]}}}},
            {{"id": 9, "name": "Hurt", "parent": 100, "transform": {{"position": [50, 0, 0]}}, "components": [
              {{"type": "BoxCollider", "id": 10, "fields": {{"size": [2, 2, 2], "isTrigger": true}}}},
              {{"type": "BossHurtController", "id": 11, "fields": {{"boss": 2, "allowMultiple": true}}}},
              {{"type": "InteractionTrigger", "id": 12, "fields": {{"controller": 11, "actorType": "Weapon"}}}}]}},
            {{"id": 31, "name": "Fight", "parent": 100, "components": [{{"type": "BossFightController", "id": 32,
                "fields": {{"boss": 2}}}}]}},
            {{"id": 40, "name": "Cannon", "parent": 100, "components": [
              {{"type": "Animator", "id": 41, "fields": {{"controller": "shooter.controller.asset.json"}}}},
              {{"type": "ProjectileShooterAnimationController", "id": 42}},
              {{"type": "ProjectileShooterController", "id": 43, "fields": {{"projectile": 53,
                "trajectory": "{}", "animationController": 42, "shootFX": 60}}}}]}},
            {{"id": 50, "name": "Shell", "parent": 40, "active": false, "components": [
              {{"type": "SphereCollider", "id": 51, "fields": {{"radius": 0.3}}}},
              {{"type": "InteractionActor", "id": 52, "fields": {{"actorType": "Weapon"}}}},
              {{"type": "WeaponControlller", "id": 53, "fields": {{"isProjectile": true}}}}]}},
            {{"id": 60, "name": "Flash", "parent": 40, "active": false}}]}})",
                                                  trajectory));
        fight = GetWorld().FindObjectOfType<BossFightController>();
        shooter = GetWorld().FindObjectOfType<ProjectileShooterController>();
        StepFrames(1);
    }

    /// The fired copies: active shells (the original stays hidden).
    std::vector<engine::SceneObject*> Shots() {
        std::vector<WeaponControlller*> all;
        GetWorld().FindObjectsOfType(all);
        std::vector<engine::SceneObject*> shots;
        for (WeaponControlller* weapon : all) shots.push_back(&weapon->GetSceneObject());
        return shots;
    }
    int Flashes() {
        std::vector<engine::Transform*> all;
        GetWorld().FindObjectsOfType(all);
        int flashes = 0;
        for (const engine::Transform* transform : all) flashes += transform->Name() == "Flash";
        return flashes;
    }

    /// One shot that never touches the boss: at mid-flight it is `lift` above the straight line from the
    /// muzzle to the aim point; it lands after a second and is gone.
    void ExpectFlight(const char* trajectory, float lift) {
        Build(trajectory);
        shooter->OnShoot();
        ASSERT_EQ(Shots().size(), 1u);
        engine::Transform& shot = Shots().front()->GetTransform();
        EXPECT_EQ(shot.Parent(), nullptr);
        StepSeconds(0.5);
        const glm::vec3 at = shot.Position();
        // Height above the straight line at the distance covered so far.
        const float along = (at.z - kMuzzle.z) / (kAim.z - kMuzzle.z);
        EXPECT_GT(along, 0.2f);
        EXPECT_LT(along, 0.9f);
        EXPECT_NEAR(at.y - glm::mix(kMuzzle.y, kAim.y, along), lift, 0.15f);
        StepSeconds(0.45);
        ASSERT_EQ(Shots().size(), 1u);
        EXPECT_NEAR(shot.Position().z, kAim.z, 0.1f) << "all but landed";
        StepSeconds(0.1);
        EXPECT_TRUE(Shots().empty()) << "spent at the end of its flight";
    }

    BossFightController* fight = nullptr;
    ProjectileShooterController* shooter = nullptr;
};

TEST_F(ProjectileWeaponTest, TheFirstShotComesHalfASecondAfterTheAttackAndNoneBefore) {
    Build("Straight");
    fight->StartFight();
    StepSeconds(1);
    EXPECT_TRUE(Shots().empty()) << "no shot before the attack button";

    fight->Attack();
    double firstShot = -1;
    const double attackedAt = GetWorld().GetTime().unscaledTime;
    while (firstShot < 0 && GetWorld().GetTime().unscaledTime - attackedAt < 2) {
        StepFrames(1);
        if (!Shots().empty()) firstShot = GetWorld().GetTime().unscaledTime - attackedAt;
    }
    EXPECT_NEAR(firstShot, 0.5, 0.05);
    EXPECT_EQ(Flashes(), 1) << "the muzzle flash of the shot";
    StepSeconds(3);
    // Two shots a second, each copy and each flash living a second: never more than two of either at once.
    EXPECT_LE(Flashes(), 2);
    EXPECT_LE(Shots().size(), 2u);
    EXPECT_GE(Shots().size(), 1u);
}

TEST_F(ProjectileWeaponTest, AnArcRisesSevenAboveTheStraightLineAndTheCopyIsSpentWhenItLands) {
    ExpectFlight("Arc", 7);
}

TEST_F(ProjectileWeaponTest, AStraightShotKeepsToTheLineAndIsSpentWhenItArrives) {
    ExpectFlight("Straight", 0);
}

/// Holds the primary pointer button down from `from` on.
class HeldPointer : public engine::InputSource {
  public:
    explicit HeldPointer(std::uint64_t from) : from(from) {}
    void Poll(std::uint64_t frame, const engine::PointLocator&,
              std::vector<engine::InputEvent>& out) override {
        if (frame == from) out.push_back({.kind = engine::InputEvent::Kind::PointerDown, .x = 10, .y = 10});
    }

  private:
    std::uint64_t from;
};

TEST_F(ProjectileWeaponTest, StandAloneEffectsMoveAndSpawnOrLogWhatTheyLack) {
    WriteAsset("spark.template.json", R"({"objects": [{"id": 1, "name": "Spark"}]})");
    WriteAsset("effects.template.json", R"({"objects": [
        {"id": 100, "name": "Effects"},
        {"id": 1, "name": "Bullet", "parent": 100, "transform": {"rotation": [0, 90, 0]}, "components": [
          {"type": "BulletMovement", "id": 2, "fields": {"speed": 3}}]},
        {"id": 3, "name": "Idle Bullet", "parent": 100, "components": [{"type": "BulletMovement", "id": 4}]},
        {"id": 5, "name": "Gun", "parent": 100, "components": [{"type": "BulletSpawn", "id": 6,
            "fields": {"FirePoint": 7, "vfx": ["spark.template.json"]}}]},
        {"id": 7, "name": "Fire Point", "parent": 100, "transform": {"position": [1, 2, 3]}},
        {"id": 8, "name": "Broken Gun", "parent": 100, "components": [{"type": "BulletSpawn", "id": 9,
            "fields": {"vfx": ["spark.template.json"]}}]}]})");
    std::string error;
    auto* original = Assets().Load<engine::ObjectTemplate>("effects.template.json", error);
    ASSERT_NE(original, nullptr) << error;
    engine::SceneObject* made = engine::Instantiation::Instantiate(GetWorld(), *original);
    ASSERT_NE(made, nullptr);
    GetWorld().SetInputSource(std::make_unique<HeldPointer>(GetWorld().GetTime().frameCount + 3));
    StepFrames(2);
    EXPECT_EQ(log_.Count("No speed"), 2u);
    EXPECT_EQ(log_.Count("No Fire Point"), 0u) << "nothing to spawn while the pointer is up";
    StepSeconds(1);
    const glm::vec3 moved = made->GetTransform().Find("Bullet")->Position();
    EXPECT_NEAR(moved.x, 3 * (1 + 2 * kFrameDelta), 0.1f) << "three units a second along its own forward";
    EXPECT_NEAR(moved.z, 0, 1e-4f);

    std::vector<engine::Transform*> all;
    GetWorld().FindObjectsOfType(all);
    int sparks = 0;
    for (const engine::Transform* transform : all) {
        if (transform->Name() != "Spark") continue;
        ++sparks;
        EXPECT_EQ(transform->Position(), glm::vec3(1, 2, 3));
    }
    EXPECT_GT(sparks, 50) << "one a frame while held";
    EXPECT_EQ(log_.Count("No Fire Point"), static_cast<size_t>(sparks));
}

}  // namespace

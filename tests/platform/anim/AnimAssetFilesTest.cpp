/*
 * Plays a small enemy from asset files alone: two clips, a controller, an override and an object
 * template, written by the fixture's constructor. Spawn instantiates the template, whose animator
 * names the controller, which in turn names the clips. The tests then set parameters, step time
 * and look at the state, the pose and the calls the receiver got from clip events. The paths
 * inside the files link them, so renaming one means changing the files that refer to it.
 */
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "AnimTestFixture.h"
#include "platform/data/Instantiate.h"

using testing::ElementsAre;

namespace animtest {
namespace {

// The example of docs/animation.md, with the test's receiver in place of the game's component.
class AnimAssetFilesTest : public AnimFixture {
  protected:
    AnimAssetFilesTest() {
        WriteAsset("clips/idle.asset.json", R"({"type": "AnimationClip", "fields": {
  "length": 1, "loop": true,
  "tracks": [{"path": "Body", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0.1, 0]},
                                           {"time": 1, "value": [0, 0, 0]}]}]}})");
        // The arm reaches -90 degrees at 0.3 s, the time of the AttackHit event, and is back at 0
        // when the clip ends at 0.6 s.
        WriteAsset("clips/attack.asset.json", R"({"type": "AnimationClip", "fields": {
  "length": 0.6,
  "tracks": [{"path": "Body/Arm", "eulerAngles": [{"time": 0, "value": [0, 0, 0]},
                                                  {"time": 0.3, "value": [-90, 0, 0]},
                                                  {"time": 0.6, "value": [0, 0, 0]}]}],
  "events": [{"time": 0.3, "method": "AttackHit"}, {"time": 0.5, "method": "Shout", "argument": "swing"}]}})");
        // Carries a name of its own, unlike the attack clip, which is known by its file name
        // "attack". It has no Shout event, so the calls received show which of the two clips was
        // played.
        WriteAsset("clips/brute_attack.asset.json",
                   R"({"type": "AnimationClip", "name": "Brute attack", "fields": {
  "length": 1.2,
  "events": [{"time": 0.8, "method": "AttackHit"}]}})");
        // Idle has two ways out, and Attack returns to Idle without a condition once its clip has
        // played through, at exitTime 1. Die needs no clip and can be reached from any state.
        WriteAsset("controllers/enemy.asset.json", R"({"type": "AnimatorController", "fields": {
  "parameters": [{"name": "Attack", "type": "Trigger"},
                 {"name": "Speed", "type": "Float", "default": 0},
                 {"name": "Dead", "type": "Bool"}],
  "states": [{"name": "Idle", "clip": "clips/idle.asset.json"},
             {"name": "Run", "clip": "clips/idle.asset.json", "speed": 2},
             {"name": "Attack", "clip": "clips/attack.asset.json"},
             {"name": "Die"}],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.1}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1},
    {"anyState": true, "to": "Die", "conditions": [{"parameter": "Dead", "mode": "If"}]}]}})");
        // The pair is keyed by the original clip, not by the state, so the controller itself stays
        // as it is.
        WriteAsset("overrides/brute.asset.json", R"({"type": "AnimatorOverrideController", "fields": {
  "clips": [{"original": "clips/attack.asset.json", "replacement": "clips/brute_attack.asset.json"}]}})");
        // The ids and parents build Enemy, Body and Arm as a chain, which the track paths "Body"
        // and "Body/Arm" need to find their targets below the animator.
        WriteAsset("templates/enemy.template.json", R"({"objects": [
  {"id": 1, "name": "Enemy", "components": [
    {"type": "animtest::Receiver"},
    {"type": "Animator", "fields": {"controller": "controllers/enemy.asset.json", "speed": 1}}]},
  {"id": 2, "name": "Body", "parent": 1},
  {"id": 3, "name": "Arm", "parent": 2}]})");
    }

    engine::SceneObject& Spawn() {
        auto* enemy = engine::Instantiation::Instantiate(
            GetWorld(), Load<engine::ObjectTemplate>("templates/enemy.template.json"));
        // A failed instantiation ends the test with an exception, as the reference returned below
        // needs an object.
        if (enemy == nullptr) throw std::runtime_error("no instance");
        return *enemy;
    }
};

TEST_F(AnimAssetFilesTest, TheDocumentedExamplePlaysFromFiles) {
    engine::SceneObject& enemy = Spawn();
    auto& animator = *enemy.GetComponent<engine::Animator>();
    auto& receiver = *enemy.GetComponent<Receiver>();
    engine::Transform& arm = *enemy.GetTransform().Find("Body/Arm");
    // Halfway between the keys at 0 s and 0.5 s, Body stands at half of 0.1, that is 0.05.
    StepSeconds(0.25);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_NEAR(enemy.GetTransform().Find("Body")->LocalPosition().y, 0.05f, 1e-3f);

    animator.SetFloat("Speed", 1);
    StepFrames(1);
    EXPECT_TRUE(animator.IsInState("Run"));
    animator.SetFloat("Speed", 0);
    // The trigger is set while the animator is still in Run, which has no way to Attack. It must
    // stay set through the change to Idle and be used up one frame later.
    animator.SetTrigger("Attack");
    StepFrames(1);
    EXPECT_TRUE(animator.IsInState("Idle")) << "one transition a frame";
    StepFrames(1);
    EXPECT_TRUE(animator.IsInState("Attack"));
    // Lands on the -90 degree key. The angle of a rotation carries no sign, so 90 is expected,
    // with 2 degrees of room for the frame grid.
    StepSeconds(0.3);
    EXPECT_NEAR(glm::degrees(glm::angle(arm.LocalRotation())), 90, 2);
    // 0.3 + 0.35 = 0.65 s is past the clip's 0.6 s, so both events have fired once and the exit
    // has led back to Idle.
    StepSeconds(0.35);
    EXPECT_THAT(receiver.calls, ElementsAre("AttackHit", "Shout(swing)"));
    EXPECT_TRUE(animator.IsInState("Idle"));

    animator.SetBool("Dead", true);
    StepFrames(1);
    EXPECT_TRUE(animator.IsInState("Die"));
}

TEST_F(AnimAssetFilesTest, OverridesFromAFileReplaceTheAttackOfOneInstance) {
    engine::SceneObject& brute = Spawn();
    engine::SceneObject& grunt = Spawn();
    auto& bruteAnimator = *brute.GetComponent<engine::Animator>();
    // Set on one animator only; the other enemy shares the controller and must keep the original
    // clip.
    bruteAnimator.SetOverrides(&Load<engine::AnimatorOverrideController>("overrides/brute.asset.json"));
    for (auto* enemy : {&brute, &grunt}) enemy->GetComponent<engine::Animator>()->SetTrigger("Attack");
    StepFrames(1);
    EXPECT_EQ(bruteAnimator.CurrentClip()->Name(), "Brute attack");
    EXPECT_EQ(grunt.GetComponent<engine::Animator>()->CurrentClip()->Name(), "attack");
    // One second passes the brute's hit at 0.8 s but not the end of its clip at 1.2 s, while the
    // grunt has long finished its 0.6 s attack.
    StepSeconds(1);
    EXPECT_THAT(brute.GetComponent<Receiver>()->calls, ElementsAre("AttackHit"));
    EXPECT_THAT(grunt.GetComponent<Receiver>()->calls, ElementsAre("AttackHit", "Shout(swing)"));
}

}  // namespace
}  // namespace animtest

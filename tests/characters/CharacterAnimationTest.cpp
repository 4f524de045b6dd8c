/*
 * Checks the component that links a character's animator to game code: effect events passed on to
 * subscribers, attack clips replaced per character, and the ragdoll switch. Models are built from
 * an animator controller whose states carry the names of their clips, so a test can play a state
 * by name and see which clip comes out. Several models may share one controller, which is why
 * replacements must live in an override set belonging to the single character.
 */
#include <gtest/gtest.h>

#include "characters/CharacterAnimationController.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "support/WorldFixture.h"

namespace {

class CharacterAnimationTest : public engine::testing::WorldFixture {
  protected:
    engine::AnimationClip& Clip(const char* name) {
        return GetWorld().CreateAsset<engine::AnimationClip>(name);
    }

    /// A controller with an "Idle" state and one state per clip.
    engine::AnimatorController& Controller(std::initializer_list<engine::AnimationClip*> clips) {
        auto& controller = GetWorld().CreateAsset<engine::AnimatorController>("Controller");
        // The state takes its clip's name, so the clip name chosen by a test is also the state
        // name that `PlayedIn` must be given.
        for (engine::AnimationClip* clip : clips) controller.states.push_back({clip->Name(), clip, 1});
        return controller;
    }

    // The object stays inactive until the animator has its controller and both components exist,
    // so activation sees a complete model whatever the order of the components.
    CharacterAnimationController& Model(engine::AnimatorController& controller) {
        engine::SceneObject& object = Create("Model");
        object.SetActive(false);
        object.AddComponent<engine::Animator>().SetController(&controller);
        auto& animation = object.AddComponent<CharacterAnimationController>();
        object.SetActive(true);
        return animation;
    }

    // Plays the state and reads the clip back at once, without stepping a frame. The result is the
    // clip after overrides, not the one stored in the shared controller.
    static const engine::AnimationClip* PlayedIn(CharacterAnimationController& model, const char* state) {
        model.Animator()->Play(state);
        return model.Animator()->CurrentClip();
    }
};

TEST_F(CharacterAnimationTest, PlayFxDeliversItsIndexWithTheComponentAsSender) {
    CharacterAnimationController& model = Model(Controller({}));
    model.AttackDone();  // nobody listens: nothing to do, nothing to break
    std::vector<std::pair<engine::Object*, int>> seen;
    model.OnPlayFx.Subscribe(
        [&](engine::Object* sender, const PlayFxEventArgs& args) { seen.emplace_back(sender, args.index); });
    model.PlayFX(3);
    EXPECT_EQ(seen, (std::vector<std::pair<engine::Object*, int>>{{&model, 3}}));
}

TEST_F(CharacterAnimationTest, AnAttackClipOverrideChangesOneCharacterOnly) {
    engine::AnimationClip& attack = Clip("Attack");
    engine::AnimationClip& attack0 = Clip("Attack0");
    engine::AnimatorController& shared = Controller({&attack, &attack0});
    // Both models use the same controller asset, so an override written into that asset would show
    // up in `second` too.
    CharacterAnimationController& first = Model(shared);
    CharacterAnimationController& second = Model(shared);
    engine::AnimationClip& punch = Clip("Punch");
    engine::AnimationClip& kick = Clip("Kick");

    first.OverrideAttackClip(&punch);
    first.OverrideAttackClip(0, &kick);
    EXPECT_EQ(PlayedIn(first, "Attack"), &punch);
    EXPECT_EQ(PlayedIn(first, "Attack0"), &kick) << "index 0 names Attack0, not Attack";
    EXPECT_EQ(PlayedIn(second, "Attack"), &attack);
    EXPECT_EQ(PlayedIn(second, "Attack0"), &attack0);

    // Attack already maps to Punch here, so the lookup must still go by the state's original clip
    // and not by the one now playing.
    first.OverrideAttackClip(&kick);
    EXPECT_EQ(PlayedIn(first, "Attack"), &kick) << "a second override replaces the first";
}

TEST_F(CharacterAnimationTest, ACharactersOwnOverrideSetGoesWithIt) {
    CharacterAnimationController& model = Model(Controller({}));
    // The handle does not keep the asset alive and turns false once the asset is destroyed, which
    // makes it usable as a probe afterwards.
    const engine::Ref<engine::AnimatorOverrideController> own = model.Animator()->Overrides();
    ASSERT_TRUE(own);
    GetWorld().Destroy(model.GetSceneObject());
    // `Destroy` is not the immediate variant, so a frame is stepped before the result is checked.
    StepFrames(1);
    EXPECT_FALSE(own) << "assets outlive scenes; a per-character copy must not pile up";
}

TEST_F(CharacterAnimationTest, RagdollWithoutARagdollControllerOnlyStopsAndRestartsTheAnimator) {
    CharacterAnimationController& model = Model(Controller({}));
    model.EnableRagdoll();
    EXPECT_FALSE(model.Animator()->IsEnabled());
    model.DisableRagdoll();
    EXPECT_TRUE(model.Animator()->IsEnabled());
}

}  // namespace

#pragma once

#include "characters/ICharacterAnimationController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/Ref.h"

/// Which effect an animation asks to play.
struct PlayFxEventArgs : engine::EventArgs {
    explicit PlayFxEventArgs(int index) : index(index) {}
    int index;
};

/// Sits on a character's model next to its animator. It turns the clips' event calls into events that
/// gameplay subscribes to, swaps the attack clip of this character alone, and hands the model between
/// animation and ragdoll physics. It runs before the default order so that the animator is ready for the
/// character's creation.
class CharacterAnimationController : public engine::Component, public ICharacterAnimationController {
  public:
    int ExecutionOrder() const override { return -1; }

    engine::GuardedEvent<engine::EventArgs> OnAttackBegin;
    engine::GuardedEvent<engine::EventArgs> OnAttackHit;
    engine::GuardedEvent<engine::EventArgs> OnAttackDone;
    engine::GuardedEvent<engine::EventArgs> OnSpawnProjectiles;
    engine::GuardedEvent<engine::EventArgs> OnLaunchProjectiles;
    engine::GuardedEvent<PlayFxEventArgs> OnPlayFx;

    engine::Animator* Animator() const override { return animator.Get(); }

    // Entry points the clips call by name.
    void AttackBegin();
    void AttackHit();
    void AttackDone();
    void SpawnProjectiles();
    void LaunchProjectiles();
    void PlayFX(int index);

    /// Plays `clip` wherever the controller plays the clip named "Attack", for this character only.
    void OverrideAttackClip(engine::AnimationClip* clip);
    /// The same for the clip named "Attack" followed by `index` ("Attack2").
    void OverrideAttackClip(int index, engine::AnimationClip* clip);

    /// Stops the animator and, when the model has a ragdoll, lets physics take it.
    void EnableRagdoll();
    /// Takes the model back from physics and animates it again.
    void DisableRagdoll();

    static void Reflect(engine::TypeBuilder<CharacterAnimationController>& type) {
        type.Method("AttackBegin", &CharacterAnimationController::AttackBegin)
            .Method("AttackHit", &CharacterAnimationController::AttackHit)
            .Method("AttackDone", &CharacterAnimationController::AttackDone)
            .Method("SpawnProjectiles", &CharacterAnimationController::SpawnProjectiles)
            .Method("LaunchProjectiles", &CharacterAnimationController::LaunchProjectiles)
            .Method("PlayFX", &CharacterAnimationController::PlayFX)
            .Method("EnableRagdoll", &CharacterAnimationController::EnableRagdoll)
            .Method("DisableRagdoll", &CharacterAnimationController::DisableRagdoll);
    }

  protected:
    /// Finds the animator and gives it an override set of its own, on top of the overrides it was authored
    /// with.
    void Awake() override;
    /// The override set belongs to this character alone; assets otherwise outlive scenes, so it goes with it.
    void OnDestroy() override;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::AnimatorOverrideController> animatorOverrideController;

  private:
    void Raise(const engine::GuardedEvent<engine::EventArgs>& event);
    void OverrideClipNamed(const std::string& name, engine::AnimationClip* clip);
    void ToggleRagdoll(bool active);
};

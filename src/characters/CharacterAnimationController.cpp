/*
 * Relays animation clip calls to event subscribers and edits an override set created for this one
 * character. Awake has to run first: the attack overrides change the set it creates, and the
 * ragdoll switches use the animator it finds. Both attack overloads end in OverrideClipNamed, and
 * both ragdoll switches end in ToggleRagdoll.
 */
#include "characters/CharacterAnimationController.h"

#include <string>

#include "characters/IRagdoll.h"
#include "platform/anim/Animator.h"
#include "platform/object/World.h"

void CharacterAnimationController::Awake() {
    animator = GetComponent<engine::Animator>();
    auto& overrides =
        GetWorld().CreateAsset<engine::AnimatorOverrideController>(GetSceneObject().Name() + " overrides");
    if (engine::Animator* played = animator.Get()) {
        // The authored pairs are copied before SetOverrides puts the new set in place of the one
        // they are read from. Later swaps edit the copy, so the authored list keeps its clips.
        if (const engine::AnimatorOverrideController* authored = played->Overrides().Get())
            overrides.clips = authored->clips;
        played->SetOverrides(&overrides);
    }
    animatorOverrideController = &overrides;
}

void CharacterAnimationController::OnDestroy() {
    engine::AnimatorOverrideController* overrides = animatorOverrideController.Get();
    if (overrides != nullptr && !GetWorld().IsShuttingDown()) GetWorld().Destroy(*overrides);
}

void CharacterAnimationController::Raise(const engine::GuardedEvent<engine::EventArgs>& event) {
    if (event.SubscriberCount() > 0) event.Raise(this, {});
}

void CharacterAnimationController::AttackBegin() {
    Raise(OnAttackBegin);
}
void CharacterAnimationController::AttackHit() {
    Raise(OnAttackHit);
}
void CharacterAnimationController::AttackDone() {
    Raise(OnAttackDone);
}
void CharacterAnimationController::SpawnProjectiles() {
    Raise(OnSpawnProjectiles);
}
void CharacterAnimationController::LaunchProjectiles() {
    Raise(OnLaunchProjectiles);
}

void CharacterAnimationController::PlayFX(int index) {
    if (OnPlayFx.SubscriberCount() > 0) OnPlayFx.Raise(this, PlayFxEventArgs(index));
}

void CharacterAnimationController::OverrideAttackClip(engine::AnimationClip* clip) {
    OverrideClipNamed("Attack", clip);
}

void CharacterAnimationController::OverrideAttackClip(int index, engine::AnimationClip* clip) {
    OverrideClipNamed("Attack" + std::to_string(index), clip);
}

// Redirects each pair that stands for `name`, or adds one by name when none does. A second call
// for the same name finds the earlier pair and replaces its clip, so the list does not grow with
// repeated swaps.
void CharacterAnimationController::OverrideClipNamed(const std::string& name, engine::AnimationClip* clip) {
    engine::AnimatorOverrideController* overrides = animatorOverrideController.Get();
    if (overrides == nullptr) return;
    // An authored pair naming the clip as an asset would win over a pair by name, so it is redirected as
    // well.
    bool replaced = false;
    for (engine::AnimationClipOverride& pair : overrides->clips) {
        const engine::AnimationClip* original = pair.original.Get();
        // The asset's own name decides when the pair has an asset; originalName counts only
        // without one. For index 2 the name sought is "Attack2", so a pair for "Attack" is left
        // alone.
        const bool named = original != nullptr ? original->Name() == name : pair.originalName == name;
        if (!named) continue;
        pair.replacement = clip;
        replaced = true;
    }
    if (!replaced) overrides->clips.push_back({nullptr, name, clip});
    if (engine::Animator* played = animator.Get()) played->SetOverrides(overrides);
}

void CharacterAnimationController::EnableRagdoll() {
    // The animator stops before physics takes the model, so the two do not pose it at the same
    // time. DisableRagdoll goes through the same steps in reverse.
    if (engine::Animator* played = animator.Get()) played->SetEnabled(false);
    ToggleRagdoll(true);
}

void CharacterAnimationController::DisableRagdoll() {
    ToggleRagdoll(false);
    if (engine::Animator* played = animator.Get()) played->SetEnabled(true);
}

void CharacterAnimationController::ToggleRagdoll(bool active) {
    if (IRagdoll* ragdoll = GetComponent<IRagdoll>()) ragdoll->ToggleRagdoll(active);
}

/*
 * Null-tolerant wrappers around particle systems, so callers can pass optional effects without
 * checking them first.
 */
#include "ui/ParticleSystemHelper.h"

#include "platform/object/SceneObject.h"

void ParticleSystemHelper::InitFx(std::span<const engine::Ref<engine::ParticleSystem>> effects) {
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) InitFx(effect.Get());
}

void ParticleSystemHelper::InitFx(engine::ParticleSystem* effect) {
    if (effect == nullptr) return;
    // Must come before SetActive: activating the object with this still on could start the effect
    // straight away.
    effect->playOnAwake = false;
    effect->Stop();
    effect->GetSceneObject().SetActive(true);
}

void ParticleSystemHelper::PlayFx(engine::ParticleSystem* effect) {
    if (effect != nullptr) effect->Play();
}

void ParticleSystemHelper::StopFx(engine::ParticleSystem* effect) {
    if (effect != nullptr) effect->Stop();
}

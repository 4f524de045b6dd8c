#pragma once

#include <span>

#include "platform/object/Ref.h"
#include "platform/render/ParticleSystem.h"

/// Starting, playing and stopping effects, each step skipped for an effect that is unset or gone.
class ParticleSystemHelper {
  public:
    /// InitFx on each, in list order.
    static void InitFx(std::span<const engine::Ref<engine::ParticleSystem>> effects);
    /// Readies an effect for playing on demand: no play on start, not emitting, its object shown.
    static void InitFx(engine::ParticleSystem* effect);
    /// Plays the effect and its child effects.
    static void PlayFx(engine::ParticleSystem* effect);
    /// Stops the effect and its child effects emitting; particles already alive finish their lives.
    static void StopFx(engine::ParticleSystem* effect);
};

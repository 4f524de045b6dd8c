#pragma once

#include "platform/data/Reflection.h"
#include "platform/tween/Ease.h"
#include "platform/tween/EaseReflection.h"
#include "resources/GeneratorAnimation.h"

/// Pops the item out of its source and arcs it into the UI counter it is headed for, then removes it.
class CurrencyCollectAnimation : public GeneratorAnimation {
  public:
    /// Resolves when the flight lands; the item is removed right after.
    engine::Promise<> Animate(const GeneratorAnimationData& data) override;

    static void Reflect(engine::TypeBuilder<CurrencyCollectAnimation>& type) {
        type.Field("ease", &CurrencyCollectAnimation::ease)
            .Field("duration", &CurrencyCollectAnimation::duration);
    }

  protected:
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    float duration = 0.3f;
};

#include "platform/tween/TweenCore.h"

#include <algorithm>

namespace engine::tween::detail {

void TweenCore::Goto(double time) {
    if (killed) return;
    liveTarget_ = target.Get();
    if (target.Table() != nullptr && liveTarget_ == nullptr) {
        End();  // the target is gone: end quietly, a completion callback would talk about a dead object
        return;
    }
    const double local = time - delay;
    if (local < 0) return;
    if (!started) {
        started = true;
        Startup();
    }
    const float raw = duration > 0 ? static_cast<float>(std::min(local / duration, 1.0)) : 1.0f;
    Apply(raw, EaseEvaluate(ease, raw));
    if (onUpdate) onUpdate();
    if (raw < 1) {
        completed = false;  // a sequence with an overshooting ease may take a finished part back
        return;
    }
    if (completed || killed) return;
    completed = true;
    if (onComplete) onComplete();
}

}  // namespace engine::tween::detail

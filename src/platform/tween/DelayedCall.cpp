#include "platform/tween/DelayedCall.h"

#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace engine::tween {

namespace {

/// Nothing to write: the call is the completion callback.
class CallCore final : public detail::TweenCore {
protected:
    void Apply(float, float) override {}
};

}  // namespace

Tween DelayedCall(World& world, float seconds, std::function<void()> callback, bool realTime) {
    Tween tween = TweenSystem::Of(world).Make<CallCore>(seconds);
    return tween.SetUpdate(realTime).OnComplete(std::move(callback));
}

}  // namespace engine::tween

/*
 * Passes each handle call on to the tween's core, which the handle holds weakly and locks only for
 * the call, so a handle never keeps its tween alive. Changes go through one gate that drops them
 * once the core is gone or killed, while queries read the state directly and answer false or 0
 * without a core.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenCore.h"

namespace engine::tween {

template <class Change>
Tween& Tween::Modify(Change change) {
    if (const auto core = core_.lock(); core && !core->State().killed) change(*core);
    return *this;
}

bool Tween::IsActive() const {
    const auto core = core_.lock();
    return core && !core->State().killed;
}

bool Tween::IsPlaying() const {
    const auto core = core_.lock();
    return core && !core->State().killed && core->State().playing;
}

// Does not test for killed: an ended tween still reports its duration while something holds its
// core.
float Tween::Duration() const {
    const auto core = core_.lock();
    return core ? core->State().duration : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    return Modify([ease](detail::TweenCore& core) { core.State().ease = ease; });
}
// Each step subtracts the delay from the elapsed time, so raising it to 2 when 1 second has passed
// holds the value still for another second.
Tween& Tween::SetDelay(float seconds) {
    return Modify([seconds](detail::TweenCore& core) { core.State().delay = seconds; });
}
Tween& Tween::SetUpdate(bool realTime) {
    return Modify([realTime](detail::TweenCore& core) { core.State().realTime = realTime; });
}
Tween& Tween::SetSnapping(bool snapping) {
    return Modify([snapping](detail::TweenCore& core) { core.State().snapping = snapping; });
}
Tween& Tween::SetTarget(Ref<Object> target) {
    return Modify([&target](detail::TweenCore& core) { core.SetTarget(target); });
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    return Modify([&callback](detail::TweenCore& core) { core.SetOnUpdate(std::move(callback)); });
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    return Modify([&callback](detail::TweenCore& core) { core.SetOnComplete(std::move(callback)); });
}
void Tween::Pause() {
    Modify([](detail::TweenCore& core) { core.State().playing = false; });
}
void Tween::Play() {
    Modify([](detail::TweenCore& core) { core.State().playing = true; });
}

void Tween::Kill(bool complete) {
    Modify([complete](detail::TweenCore& core) {
        // Must come before End, since a killed tween ignores Goto. Infinity less the delay is
        // still infinity, which clamps to progress 1.
        if (complete) core.Goto(detail::kEndOfTime);
        core.End();
    });
}

}  // namespace engine::tween

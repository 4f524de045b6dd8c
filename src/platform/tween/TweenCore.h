#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"

namespace engine::tween::detail {

/// A time past the end of any tween: going there completes it whatever its delay and duration.
inline constexpr double kEndOfTime = std::numeric_limits<double>::infinity();

/// What every kind of tween shares: its clock, ease, callbacks and alive test. Kinds read their start values in
/// Startup and write their value in Apply; the system (or the owning sequence) moves the clock.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    /// Renders the tween `time` seconds after it began (delay included) and completes it at its end. Inline: the
    /// frame's walk over every running tween calls it.
    void Goto(double time) {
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
        if (callbacks_ && callbacks_->onUpdate) callbacks_->onUpdate();
        if (raw < 1) {
            completed = false;  // a sequence with an overshooting ease may take a finished part back
            return;
        }
        if (completed || killed) return;
        completed = true;
        if (callbacks_ && callbacks_->onComplete) callbacks_->onComplete();
    }
    /// Ends the tween without its callbacks; a sequence ends its parts with it.
    virtual void End() { killed = true; }
    double Span() const { return static_cast<double>(delay) + duration; }

    float duration = 0;
    float delay = 0;
    /// Seconds since the tween began, advanced by the system for tweens that are not sequence parts.
    double elapsed = 0;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool playing = true;
    bool snapping = false;
    bool started = false;
    bool completed = false;
    bool killed = false;
    /// Part of a sequence: the sequence moves its clock, the system leaves it alone.
    bool nested = false;
    /// The alive test; a tween with no target bound has no table behind this handle.
    Ref<Object> target;

    void SetOnUpdate(std::function<void()> callback) { Callbacks().onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { Callbacks().onComplete = std::move(callback); }

    /// The object behind `ref` during a step. When `ref` names the target, the step's alive test has resolved
    /// it already, so kinds that write to their own target pay for one lookup a step.
    template <class T>
    T* Live(const Ref<T>& ref) const {
        return ref == target ? static_cast<T*>(liveTarget_) : ref.Get();
    }

protected:
    /// Reads the start values, once, when the tween's time first passes its delay.
    virtual void Startup() {}
    /// Writes the value for linear progress `raw` and eased progress `eased` (both 0 at the start, 1 at the end).
    virtual void Apply(float raw, float eased) = 0;

private:
    // Most tweens have no callbacks; kept apart, they leave the fields every step reads in fewer cache lines.
    struct CallbackPair {
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };
    CallbackPair& Callbacks() {
        if (!callbacks_) callbacks_ = std::make_unique<CallbackPair>();
        return *callbacks_;
    }

    Object* liveTarget_ = nullptr;
    std::unique_ptr<CallbackPair> callbacks_;
};

}  // namespace engine::tween::detail

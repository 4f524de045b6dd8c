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

/// A tween's clock, ease and flags: what the frame reads and writes on every step, kept small because the frame
/// walks thousands of them.
struct TweenState {
    /// Seconds since the tween began, advanced by the system for tweens that are not sequence parts.
    double elapsed = 0;
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool realTime : 1 = false;
    bool playing : 1 = true;
    bool snapping : 1 = false;
    bool started : 1 = false;
    bool completed : 1 = false;
    bool killed : 1 = false;
    /// Part of a sequence: the sequence moves its clock, the system leaves it alone.
    bool nested : 1 = false;
    /// Set once either callback is; most tweens have none and skip the look.
    bool hasCallbacks : 1 = false;

    double Span() const { return static_cast<double>(delay) + duration; }
    bool LeavesTheFrame() const { return killed || nested; }
};

/// Renders a tween `time` seconds after it began (delay included) and completes it at its end. `steps` is what
/// the kind does at each point of the way: `bool TargetAlive()`, `End()`, `Startup()`, `Apply(raw, eased)`,
/// `NotifyUpdate()` and `NotifyComplete()`. One template serves the generic cores and the frame's own walk over
/// transform tweens, so both keep the same rules.
template <class Steps>
void GotoTime(TweenState& state, double time, Steps& steps) {
    if (state.killed) return;
    if (!steps.TargetAlive()) {
        steps.End();  // the target is gone: end quietly, a completion callback would talk about a dead object
        return;
    }
    const double local = time - state.delay;
    if (local < 0) return;
    if (!state.started) {
        state.started = true;
        steps.Startup();
    }
    const float raw = state.duration > 0 ? static_cast<float>(std::min(local / state.duration, 1.0)) : 1.0f;
    steps.Apply(raw, EaseEvaluate(state.ease, raw));
    if (state.hasCallbacks) steps.NotifyUpdate();
    if (raw < 1) {
        if (state.completed) state.completed = false;  // a sequence with an overshooting ease may take a part back
        return;
    }
    if (state.completed || state.killed) return;
    state.completed = true;
    if (state.hasCallbacks) steps.NotifyComplete();
}

struct TweenRecord;

/// What every kind of tween shares: its state, callbacks and alive test. Kinds read their start values in
/// Startup and write their value in Apply; the system (or the owning sequence) moves the clock.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    /// Renders the tween `time` seconds after it began. Inline: the frame's walk calls it for every running tween
    /// of a kind that steps itself.
    void Goto(double time) { GotoTime(State(), time, *this); }
    /// Ends the tween without its callbacks; a sequence ends its parts with it.
    virtual void End() { State().killed = true; }
    /// Hands the tween's clock to a sequence; the frame lets it go.
    void Nest() {
        State().nested = true;
        Detach();
    }
    /// Points the core at its record in the frame's store, again whenever the store moves the record.
    virtual void Attach(TweenRecord& record);
    /// Takes the record's state back into the core as the tween leaves the store; it stays there from then on.
    virtual void Detach();
    /// Binds the alive test; a tween with no target bound has no table behind this handle.
    virtual void SetTarget(Ref<Object> target) { target_ = std::move(target); }

    /// In the frame's record while the tween runs in the frame, in the core otherwise.
    TweenState& State() { return *state_; }
    const TweenState& State() const { return *state_; }

    void SetOnUpdate(std::function<void()> callback) { Callbacks().onUpdate = std::move(callback); }
    void SetOnComplete(std::function<void()> callback) { Callbacks().onComplete = std::move(callback); }
    void NotifyUpdate() {
        if (callbacks_ && callbacks_->onUpdate) callbacks_->onUpdate();
    }
    void NotifyComplete() {
        if (callbacks_ && callbacks_->onComplete) callbacks_->onComplete();
    }

    /// Resolves the target for the step that follows; false when a bound target is gone.
    bool TargetAlive() {
        liveTarget_ = target_.Get();
        return target_.Table() == nullptr || liveTarget_ != nullptr;
    }
    /// The object behind `ref` during a step. When `ref` names the target, the step's alive test has resolved
    /// it already, so kinds that write to their own target pay for one lookup a step.
    template <class T>
    T* Live(const Ref<T>& ref) const {
        return ref == target_ ? static_cast<T*>(liveTarget_) : ref.Get();
    }

protected:
    /// Reads the start values, once, when the tween's time first passes its delay.
    virtual void Startup() {}
    /// Writes the value for linear progress `raw` and eased progress `eased` (both 0 at the start, 1 at the end).
    virtual void Apply(float raw, float eased) = 0;

private:
    template <class Steps>
    friend void GotoTime(TweenState&, double, Steps&);

    // Most tweens have no callbacks; kept apart, they leave the fields every step reads in fewer cache lines.
    struct CallbackPair {
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };
    CallbackPair& Callbacks() {
        State().hasCallbacks = true;
        if (!callbacks_) callbacks_ = std::make_unique<CallbackPair>();
        return *callbacks_;
    }

    TweenState own_;
    TweenState* state_ = &own_;
    Ref<Object> target_;
    Object* liveTarget_ = nullptr;
    std::unique_ptr<CallbackPair> callbacks_;
};

}  // namespace engine::tween::detail

#pragma once

#include <functional>
#include <limits>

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

    /// Renders the tween `time` seconds after it began (delay included) and completes it at its end.
    void Goto(double time);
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
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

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
    Object* liveTarget_ = nullptr;
};

}  // namespace engine::tween::detail

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/object/Ref.h"
#include "platform/tween/Ease.h"

namespace engine::tween {

namespace detail {
class TweenCore;
}

/// A handle to a running value animation. Copies name the same tween; a handle whose tween has finished or was
/// killed stays valid and answers false. Setters return the handle so they chain after the call that made it.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    /// Neither completed nor killed (a sequence part stays active until its sequence ends).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Seconds from the end of the delay to the end; a sequence's is the latest end of its parts.
    float Duration() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// Real-time tweens advance in unscaled time, so they keep running while the time scale is 0.
    Tween& SetUpdate(bool realTime = true);
    /// Rounds the values the tween writes to whole units.
    Tween& SetSnapping(bool snapping);
    /// Binds the alive test: once `target` is destroyed the tween ends without its completion callback.
    Tween& SetTarget(Ref<Object> target);
    /// Called after every step that wrote a value.
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    void Pause();
    void Play();
    /// Ends the tween. With `complete` it first jumps to its end value and calls its completion callback.
    void Kill(bool complete = false);

private:
    friend class Sequence;

    template <class Change>
    Tween& Modify(Change change);

    std::weak_ptr<detail::TweenCore> core_;
};

}  // namespace engine::tween

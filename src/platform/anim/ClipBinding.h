#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/object/AuthoredEvent.h"
#include "platform/object/Ref.h"

namespace engine {

class Component;
class SceneObject;
class Transform;

/// One clip as it plays on one animator's object: each track tied to the transform it moves and each event to
/// the declared methods it calls, resolved once here so that a frame never searches by name.
class ClipBinding {
  public:
    /// Binds `clip` (which may be none) to `owner`; a track path or an event method that finds nothing there
    /// is logged, once per clip, and skipped.
    ClipBinding(const Ref<AnimationClip>& clip, SceneObject& owner);

    /// Poses the bound transforms `elapsed` seconds after the state began.
    void Sample(double elapsed) const;

    /// Calls, in time order, each event the play head passes going from `from` to `to` (seconds since the
    /// state began; a looping clip calls them again on every pass, however many passes one frame covers). An
    /// event at `from` itself is called only when `includeFrom`. After each call `stillPlaying()` is asked,
    /// and false stops the rest: the call switched state, rebound the animator or disabled it.
    template <class StillPlaying>
    void Fire(double from, double to, bool includeFrom, StillPlaying&& stillPlaying) const;

  private:
    struct Track {
        Ref<Transform> target;
        size_t index;
    };
    struct Call {
        Ref<Component> target;
        const MethodInfo* method;
        MethodArgument argument;
    };
    struct Event {
        double time;
        std::vector<Call> calls;
    };

    void BindTracks(AnimationClip& clip, SceneObject& owner);
    void BindEvents(AnimationClip& clip, SceneObject& owner);
    void BindCalls(AnimationClip& clip, const AnimationEvent& event, SceneObject& owner, Event& out) const;

    /// A pathological clip length must not stall the frame.
    static constexpr int kMaxPassesPerFrame = 64;

    Ref<AnimationClip> clip_;
    std::vector<Track> tracks_;
    std::vector<Event> events_;
};

template <class StillPlaying>
void ClipBinding::Fire(double from, double to, bool includeFrom, StillPlaying&& stillPlaying) const {
    const AnimationClip* clip = clip_.Get();
    if (clip == nullptr || events_.empty() || to < from) return;
    const double pass = AnimationClip::PassLength(clip);
    double passStart = clip->loop ? std::floor(from / pass) * pass : 0;
    for (int passes = 0; passStart <= to && passes < kMaxPassesPerFrame; ++passes, passStart += pass) {
        for (const Event& event : events_) {
            const double at = passStart + event.time;
            if (at > to) break;
            if (at < from || (at == from && !includeFrom)) continue;
            for (const Call& call : event.calls) {
                if (Object* target = call.target.Get()) call.method->invoke(*target, call.argument);
                if (!stillPlaying()) return;
            }
        }
        if (!clip->loop) return;
    }
}

}  // namespace engine

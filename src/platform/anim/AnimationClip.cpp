/*
 * Turns play time into poses: elapsed time is mapped into one pass of the clip, and a track blends
 * the keys around a given time into the local pose of a transform. No play position is stored
 * here; callers supply the time and the target. CheckOnce only logs and leaves the clip's data as
 * it is.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/object/Transform.h"

namespace engine {
namespace {

// Needs at least one key, in time order, since it reads the front key and searches by halves. With
// keys at 1 s and 3 s, a time of 1.5 s blends them by (1.5 - 1) / (3 - 1) = 0.25.
template <class Key, class Blend>
auto Sample(const std::vector<Key>& keys, float time, Blend blend) {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float at, const Key& key) { return at < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& before = *(after - 1);
    // upper_bound puts `after` strictly later than `time`, so the span is never 0, even for keys sharing a
    // time.
    return blend(before.value, after->value, (time - before.time) / (after->time - before.time));
}

glm::vec3 Mix(glm::vec3 from, glm::vec3 to, float amount) {
    return glm::mix(from, to, amount);
}
// Uses glm::slerp because glm::mix on quaternions does not pick the shorter arc.
glm::quat Slerp(glm::quat from, glm::quat to, float amount) {
    return glm::slerp(from, to, amount);
}

template <class Key>
bool InTimeOrder(const std::vector<Key>& keys) {
    return std::is_sorted(keys.begin(), keys.end(),
                          [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

void AnimationTrack::Apply(Transform& target, float time) const {
    if (!position.empty()) target.SetLocalPosition(Sample(position, time, Mix));
    if (!eulerAngles.empty()) {
        target.SetLocalEulerAngles(Sample(eulerAngles, time, Mix));
    } else if (!rotation.empty()) {
        target.SetLocalRotation(Sample(rotation, time, Slerp));
    }
    if (!scale.empty()) target.SetLocalScale(Sample(scale, time, Mix));
}

double AnimationClip::PassLength(const AnimationClip* clip) {
    // The result is above 0 even for a zero, negative or NaN length, so LocalTime can divide by
    // it.
    return clip != nullptr && clip->length > 0 ? clip->length : 1.0;
}

double AnimationClip::LocalTime(double elapsed) const {
    const double pass = PassLength(this);
    // For a 2 s clip, 5 s elapsed gives 1 s when looping and 2 s otherwise. A looping clip at
    // exactly 2 s is back at 0.
    return loop ? std::fmod(elapsed, pass) : std::min(elapsed, pass);
}

void AnimationClip::CheckOnce() {
    if (checked_) return;
    checked_ = true;
    const std::string& label = AssetLabel(*this);
    // Written as a negation so that a NaN length is reported too, matching the test in PassLength.
    if (!(length > 0))
        Log::Warning("AnimationClip {}: length {} is not above 0; it plays as 1 s", label, length);
    for (const AnimationEvent& event : events) {
        // Compared with the length actually played: in a clip of length 0, an event at 0.5 s is
        // still inside the 1 s pass. An event exactly at the end is accepted.
        if (event.time < 0 || event.time > PassLength(this)) {
            Log::Warning("AnimationClip {}: event '{}' at {} s lies outside the clip and never fires", label,
                         event.method, event.time);
        }
    }
    for (const AnimationTrack& track : tracks) {
        // Keys that share a time count as ordered, which lets a track jump from one value to
        // another.
        if (!InTimeOrder(track.position) || !InTimeOrder(track.rotation) || !InTimeOrder(track.eulerAngles) ||
            !InTimeOrder(track.scale)) {
            Log::Warning("AnimationClip {}: keys of track '{}' are not in time order", label, track.path);
        }
        if (!track.rotation.empty() && !track.eulerAngles.empty()) {
            Log::Warning(
                "AnimationClip {}: track '{}' has rotation and eulerAngles keys; the eulerAngles are used",
                label, track.path);
        }
    }
}

}  // namespace engine

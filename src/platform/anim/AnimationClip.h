#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimationValue.h"
#include "platform/anim/ReportedProblems.h"
#include "platform/data/TypeBuilder.h"
#include "platform/object/DataAsset.h"

namespace engine {

class Transform;

struct Vector3Keyframe {
    float time = 0;
    glm::vec3 value{0};
    static void Reflect(TypeBuilder<Vector3Keyframe>& type) {
        type.Field("time", &Vector3Keyframe::time).Field("value", &Vector3Keyframe::value);
    }
};

struct RotationKeyframe {
    float time = 0;
    glm::quat value{1, 0, 0, 0};
    static void Reflect(TypeBuilder<RotationKeyframe>& type) {
        type.Field("time", &RotationKeyframe::time).Field("value", &RotationKeyframe::value);
    }
};

/// Keyframes, in time order, for one transform at or below the animator's object. Between keys values blend
/// linearly; before the first and after the last they hold.
struct AnimationTrack {
    /// Slash path of child names from the animator's object ("Body/Arm"); empty moves the object itself.
    std::string path;
    std::vector<Vector3Keyframe> position;
    /// Rotation keys (written as Euler degrees or as a quaternion) blend along the shorter arc.
    std::vector<RotationKeyframe> rotation;
    /// Euler degree keys blend per axis, so keys 0 and 360 make a full turn (wheels, spinning pickups).
    std::vector<Vector3Keyframe> eulerAngles;
    std::vector<Vector3Keyframe> scale;

    /// Sets the local pose of `target` at `time` seconds into the clip, on the channels that have keys.
    void Apply(Transform& target, float time) const;

    static void Reflect(TypeBuilder<AnimationTrack>& type) {
        type.Field("path", &AnimationTrack::path)
            .Field("position", &AnimationTrack::position)
            .Field("rotation", &AnimationTrack::rotation)
            .Field("eulerAngles", &AnimationTrack::eulerAngles)
            .Field("scale", &AnimationTrack::scale);
    }
};

/// A call a clip makes when its play head passes `time`: the method of that name declared by any component of
/// the animator's object, with the argument when one is given.
struct AnimationEvent {
    float time = 0;
    std::string method;
    AnimationValue argument;
    static void Reflect(TypeBuilder<AnimationEvent>& type) {
        type.Field("time", &AnimationEvent::time)
            .Field("method", &AnimationEvent::method)
            .Field("argument", &AnimationEvent::argument);
    }
};

/// Keyframe tracks on child transforms and timed events, played by animator states. Shared by every animator
/// that plays it; what binds it to one object lives in that animator.
class AnimationClip : public DataAsset {
  public:
    /// Seconds of one pass; a length not above 0 plays as 1 s.
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    /// The length animators play: `length`, or 1 s for no clip or a length that is not above 0.
    static double PassLength(const AnimationClip* clip);
    /// Where `elapsed` seconds since the clip started fall inside it: wrapped when it loops, else held at the
    /// end.
    double LocalTime(double elapsed) const;

    /// Logs what is wrong with the clip itself (its length, event times, key order), the first time it is
    /// asked.
    void CheckOnce();
    /// Problems already logged; animators binding the clip to their objects add theirs.
    ReportedProblems& Reported() { return reported_; }

    static void Reflect(TypeBuilder<AnimationClip>& type) {
        type.Field("length", &AnimationClip::length)
            .Field("loop", &AnimationClip::loop)
            .Field("tracks", &AnimationClip::tracks)
            .Field("events", &AnimationClip::events);
    }

  private:
    bool checked_ = false;
    ReportedProblems reported_;
};

}  // namespace engine

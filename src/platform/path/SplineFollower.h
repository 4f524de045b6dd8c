#pragma once

#include "platform/object/AuthoredEvent.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/path/OffsetModifier.h"
#include "platform/path/SplinePath.h"

namespace engine {

/// What a follower does at the end of its path.
enum class FollowWrap { Stop, Loop, PingPong };

template <>
struct EnumReflection<FollowWrap> {
    static constexpr std::array members{EnumMember<FollowWrap>{FollowWrap::Stop, "Stop"},
                                        EnumMember<FollowWrap>{FollowWrap::Loop, "Loop"},
                                        EnumMember<FollowWrap>{FollowWrap::PingPong, "PingPong"}};
};

/// Drives its object along a path at a speed in units per second, every frame, setting its world position (moved
/// by the offset modifier) and its rotation (facing the way it travels, up along the path's up).
class SplineFollower : public Component {
public:
    /// Off, the follower neither moves along the path nor touches the transform, so other code may take over.
    bool follow = true;
    /// Units of path per second, in scaled time; 0 stands, a negative speed runs back.
    float followSpeed = 0;
    FollowWrap wrapMode = FollowWrap::Stop;
    OffsetModifier offsetModifier;
    /// Raised once on reaching the end of the path: not again while the follower stays there, again after it
    /// left (a wrap, a turn, or SetPercent).
    AuthoredEvent onEndReached;

    static void Reflect(TypeBuilder<SplineFollower>& type) {
        type.Field("follow", &SplineFollower::follow)
            .Field("followSpeed", &SplineFollower::followSpeed)
            .Field("wrapMode", &SplineFollower::wrapMode)
            .Field("offsetModifier", &SplineFollower::offsetModifier)
            .Field("onEndReached", &SplineFollower::onEndReached)
            .Property<Ref<SplinePath>>("path", &SplineFollower::Path, &SplineFollower::SetPath);
    }

    const Ref<SplinePath>& Path() const { return path_; }
    /// Follows `path` from the current percent, placing the object on it at once.
    void SetPath(Ref<SplinePath> path);
    double Percent() const { return percent_; }
    /// Moves to `percent` (clamped to 0..1) and places the object there at once.
    void SetPercent(double percent);

protected:
    void Update() override;

private:
    void Advance(const SplinePath& path, float deltaTime);
    void PlaceIfFollowing();
    void Place(const SplinePath& path);

    Ref<SplinePath> path_;
    double percent_ = 0;
    /// +1 along the path, -1 on the way back of a ping-pong.
    double direction_ = 1;
    bool atEnd_ = false;
};

}  // namespace engine

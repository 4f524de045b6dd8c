/*
 * Moves an object along a path by a stored fraction of the path's length. Update advances that
 * fraction and then places the object; the setters change state and place at once through the same
 * PlaceIfFollowing, which does nothing without a path or with `follow` off.
 */
#include "platform/path/SplineFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace engine {

void SplineFollower::SetPath(Ref<SplinePath> path) {
    path_ = std::move(path);
    atEnd_ = false;
    PlaceIfFollowing();
}

void SplineFollower::SetPercent(double percent) {
    percent_ = std::clamp(percent, 0.0, 1.0);
    atEnd_ = false;
    PlaceIfFollowing();
}

void SplineFollower::Update() {
    if (!follow) return;
    if (const SplinePath* path = path_.Get()) Advance(*path, GetTime().DeltaTime());
    PlaceIfFollowing();  // the end event may have dropped the path or switched following off
}

void SplineFollower::Advance(const SplinePath& path, float deltaTime) {
    const float length = path.Length();
    if (length <= 0) return;
    // Speed becomes a share of the length: 5 units per second for 0.02 s on 50 units adds 0.002.
    const double step = direction_ * followSpeed * deltaTime / length;
    double next = percent_ + step;
    // Tested before wrapping, which would hide the crossing.
    const bool reachedEnd = step > 0 && next >= 1;
    switch (wrapMode) {
        case FollowWrap::Stop:
            next = std::clamp(next, 0.0, 1.0);
            break;
        case FollowWrap::Loop:
            // 1.03 becomes 0.03, and -0.1 becomes 0.9.
            next -= std::floor(next);
            break;
        case FollowWrap::PingPong:
            if (next > 1 || next < 0) {
                // The overshoot is reflected: 1.03 becomes 0.97.
                next = next > 1 ? 2 - next : -next;
                direction_ = -direction_;
            }
            break;
    }
    percent_ = next;
    const bool raise = reachedEnd && !atEnd_;
    atEnd_ = reachedEnd;
    // Raised last, so that what a handler sets through SetPercent or SetPath is not overwritten.
    if (raise) onEndReached.Invoke();
}

void SplineFollower::PlaceIfFollowing() {
    if (const SplinePath* path = path_.Get(); path != nullptr && follow) Place(*path);
}

void SplineFollower::Place(const SplinePath& path) {
    const PathSample sample = path.Evaluate(percent_);
    const glm::vec2 offset = offsetModifier.Evaluate(percent_);
    const glm::vec3 position = sample.position + sample.right * offset.x + sample.up * offset.y;
    const bool backwards = direction_ * followSpeed < 0;
    // Only the facing turns; the offset above stays on the path's own right.
    const glm::quat rotation = glm::quatLookAtLH(backwards ? -sample.forward : sample.forward, sample.up);
    GetTransform().SetPositionAndRotation(position, rotation);
}

}  // namespace engine

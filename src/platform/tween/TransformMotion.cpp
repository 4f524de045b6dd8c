/*
 * Reads and writes the one transform value that a tween's channel selects. Start captures the
 * starting value before the motion writes anything, and WriteShaped finishes the rounded and
 * one-axis writes that the inline Write hands over.
 */
#include "platform/tween/TransformMotion.h"

namespace engine::tween::detail {

glm::vec3 ReadChannel(const Transform& transform, TransformChannel channel) {
    switch (channel) {
        case TransformChannel::Position:
            return transform.Position();
        case TransformChannel::LocalPosition:
            return transform.LocalPosition();
        case TransformChannel::Scale:
            return transform.LocalScale();
        case TransformChannel::Euler:
            return transform.EulerAngles();
        case TransformChannel::LocalEuler:
            return transform.LocalEulerAngles();
        case TransformChannel::None:
            break;
    }
    return glm::vec3(0);
}

void WriteScaleOrAngles(Transform& transform, TransformChannel channel, glm::vec3 value) {
    switch (channel) {
        case TransformChannel::Scale:
            return transform.SetLocalScale(value);
        case TransformChannel::Euler:
            return transform.SetEulerAngles(value);
        case TransformChannel::LocalEuler:
            return transform.SetLocalEulerAngles(value);
        case TransformChannel::None:
        case TransformChannel::Position:
        case TransformChannel::LocalPosition:
            return;  // positions are written inline; a tween of another kind writes nothing here
    }
}

void TransformMotion::Start(const Transform* target) {
    from = target != nullptr ? ReadChannel(*target, channel) : glm::vec3(0);
    // An offset of 5 from a start of 10 becomes an end of 15. The flag stays set, so a second call
    // would add the start value again.
    if (relative) to += from;
}

void TransformMotion::WriteShaped(Transform& target, glm::vec3 value, bool snapping) const {
    if (snapping) value = glm::round(value);
    // Rounding comes first, so only the driven axis is rounded: with y driven, 2.6 over a current
    // (5.5, 1, 7.2) writes (5.5, 3, 7.2).
    if (axis != kAllAxes) {
        glm::vec3 current = ReadChannel(target, channel);
        current[axis] = value[axis];
        value = current;
    }
    WriteChannel(target, channel, value);
}

}  // namespace engine::tween::detail

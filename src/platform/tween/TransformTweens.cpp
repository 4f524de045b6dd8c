/*
 * Builds the tweens that move, scale, turn, jump and shake a transform, in two ways. Plain moves,
 * scales and rotations fill in a TransformMotion and go through LaunchMotion. Jumps and shakes
 * compute a position per step, so they are cores of their own, made through Launch, and reach the
 * transform through PositionAccess. Both launchers take the tween system from the target's world
 * and bind the target to the tween. Shake offsets are drawn when the tween is made, not when it
 * plays.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/object/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueCore.h"

namespace engine::tween {

namespace {

using detail::TransformChannel;

// Jumps and shakes write the position through their own arithmetic on the generic path.
class PositionAccess {
public:
    PositionAccess(Transform& transform, TransformChannel channel) : transform_(transform), channel_(channel) {}

    // The transform is looked up through the core on each call; when the lookup gives null, a read
    // returns zero and a write does nothing.
    glm::vec3 Read(const detail::TweenCore& core) const {
        const Transform* transform = core.Live(transform_);
        return transform != nullptr ? detail::ReadChannel(*transform, channel_) : glm::vec3(0);
    }
    void Write(const detail::TweenCore& core, glm::vec3 value) const {
        if (Transform* transform = core.Live(transform_)) detail::WriteChannel(*transform, channel_, value);
    }

private:
    Ref<Transform> transform_;
    TransformChannel channel_;
};

using PositionCore = detail::ValueCore<glm::vec3, PositionAccess>;

TransformChannel PositionChannel(bool local) {
    return local ? TransformChannel::LocalPosition : TransformChannel::Position;
}
TransformChannel EulerChannel(bool local) {
    return local ? TransformChannel::LocalEuler : TransformChannel::Euler;
}

// Callers name the target twice: first for the world and the binding, then among the arguments
// forwarded to the core's constructor.
template <class Core, class... Args>
Tween Launch(Transform& target, float duration, Args&&... args) {
    Tween tween = TweenSystem::Of(target.GetWorld()).Make<Core>(duration, std::forward<Args>(args)...);
    return tween.SetTarget(&target);
}

Tween LaunchMotion(Transform& target, TransformChannel channel, glm::vec3 to, float duration,
                   uint8_t axis = detail::TransformMotion::kAllAxes, bool relative = false) {
    // The start value stays zero here, because TransformMotion::Start reads it from the transform.
    detail::TransformMotion motion;
    motion.to = to;
    motion.channel = channel;
    motion.axis = axis;
    motion.relative = relative;
    return TweenSystem::Of(target.GetWorld()).Launch(target, motion, duration).SetTarget(&target);
}

class JumpCore final : public PositionCore {
public:
    JumpCore(Transform& target, bool local, glm::vec3 end, float power, int jumps)
        : PositionCore(PositionAccess(target, PositionChannel(local)), end),
          power_(power),
          jumps_(static_cast<float>(std::max(1, jumps))) {}

protected:
    void Apply(float raw, float eased) override {
        // The lift runs in linear time so each jump takes an equal share; at the end the phase is a whole
        // number, the lift is exactly zero and the landing is exact.
        const float phase = raw * jumps_;
        // Two jumps at raw 0.25 give phase 0.5, the top of the first arc, where 4 * 0.5 * 0.5
        // makes the lift equal to the power.
        const float within = phase - std::floor(phase);
        glm::vec3 value = Lerp(eased);
        value.y += 4 * power_ * within * (1 - within);
        Write(value);
    }

private:
    float power_;
    float jumps_;
};

class ShakeCore final : public PositionCore {
public:
    ShakeCore(Transform& target, std::vector<glm::vec3> offsets)
        : PositionCore(PositionAccess(target, TransformChannel::LocalPosition), glm::vec3(0), true),
          offsets_(std::move(offsets)) {}

protected:
    void Apply(float, float eased) override {
        // Each shake runs from the previous offset to the next; the last offset is zero, so the end is the start.
        const auto count = static_cast<float>(offsets_.size());
        // With 4 offsets, eased 0.625 gives 2.5: index 2, halfway from offset 1 to offset 2. At
        // eased 1 this is 4, and the clamp holds the index at 3 with a weight of 1, which lands on
        // the last offset. The list must not be empty, or the clamp's bounds cross.
        const float along = eased * count;
        const auto index = static_cast<size_t>(std::clamp(std::floor(along), 0.0f, count - 1));
        const glm::vec3 from = index == 0 ? glm::vec3(0) : offsets_[index - 1];
        Write(StartValue() + glm::mix(from, offsets_[index], along - static_cast<float>(index)));
    }

private:
    std::vector<glm::vec3> offsets_;
};

// Height and angle drawn evenly spread the directions evenly over the sphere. The ring radius
// keeps the length at 1: a z of 0.6 leaves 0.8.
glm::vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float ring = std::sqrt(1 - z * z);
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

std::vector<glm::vec3> ShakeOffsets(Random& random, int count, glm::vec3 strength, float randomness, bool fadeOut) {
    std::vector<glm::vec3> offsets(static_cast<size_t>(count), glm::vec3(0));  // the last one stays home
    glm::vec3 direction = RandomDirection(random);
    for (int i = 0; i + 1 < count; ++i) {
        // For a count of 4 the fade runs 1, 2/3, 1/3, and the untouched last entry completes it at
        // 0. The loop body needs a count of at least 2, so the divisor is not zero.
        const float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        offsets[static_cast<size_t>(i)] = direction * strength * fade;
        // Each shake swings back across the start, turned off the straight line by up to `randomness` degrees.
        const float turn = glm::radians(random.Range(-randomness, randomness));
        direction = glm::angleAxis(turn, RandomDirection(random)) * -direction;
    }
    return offsets;
}

}  // namespace

Tween Move(Transform& target, glm::vec3 endValue, float duration) {
    return LaunchMotion(target, TransformChannel::Position, endValue, duration);
}

Tween LocalMove(Transform& target, glm::vec3 endValue, float duration) {
    return LaunchMotion(target, TransformChannel::LocalPosition, endValue, duration);
}

Tween detail::MoveAxis(Transform& target, int axis, float endValue, float duration, bool local) {
    glm::vec3 to(0);
    // The two zeros left in `to` are not written, because the axis limits the write. The axis has
    // to be 0, 1 or 2: it indexes the vector, and 3 means all axes.
    to[axis] = endValue;
    return LaunchMotion(target, PositionChannel(local), to, duration, static_cast<uint8_t>(axis));
}

Tween Jump(Transform& target, glm::vec3 endValue, float jumpPower, int numJumps, float duration) {
    return Launch<JumpCore>(target, duration, target, false, endValue, jumpPower, numJumps);
}

Tween LocalJump(Transform& target, glm::vec3 endValue, float jumpPower, int numJumps, float duration) {
    return Launch<JumpCore>(target, duration, target, true, endValue, jumpPower, numJumps);
}

Tween Scale(Transform& target, float endValue, float duration) {
    return Scale(target, glm::vec3(endValue), duration);
}

Tween Scale(Transform& target, glm::vec3 endValue, float duration) {
    return LaunchMotion(target, TransformChannel::Scale, endValue, duration);
}

Tween Rotate(Transform& target, glm::vec3 eulerDelta, float duration) {
    // Each angle is blended as a plain number from its start, so a delta of 360 makes a full turn
    // instead of none.
    return LaunchMotion(target, EulerChannel(false), eulerDelta, duration, detail::TransformMotion::kAllAxes, true);
}

Tween LocalRotate(Transform& target, glm::vec3 eulerDelta, float duration) {
    return LaunchMotion(target, EulerChannel(true), eulerDelta, duration, detail::TransformMotion::kAllAxes, true);
}

Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, float vibrato, float randomness,
                    bool fadeOut, bool snapping) {
    // `vibrato` counts shakes per second: 10 over 0.5 seconds gives 5, four swings and the return.
    // The minimum is 2, because a single shake would hold just the zero offset and not move.
    const int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    auto offsets = ShakeOffsets(target.GetWorld().GetRandom(), count, strength, randomness, fadeOut);
    return Launch<ShakeCore>(target, duration, target, std::move(offsets)).SetSnapping(snapping);
}

}  // namespace engine::tween

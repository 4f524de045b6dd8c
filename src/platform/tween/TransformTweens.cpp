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

// The value of a transform a tween drives, read and written directly: a tween step is on the hot path of every
// flight of coins and bricks, so no callback sits between the tween and the transform.
struct PositionValue {
    using Type = glm::vec3;
    bool local;
    glm::vec3 Get(const Transform& transform) const { return local ? transform.LocalPosition() : transform.Position(); }
    void Set(Transform& transform, glm::vec3 value) const {
        local ? transform.SetLocalPosition(value) : transform.SetPosition(value);
    }
};

struct AxisValue {
    using Type = float;
    PositionValue position;
    int axis;
    float Get(const Transform& transform) const { return position.Get(transform)[axis]; }
    void Set(Transform& transform, float value) const {
        glm::vec3 at = position.Get(transform);
        at[axis] = value;
        position.Set(transform, at);
    }
};

struct ScaleValue {
    using Type = glm::vec3;
    glm::vec3 Get(const Transform& transform) const { return transform.LocalScale(); }
    void Set(Transform& transform, glm::vec3 value) const { transform.SetLocalScale(value); }
};

struct EulerValue {
    using Type = glm::vec3;
    bool local;
    glm::vec3 Get(const Transform& transform) const {
        return local ? transform.LocalEulerAngles() : transform.EulerAngles();
    }
    void Set(Transform& transform, glm::vec3 value) const {
        local ? transform.SetLocalEulerAngles(value) : transform.SetEulerAngles(value);
    }
};

template <class Value>
class TransformAccess {
public:
    TransformAccess(Transform& transform, Value value) : transform_(transform), value_(value) {}

    typename Value::Type Read(const detail::TweenCore& core) const {
        const Transform* transform = core.Live(transform_);
        return transform != nullptr ? value_.Get(*transform) : typename Value::Type{};
    }
    void Write(const detail::TweenCore& core, typename Value::Type value) const {
        if (Transform* transform = core.Live(transform_)) value_.Set(*transform, value);
    }

private:
    Ref<Transform> transform_;
    Value value_;
};

template <class Value>
using TransformCore = detail::ValueCore<typename Value::Type, TransformAccess<Value>>;
using PositionCore = TransformCore<PositionValue>;

template <class Core, class... Args>
Tween Launch(Transform& target, float duration, Args&&... args) {
    Tween tween = TweenSystem::Of(target.GetWorld()).Make<Core>(duration, std::forward<Args>(args)...);
    return tween.SetTarget(&target);
}

template <class Value>
Tween LaunchValue(Transform& target, Value value, typename Value::Type endValue, float duration,
                  bool relative = false) {
    return Launch<TransformCore<Value>>(target, duration, TransformAccess<Value>(target, value), endValue, relative);
}

class JumpCore final : public PositionCore {
public:
    JumpCore(Transform& target, bool local, glm::vec3 end, float power, int jumps)
        : PositionCore(TransformAccess(target, PositionValue{local}), end),
          power_(power),
          jumps_(static_cast<float>(std::max(1, jumps))) {}

protected:
    void Apply(float raw, float eased) override {
        // The lift runs in linear time so each jump takes an equal share; at the end the phase is a whole
        // number, the lift is exactly zero and the landing is exact.
        const float phase = raw * jumps_;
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
        : PositionCore(TransformAccess(target, PositionValue{true}), glm::vec3(0), true),
          offsets_(std::move(offsets)) {}

protected:
    void Apply(float, float eased) override {
        // Each shake runs from the previous offset to the next; the last offset is zero, so the end is the start.
        const auto count = static_cast<float>(offsets_.size());
        const float along = eased * count;
        const auto index = static_cast<size_t>(std::clamp(std::floor(along), 0.0f, count - 1));
        const glm::vec3 from = index == 0 ? glm::vec3(0) : offsets_[index - 1];
        Write(StartValue() + glm::mix(from, offsets_[index], along - static_cast<float>(index)));
    }

private:
    std::vector<glm::vec3> offsets_;
};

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
    return LaunchValue(target, PositionValue{false}, endValue, duration);
}

Tween LocalMove(Transform& target, glm::vec3 endValue, float duration) {
    return LaunchValue(target, PositionValue{true}, endValue, duration);
}

Tween detail::MoveAxis(Transform& target, int axis, float endValue, float duration, bool local) {
    return LaunchValue(target, AxisValue{PositionValue{local}, axis}, endValue, duration);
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
    return LaunchValue(target, ScaleValue{}, endValue, duration);
}

Tween Rotate(Transform& target, glm::vec3 eulerDelta, float duration) {
    return LaunchValue(target, EulerValue{false}, eulerDelta, duration, true);
}

Tween LocalRotate(Transform& target, glm::vec3 eulerDelta, float duration) {
    return LaunchValue(target, EulerValue{true}, eulerDelta, duration, true);
}

Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, float vibrato, float randomness,
                    bool fadeOut, bool snapping) {
    const int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    auto offsets = ShakeOffsets(target.GetWorld().GetRandom(), count, strength, randomness, fadeOut);
    return Launch<ShakeCore>(target, duration, target, std::move(offsets)).SetSnapping(snapping);
}

}  // namespace engine::tween

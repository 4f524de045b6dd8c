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

using Vec3Core = detail::ValueCore<glm::vec3>;

std::function<glm::vec3()> PositionGetter(Ref<Transform> target, bool local) {
    return [target, local] { return local ? target->LocalPosition() : target->Position(); };
}
std::function<void(glm::vec3)> PositionSetter(Ref<Transform> target, bool local) {
    return [target, local](glm::vec3 value) { local ? target->SetLocalPosition(value) : target->SetPosition(value); };
}

template <class Core, class... Args>
Tween Launch(Transform& target, float duration, Args&&... args) {
    Tween tween = TweenSystem::Of(target.GetWorld()).Make<Core>(duration, std::forward<Args>(args)...);
    return tween.SetTarget(&target);
}

class JumpCore final : public Vec3Core {
public:
    JumpCore(Ref<Transform> target, bool local, glm::vec3 end, float power, int jumps)
        : Vec3Core(PositionGetter(target, local), PositionSetter(target, local), end),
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

class ShakeCore final : public Vec3Core {
public:
    ShakeCore(Ref<Transform> target, std::vector<glm::vec3> offsets)
        : Vec3Core(PositionGetter(target, true), PositionSetter(target, true), glm::vec3(0), true),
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
    return Launch<Vec3Core>(target, duration, PositionGetter(target, false), PositionSetter(target, false), endValue);
}

Tween LocalMove(Transform& target, glm::vec3 endValue, float duration) {
    return Launch<Vec3Core>(target, duration, PositionGetter(target, true), PositionSetter(target, true), endValue);
}

Tween detail::MoveAxis(Transform& target, int axis, float endValue, float duration, bool local) {
    const auto getter = [get = PositionGetter(target, local), axis] { return get()[axis]; };
    const auto setter = [get = PositionGetter(target, local), set = PositionSetter(target, local), axis](float value) {
        glm::vec3 position = get();
        position[axis] = value;
        set(position);
    };
    return Launch<ValueCore<float>>(target, duration, getter, setter, endValue);
}

Tween Jump(Transform& target, glm::vec3 endValue, float jumpPower, int numJumps, float duration) {
    return Launch<JumpCore>(target, duration, Ref<Transform>(target), false, endValue, jumpPower, numJumps);
}

Tween LocalJump(Transform& target, glm::vec3 endValue, float jumpPower, int numJumps, float duration) {
    return Launch<JumpCore>(target, duration, Ref<Transform>(target), true, endValue, jumpPower, numJumps);
}

Tween Scale(Transform& target, float endValue, float duration) {
    return Scale(target, glm::vec3(endValue), duration);
}

Tween Scale(Transform& target, glm::vec3 endValue, float duration) {
    Ref<Transform> ref(target);
    return Launch<Vec3Core>(
        target, duration, [ref] { return ref->LocalScale(); }, [ref](glm::vec3 value) { ref->SetLocalScale(value); },
        endValue);
}

Tween Rotate(Transform& target, glm::vec3 eulerDelta, float duration) {
    Ref<Transform> ref(target);
    return Launch<Vec3Core>(
        target, duration, [ref] { return ref->EulerAngles(); }, [ref](glm::vec3 value) { ref->SetEulerAngles(value); },
        eulerDelta, true);
}

Tween LocalRotate(Transform& target, glm::vec3 eulerDelta, float duration) {
    Ref<Transform> ref(target);
    return Launch<Vec3Core>(
        target, duration, [ref] { return ref->LocalEulerAngles(); },
        [ref](glm::vec3 value) { ref->SetLocalEulerAngles(value); }, eulerDelta, true);
}

Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, float vibrato, float randomness,
                    bool fadeOut, bool snapping) {
    const int count = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    auto offsets = ShakeOffsets(target.GetWorld().GetRandom(), count, strength, randomness, fadeOut);
    return Launch<ShakeCore>(target, duration, Ref<Transform>(target), std::move(offsets)).SetSnapping(snapping);
}

}  // namespace engine::tween

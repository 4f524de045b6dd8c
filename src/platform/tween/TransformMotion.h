#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/object/ObjectId.h"
#include "platform/object/Transform.h"
#include "platform/tween/TweenCore.h"

namespace engine::tween::detail {

/// The value of a transform a tween drives, read and written directly: a tween step is on the hot path of every
/// flight of coins and bricks, so no callback sits between the tween and the transform. `None` is a tween of
/// another kind, whose core steps itself.
enum class TransformChannel : uint8_t { None, Position, LocalPosition, Scale, Euler, LocalEuler };

glm::vec3 ReadChannel(const Transform& transform, TransformChannel channel);

void WriteScaleOrAngles(Transform& transform, TransformChannel channel, glm::vec3 value);

/// Positions are written inline, the rest with a call: flights of coins and bricks are moves.
inline void WriteChannel(Transform& transform, TransformChannel channel, glm::vec3 value) {
    if (channel == TransformChannel::Position) return transform.SetPosition(value);
    if (channel == TransformChannel::LocalPosition) return transform.SetLocalPosition(value);
    WriteScaleOrAngles(transform, channel, value);
}

/// Which transform a tween drives, which of its values, and between what.
struct TransformMotion {
    static constexpr uint8_t kAllAxes = 3;

    ObjectId transform;
    glm::vec3 from{0};
    glm::vec3 to{0};
    TransformChannel channel = TransformChannel::None;
    /// 0 x, 1 y, 2 z: one axis moves and the other two are left to whoever else moves them.
    uint8_t axis = kAllAxes;
    /// `to` is an offset from the start value until the tween starts.
    bool relative = false;
    /// The alive test is the transform itself (as it is unless someone binds another target): one lookup a step.
    bool targetIsTransform = false;

    /// Reads the start value; a transform that is gone reads as zero.
    void Start(const Transform* target);
    /// Writes the value at eased progress `eased`, rounded to whole units with `snapping`. The whole-value write
    /// is inline, for the frame's walk; a rounded or one-axis one costs a call.
    void Write(Transform* target, float eased, bool snapping) const {
        if (target == nullptr) return;
        const glm::vec3 value = glm::mix(from, to, eased);
        if (snapping || axis != kAllAxes) return WriteShaped(*target, value, snapping);
        WriteChannel(*target, channel, value);
    }

private:
    void WriteShaped(Transform& target, glm::vec3 value, bool snapping) const;
};

/// What the frame reads of one running tween, side by side with the others in the frame's store, in the order
/// the tweens were made: one cache line each. Transform tweens, the frame's common kind, keep all they need here
/// and step without a call; other kinds keep their values in their core.
struct alignas(64) TweenRecord {
    TweenState state;
    TransformMotion motion;
};
static_assert(sizeof(TweenRecord) == 64);

/// The core behind a transform tween's handle: its target, callbacks and the way to its record. The record lives
/// in the frame's store while the tween runs there, and in the core once it leaves (into a sequence, or ended),
/// so the handle reads the same tween wherever it is.
class TransformTweenCore final : public TweenCore {
public:
    TransformTweenCore(Transform& transform, const TransformMotion& motion)
        : transform_(transform), ownMotion_(motion) {
        ownMotion_.transform = transform.Id();
    }

    void Attach(TweenRecord& record) override {
        TweenCore::Attach(record);
        motion_ = &record.motion;
    }
    void Detach() override {
        TweenCore::Detach();
        if (motion_ == &ownMotion_) return;
        ownMotion_ = *motion_;
        motion_ = &ownMotion_;
    }
    const TransformMotion& Motion() const { return *motion_; }
    void SetTarget(Ref<Object> target) override {
        motion_->targetIsTransform = target == transform_;
        TweenCore::SetTarget(std::move(target));
    }

protected:
    void Startup() override { motion_->Start(Live(transform_)); }
    void Apply(float, float eased) override { motion_->Write(Live(transform_), eased, State().snapping); }

private:
    Ref<Transform> transform_;
    TransformMotion ownMotion_;
    TransformMotion* motion_ = &ownMotion_;
};

}  // namespace engine::tween::detail

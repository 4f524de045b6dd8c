#pragma once

#include <array>
#include <cstdint>

#include "platform/object/Ref.h"
#include "platform/physics/Collider.h"

namespace engine {

template <class T>
class TypeBuilder;

class CharacterController;

/// What a move touched, as bits.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) != CollisionFlags::None; }

/// A surface the controller ran into during Move.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    glm::vec3 point{0};
    glm::vec3 normal{0};
    glm::vec3 moveDirection{0};
    float moveLength = 0;
};

/// Implemented by components that want to hear what their object's character controller touched while moving.
class ControllerHitReceiver {
public:
    virtual void OnControllerColliderHit(const ControllerHit& hit) = 0;

protected:
    ~ControllerHitReceiver() = default;
};

/// An upright capsule moved only by Move: it slides along walls, steps up ledges up to `stepOffset`, walks slopes
/// up to `slopeLimit` (climbing them through the step, so a move should rise less than `stepOffset`) and keeps
/// `skinWidth` away from everything it touches. Other colliders see it as a kinematic
/// solid (triggers fire for it; it pushes dynamic bodies). It does not turn with its object.
class CharacterController final : public Collider {
public:
    /// The authored fields, for scene and template files.
    static void Reflect(TypeBuilder<CharacterController>& type);

    /// Whole height, caps included.
    PhysicsField<float, Collider> height{*this, 2.0f};
    PhysicsField<float, Collider> radius{*this, 0.5f};
    /// Steepest walkable slope, in degrees.
    float slopeLimit = 45;
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;

    /// Moves by `motion` (world units, not per second) against the colliders the layer matrix lets it meet, writes
    /// the transform, tells the object's ControllerHitReceivers what it touched, and returns where it touched.
    CollisionFlags Move(glm::vec3 motion);
    /// Touched walkable ground during the last move.
    bool IsGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags LastCollisionFlags() const { return collisionFlags_; }
    /// What the last move covered per second of that frame.
    glm::vec3 Velocity() const { return velocity_; }

    glm::vec3 ClosestPoint(glm::vec3 worldPoint) const override;

protected:
    std::unique_ptr<btCollisionShape> BuildShape(glm::vec3 scale) override;
    bool ShapeMatches(glm::vec3 scale) const override;
    ShapePose WorldShapePose() const override;
    bool IsKinematicWithoutBody() const override { return true; }

private:
    struct Dimensions {
        float radius;
        float segment;
        bool operator==(const Dimensions&) const = default;
    };
    struct Sweep {
        bool hit = false;
        float travel = 0;
        glm::vec3 normal{0};
        glm::vec3 point{0};
        const btCollisionObject* object = nullptr;
    };
    struct Passes {
        glm::vec3 position{0};
        CollisionFlags flags = CollisionFlags::None;
        /// The step landed on something higher than a step or too steep to stand on.
        bool cancelStep = false;
    };
    struct RecordedHit {
        Ref<Collider> collider;
        glm::vec3 point;
        glm::vec3 normal;
        glm::vec3 moveDirection;
        float moveLength;
    };
    static constexpr size_t kMaxRecordedHits = 8;

    Dimensions DimensionsAt(glm::vec3 scale) const;
    bool Walkable(glm::vec3 normal) const;
    bool StandsOn(const Sweep& ground, glm::vec3 capsuleCenter) const;
    /// Moves `position` along `motion`, stopping `skinWidth` short of the first surface in the way.
    Sweep SweepFrom(glm::vec3& position, glm::vec3 motion);
    Passes RunPasses(glm::vec3 position, glm::vec3 motion, float step);
    CollisionFlags Slide(glm::vec3& position, glm::vec3 motion);
    void NotifyHits();

    Dimensions built_{-1, -1};
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    glm::vec3 velocity_{0};
    std::array<RecordedHit, kMaxRecordedHits> hits_;
    size_t hitCount_ = 0;
};

}  // namespace engine

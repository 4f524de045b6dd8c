#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/data/Reflection.h"
#include "platform/object/CallbackList.h"
#include "platform/object/Component.h"
#include "platform/object/GuardedEvent.h"
#include "platform/object/World.h"
#include "platform/path/SplineFollower.h"
#include "platform/path/SplinePath.h"

/// The runner: moves forward along the level's path, shifts sideways under the swipe, and carries the player's
/// power. When the power reaches 0 the runner dies and the game is lost. It moves only after the game start.
class PlayerController : public engine::Component {
public:
    enum class MovementType { Horizontal = 0, Bezier = 1 };

    MovementType movementType = MovementType::Horizontal;
    /// Raised after every power change.
    engine::CallbackList OnPowerUpdate;
    /// Forward speed: units per frame ×100 in Horizontal mode, units per second along the path in Bezier mode.
    float speed = 0;
    /// Set by mining; the vehicle reads it.
    float slowModifier = 1;
    /// The level's path; found by a scene-wide search when not set.
    engine::Ref<engine::SplinePath> splineToFollow;

    float Power() const { return power; }
    bool IsAlive() const { return isAlive; }
    /// Finds the level's path when none is set and hands it to the follower.
    void FindPath();
    virtual void AddPower(float value);
    virtual void MuiltiplyPower(float value);

    static void Reflect(engine::TypeBuilder<PlayerController>& type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void SimpleHorizontalMovement(float position);
    virtual void BezierHorizontalMovement(float position);
    virtual void ProcessMovementByInput(float variation);
    virtual void ProcessRotation();
    virtual void ProcessForwardMovement();
    virtual void SimpleForwardMovement();
    virtual void BezierForwardMovement();

    /// Used by the vehicle.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> ragdoll;
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::SplineFollower> splineFollower;
    bool allowRotation = true;
    engine::Ref<engine::Transform> rotationTransform;
    float rotationSpeed = 5;
    float maxRotationAngle = 40;
    float power = 0;
    bool isAlive = true;
    /// Target direction of the rotation step; nothing sets it yet, so the step has no effect.
    glm::vec3 rotationAmount{0};
    glm::quat forwardRotation{0, 0, 0, 0};

private:
    void SetPower(float value);
    void StopFollowing();

    engine::GuardedEvent<engine::SceneLoadedArgs>::Subscription sceneLoaded_ = 0;
};

template <>
struct engine::EnumReflection<PlayerController::MovementType> {
    static constexpr std::array members{
        EnumMember<PlayerController::MovementType>{PlayerController::MovementType::Horizontal, "Horizontal"},
        EnumMember<PlayerController::MovementType>{PlayerController::MovementType::Bezier, "Bezier"}};
};

#pragma once

#include <glm/glm.hpp>

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

/// Trails a leader at an offset in the leader's turned frame, smoothing position and heading. It picks a new
/// target only once the leader has moved `minMove`, so small shuffles do not drag it about. With `Wait` set
/// it goes to the wait point instead. A leader that is gone leaves the follower heading for its last target.
class CharacterFollowerController : public engine::Component {
  public:
    engine::Ref<engine::Transform> positionTransform;
    engine::Ref<engine::Transform> rotationTransform;
    float minMove = 1;
    glm::vec3 followOffset{0, 0, -1};
    /// Seconds.
    float smoothing = 0.6f;
    engine::Ref<engine::Transform> waitPosition;

    bool Wait() const { return wait_; }
    void SetWait(bool wait) { wait_ = wait; }
    glm::vec3 TargetPosition() const { return targetPosition; }

    void SetTransforms(engine::Transform* position, engine::Transform* rotation, bool instant);
    void UpdatePositionAndRotation(bool instant);

    static void Reflect(engine::TypeBuilder<CharacterFollowerController>& type) {
        type.Field("positionTransform", &CharacterFollowerController::positionTransform)
            .Field("rotationTransform", &CharacterFollowerController::rotationTransform)
            .Field("minMove", &CharacterFollowerController::minMove)
            .Field("followOffset", &CharacterFollowerController::followOffset)
            .Field("smoothing", &CharacterFollowerController::smoothing)
            .Field("waitPosition", &CharacterFollowerController::waitPosition);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    glm::vec3 targetPosition{0};
    /// Degrees, in [0, 360).
    float targetAngle = 0;
    /// The follower's Euler angles; only the heading changes after creation.
    glm::vec3 targetRotation{0};
    /// The leader's position at the last retarget.
    glm::vec3 lastPosition{0};
    glm::vec3 positionVelocity{0};
    float rotationVelocity = 0;

  private:
    /// Retargets from the current source, when there is one and it moved far enough (or at once).
    void Retarget(bool instant);

    bool wait_ = false;
};

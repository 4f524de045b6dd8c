/*
 * Moves an object toward a stored target position and heading, either at once or eased over time.
 * Awake, Start, Update and SetTransforms all go through UpdatePositionAndRotation, which lets
 * Retarget refresh the target and then takes one step toward it. The target outlives the frame, so
 * easing goes on while Retarget leaves it unchanged.
 */
#include "characters/CharacterFollowerController.h"

#include <cmath>

#include "platform/object/Smoothing.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"

namespace {

/// An angle in degrees in [0, 360).
float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

/// The shortest turn from `from` to `to`, in (-180, 180].
float DeltaAngle(float from, float to) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Wrap360(to - from);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

}  // namespace

void CharacterFollowerController::Awake() {
    const glm::vec3 euler = GetTransform().EulerAngles();
    targetRotation = {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)};
    // Until a leader gives a target, the follower holds where it stands.
    targetPosition = GetTransform().Position();
    targetAngle = targetRotation.y;
    UpdatePositionAndRotation(true);
}

void CharacterFollowerController::Start() {
    UpdatePositionAndRotation(true);
}

void CharacterFollowerController::Update() {
    UpdatePositionAndRotation(false);
}

void CharacterFollowerController::SetTransforms(engine::Transform* position, engine::Transform* rotation,
                                                bool instant) {
    positionTransform = position;
    rotationTransform = rotation;
    UpdatePositionAndRotation(instant);
}

void CharacterFollowerController::Retarget(bool instant) {
    const engine::Transform* source = wait_ ? waitPosition.Get() : positionTransform.Get();
    const engine::Transform* turn = wait_ ? waitPosition.Get() : rotationTransform.Get();
    if (source == nullptr || turn == nullptr) return;
    // Measured from the last retarget, not the last frame, so small steps add up: with minMove 1,
    // a leader walking straight by 0.3 a frame gives a new target on the fourth frame, at 1.2.
    if (!instant && glm::distance(lastPosition, source->Position()) < minMove) return;
    // A leader at (5, 0, 0) facing +X turns the offset (0, 0, -1) into (-1, 0, 0), which puts the
    // target at (4, 0, 0).
    targetPosition = source->Position() + turn->Rotation() * followOffset;
    targetAngle = Wrap360(turn->EulerAngles().y);
    if (const engine::Transform* leader = positionTransform.Get()) lastPosition = leader->Position();
}

void CharacterFollowerController::UpdatePositionAndRotation(bool instant) {
    Retarget(instant);
    engine::Transform& own = GetTransform();
    glm::vec3 position = targetPosition;
    if (instant) {
        targetRotation.y = targetAngle;
    } else {
        const float deltaTime = GetTime().deltaTime;
        const float heading = targetRotation.y;
        // The goal is given relative to the current heading so that easing takes the short way:
        // from 350 to 10 it aims at 370, not back through 180.
        targetRotation.y = engine::SmoothDamp(heading, heading + DeltaAngle(heading, targetAngle),
                                              rotationVelocity, smoothing, deltaTime);
        position = own.Position();
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] = engine::SmoothDamp(position[axis], targetPosition[axis], positionVelocity[axis],
                                                smoothing, deltaTime);
        }
    }
    own.SetPosition(position);
    own.SetEulerAngles(targetRotation);
}

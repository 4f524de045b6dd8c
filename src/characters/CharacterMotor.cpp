/*
 * Holds the default answers and the shared turning and animation helpers for concrete motors.
 * TurnModel picks a direction, looks along its horizontal part and blends the model's rotation
 * toward it. The other helpers choose the sign of the animated speed and pass a rotation from the
 * motor's object to the model.
 */
#include "characters/CharacterMotor.h"

#include <algorithm>

#include "characters/AICharacterController.h"
#include "platform/anim/Animator.h"
#include "platform/object/Transform.h"

namespace {

/// Quaternion dot products above this count as the same rotation.
constexpr float kSameRotation = 0.999999f;

bool SameRotation(glm::quat a, glm::quat b) {
    return std::abs(glm::dot(a, b)) > kSameRotation;
}

// Needs a direction that passed HasHorizontalDirection; normalizing a zero vector would give NaN.
glm::quat LookAlongHorizontal(glm::vec3 direction) {
    return glm::quatLookAtLH(glm::normalize(glm::vec3(direction.x, 0, direction.z)), glm::vec3(0, 1, 0));
}

}  // namespace

bool CharacterMotor::MovePosition(glm::vec3 /*position*/) {
    return false;
}
bool CharacterMotor::SetDestination(glm::vec3 /*position*/) {
    return false;
}
bool CharacterMotor::Stop() {
    return false;
}
bool CharacterMotor::LookAt(glm::vec3 /*direction*/) {
    return false;
}

void CharacterMotor::Awake() {
    character = GetComponent<AICharacterController>();
}

bool CharacterMotor::HasHorizontalDirection(glm::vec3 direction) {
    // Compares the squared length, so the limit 1e-10 stands for a length of 1e-5.
    return direction.x * direction.x + direction.z * direction.z >= 1e-10f;
}

// Velocity (0, 0, -2) with look direction (0, 0, 1) gives -2 and counts as backwards; walking
// straight sideways gives 0 and does not.
bool CharacterMotor::IsMovingBackwards(glm::vec3 velocity, glm::vec3 lookAtDirection, bool reverse) {
    return reverse && glm::dot(lookAtDirection, lookAtDirection) >= 1e-10f &&
           glm::dot(velocity, lookAtDirection) < 0;
}

void CharacterMotor::TurnModel(engine::Transform& model, glm::vec3 lookAtDirection, glm::vec3 velocity,
                               float rotationSpeed) {
    const glm::quat current = model.Rotation();
    glm::quat target = current;
    if (HasHorizontalDirection(lookAtDirection)) {
        target = LookAlongHorizontal(lookAtDirection);
    } else if (HasHorizontalDirection(velocity)) {
        target = LookAlongHorizontal(velocity);
    }
    // With neither direction usable, the target is still the current rotation and the model stays
    // as it is.
    if (SameRotation(target, current)) return;
    // q and -q are the same rotation; blending toward the one in the same hemisphere turns the short way.
    if (glm::dot(current, target) < 0) target = -target;
    const float weight = std::clamp(rotationSpeed, 0.0f, 1.0f);
    // A weighted sum of two unit quaternions is shorter than one: halfway through a 90 degree turn
    // its length is about 0.92, so it is normalized again.
    model.SetRotation(glm::normalize(current * (1 - weight) + target * weight));
}

void CharacterMotor::WriteSpeedParameter(engine::Animator& animator, glm::vec3 velocity, bool backwards) {
    float speed = 0;
    if (glm::dot(velocity, velocity) > 1e-10f) speed = backwards ? -1.0f : 1.0f;
    animator.SetFloat("Speed", speed);
}

void CharacterMotor::HandOverModelRotation(engine::Transform* model) {
    if (!character || model == nullptr) return;
    engine::Transform& own = GetTransform();
    const glm::quat turned = own.LocalRotation();
    if (SameRotation(turned, glm::quat(1, 0, 0, 0))) return;
    // The object is reset before the model is written; in the other order, the reset would also
    // turn a model parented under this object.
    own.SetRotation(glm::quat(1, 0, 0, 0));
    model->SetRotation(turned);
}

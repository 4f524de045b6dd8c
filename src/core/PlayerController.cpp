/*
 * Drives the runner frame by frame and keeps its power. Update first checks that the runner lives
 * and the game has started, then applies the forward step, the sideways position from
 * InputController and the rotation, in that order. movementType picks between moving the transform
 * directly and steering a spline follower through its speed and offset. Power changes go through
 * SetPower, which can end the run by clearing isAlive, and the next Update then stops the
 * follower.
 */
#include "core/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "core/InputController.h"

void PlayerController::Reflect(engine::TypeBuilder<PlayerController>& type) {
    type.Field("movementType", &PlayerController::movementType)
        .Field("animator", &PlayerController::animator)
        .Field("ragdoll", &PlayerController::ragdoll)
        .Field("character", &PlayerController::character)
        .Field("speed", &PlayerController::speed)
        .Field("slowModifier", &PlayerController::slowModifier)
        .Field("splineToFollow", &PlayerController::splineToFollow)
        .Field("splineFollower", &PlayerController::splineFollower)
        .Field("allowRotation", &PlayerController::allowRotation)
        .Field("rotationTransform", &PlayerController::rotationTransform)
        .Field("rotationSpeed", &PlayerController::rotationSpeed)
        .Field("maxRotationAngle", &PlayerController::maxRotationAngle)
        .Field("power", &PlayerController::power)
        .Field("isAlive", &PlayerController::isAlive)
        .Method("AddPower", &PlayerController::AddPower)
        .Method("MuiltiplyPower", &PlayerController::MuiltiplyPower);
}

void PlayerController::Awake() { FindPath(); }

void PlayerController::OnEnable() {
    FindPath();
    // The handler looks for a path again after a scene load, because the one held may have gone
    // with its scene. The Ref keeps a call after this runner's destruction harmless, and OnDisable
    // ends the subscription.
    sceneLoaded_ = GetWorld().SceneLoaded.Subscribe(
        [self = engine::Ref<PlayerController>(this)](engine::Object*, const engine::SceneLoadedArgs&) {
            if (PlayerController* player = self.Get()) player->FindPath();
        });
}

void PlayerController::OnDisable() { GetWorld().SceneLoaded.Unsubscribe(sceneLoaded_); }

void PlayerController::FindPath() {
    // A path that is already set stays, and is not handed to the follower here.
    if (splineToFollow) return;
    splineToFollow = GetWorld().FindObjectOfType<engine::SplinePath>();
    if (splineToFollow && splineFollower) splineFollower->SetPath(splineToFollow);
}

void PlayerController::Update() {
    const GameManager* manager = GameManager::Instance();
    if (!isAlive || manager == nullptr || !manager->gameStarted()) {
        // The follower keeps the last speed written to it, so it has to be zeroed here; the direct
        // mode stops simply because no step is made.
        StopFollowing();
        return;
    }
    ProcessForwardMovement();
    InputController* input = InputController::Instance();
    // Without an input controller the runner is held at sideways position 0.
    ProcessMovementByInput(input != nullptr ? input->SwipeInput() : 0.0f);
    ProcessRotation();
}

void PlayerController::StopFollowing() {
    if (splineFollower) splineFollower->followSpeed = 0;
}

void PlayerController::ProcessForwardMovement() {
    if (movementType == MovementType::Horizontal) {
        SimpleForwardMovement();
    } else {
        BezierForwardMovement();
    }
}

void PlayerController::SimpleForwardMovement() {
    // Per frame, not scaled by the frame time.
    engine::Transform& transform = GetTransform();
    // Speed 10 moves 0.1 units per frame along the object's own forward axis.
    transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * glm::vec3(0, 0, speed / 100));
}

void PlayerController::BezierForwardMovement() {
    if (!splineFollower) return;
    splineFollower->followSpeed = speed;
    splineFollower->follow = true;
}

void PlayerController::ProcessMovementByInput(float variation) {
    if (movementType == MovementType::Horizontal) {
        SimpleHorizontalMovement(variation);
    } else {
        BezierHorizontalMovement(variation);
    }
}

void PlayerController::SimpleHorizontalMovement(float position) {
    engine::Transform& transform = GetTransform();
    glm::vec3 world = transform.Position();
    // The swipe value is an absolute world x, not a step, so it replaces any x the forward step
    // has just added.
    world.x = position;
    transform.SetPosition(world);
}

void PlayerController::BezierHorizontalMovement(float position) {
    // Only the first offset key carries the swipe; a follower without keys gets no sideways shift.
    if (splineFollower && !splineFollower->offsetModifier.keys.empty()) {
        splineFollower->offsetModifier.keys[0].offset.x = position;
    }
}

void PlayerController::ProcessRotation() {
    const InputController* input = InputController::Instance();
    if (input == nullptr || !input->allowInput || !rotationTransform) return;
    // A vector this short has no usable direction, and normalizing a zero one would give NaN.
    if (glm::dot(rotationAmount, rotationAmount) < 1e-10f) return;
    const glm::quat target = glm::quatLookAtLH(glm::normalize(rotationAmount), glm::vec3(0, 1, 0));
    const bool straightAhead = rotationAmount == glm::vec3(0, 0, 1);
    // Turning to straight ahead is four times as fast: at rotationSpeed 5 and a 0.02 s frame the
    // factor is 0.4 instead of 0.1. The clamp below keeps a long frame from overshooting the
    // target.
    const float factor = (straightAhead ? 4 : 1) * rotationSpeed * GetTime().DeltaTime();
    const glm::quat turned = glm::slerp(rotationTransform->LocalRotation(), target, std::clamp(factor, 0.0f, 1.0f));
    const float dot = std::abs(glm::dot(turned, forwardRotation));
    const float angle = dot > 0.999999f ? 0.0f : glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
    // A turn that would exceed the limit is dropped whole, not shortened to fit.
    if (angle <= maxRotationAngle) rotationTransform->SetLocalRotation(turned);
}

void PlayerController::AddPower(float value) { SetPower(power + value); }

void PlayerController::MuiltiplyPower(float value) { SetPower(power * value); }

// Shared last step of AddPower and MuiltiplyPower. Power 5 with -8 added gives -3, which is stored
// as 0 and loses the game. Raising the power afterwards does not set isAlive again.
void PlayerController::SetPower(float value) {
    // 0 × infinity (a divide-by-zero gate on a dead runner) must not leave a NaN that no later change can mend.
    if (std::isnan(value)) value = 0;
    // The upper limit turns infinity into the largest finite float, so a later multiplication by 0
    // gives 0 and not NaN.
    power = std::clamp(value, 0.0f, std::numeric_limits<float>::max());
    if (power <= 0) {
        isAlive = false;
        if (GameManager* manager = GameManager::Instance()) manager->OnGameLost.Invoke();
    }
    // Comes after the loss event, so its listeners already see the final power and isAlive.
    OnPowerUpdate.Invoke();
}

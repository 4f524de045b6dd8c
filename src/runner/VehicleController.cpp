/*
 * Adds the vehicle's own movement, death and weapon handling to PlayerController. Forward speed
 * comes from halfSpeed and slowModifier, which the stones write, while the game manager's
 * isfighting flag stops travel and cancels the swipe. Once isAlive is false, each Update plays the
 * death effects again after the base update, and deadFlag keeps the ragdoll from being thrown more
 * than once.
 */
#include "runner/VehicleController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/ObjectExtensions.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr float kMiningSpeedFactor = 0.3f;
constexpr glm::vec3 kRagdollImpulse{0, 100, 0};
constexpr float kHitFxSeconds = 3;

// Effects are optional: an empty reference is skipped, so callers need no check.
void SetActiveIfAlive(const engine::Ref<engine::Transform>& effect, bool active) {
    if (engine::Transform* transform = effect.Get())
        ObjectExtensions::ToggleActive(transform->GetSceneObject(), active);
}

}  // namespace

void VehicleController::Reflect(engine::TypeBuilder<VehicleController>& type) {
    type.Base<PlayerController>()
        .Field("deadFX", &VehicleController::deadFX)
        .Field("diggingFX", &VehicleController::diggingFX)
        .Field("explosionFX", &VehicleController::explosionFX)
        .Field("hitFX", &VehicleController::hitFX)
        .Field("movableAxis", &VehicleController::movableAxis)
        .Field("roller", &VehicleController::roller)
        .Field("rollerCollider", &VehicleController::rollerCollider)
        .Field("rollerRenderer", &VehicleController::rollerRenderer)
        .Field("stackController", &VehicleController::stackController)
        .Field("weapons", &VehicleController::weapons)
        .Field("hitFXPosition", &VehicleController::hitFXPosition)
        .Field("halfSpeed", &VehicleController::halfSpeed)
        .Field("deadFlag", &VehicleController::deadFlag)
        .Method("ActivateWeapon", &VehicleController::ActivateWeapon);
}

void VehicleController::Update() {
    PlayerController::Update();
    if (isAlive) return;
    PlayDeath();
}

void VehicleController::PlayDeath() {
    if (animator) animator->SetTrigger("Dead");  // every frame while dead
    if (ragdoll && !deadFlag) ThrowRagdoll();
    SetActiveIfAlive(deadFX, true);
    SetActiveIfAlive(diggingFX, false);
}

void VehicleController::ThrowRagdoll() {
    // Switched on before the impulse, so the body is active when it is pushed.
    ObjectExtensions::ToggleActive(ragdoll->GetSceneObject(), true);
    if (auto* body = ragdoll->GetSceneObject().GetComponentInChildren<engine::Rigidbody>(true)) {
        body->AddForce(kRagdollImpulse, engine::ForceMode::Impulse);
    }
    // The ragdoll takes the character's place, so the two are not shown together.
    if (character) ObjectExtensions::ToggleActive(character->GetSceneObject(), false);
    // Set only here, so a vehicle without a ragdoll does not set it when it dies.
    deadFlag = true;
}

void VehicleController::ProcessMovementByInput(float variation) {
    const GameManager* manager = GameManager::Instance();
    const bool fighting = manager != nullptr && manager->isfighting;
    // Passing zero, and not skipping the call, lets the base still run its movement step during a
    // fight.
    PlayerController::ProcessMovementByInput(fighting ? 0.0f : variation);
}

void VehicleController::SimpleHorizontalMovement(float position) {
    if (!movableAxis) return;
    glm::vec3 local = movableAxis->LocalPosition();
    // Only x changes; the height and depth of the child stay as they were placed.
    local.x = position;
    movableAxis->SetLocalPosition(local);
}

void VehicleController::ProcessForwardMovement() {
    if (!splineFollower) return;
    const GameManager* manager = GameManager::Instance();
    if (manager != nullptr && manager->isfighting) {
        // A fight overrides everything below, including the speed; the digging effect keeps its
        // current state on this path.
        splineFollower->follow = false;
        splineFollower->followSpeed = 0;
        return;
    }
    splineFollower->follow = isAlive;
    // At speed 10, mining drives at 3, at 1.5 with a slowModifier of 0.5, and at 0 with 0. Outside
    // mining slowModifier has no influence.
    const float followSpeed = halfSpeed ? speed * kMiningSpeedFactor * slowModifier : speed;
    // A negative speed becomes 0, so the follower is not driven backwards.
    splineFollower->followSpeed = std::max(followSpeed, 0.0f);
    SetActiveIfAlive(diggingFX, halfSpeed);
}

bool VehicleController::ActivateWeapon(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. An
    // empty list rejects every index.
    if (index < 0 || static_cast<size_t>(index) >= weapons.size()) {
        engine::Log::Error("vehicle '{}' has no weapon {} (it has {})", Name(), index, weapons.size());
        return false;
    }
    if (roller) ObjectExtensions::ToggleActive(roller->GetSceneObject(), false);
    if (engine::Transform* weapon = weapons[static_cast<size_t>(index)].Get()) {
        ObjectExtensions::ToggleActive(weapon->GetSceneObject(), true);
    }
    // True means that the index was in range: a slot with an empty reference still hides the
    // roller and answers true.
    return true;
}

engine::Transform* VehicleController::Weapon(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= weapons.size()) return nullptr;
    return weapons[static_cast<size_t>(index)].Get();
}

void VehicleController::HitFx(glm::vec3 /*offset*/) {
    const engine::ObjectTemplate* effect = hitFX.Get();
    if (effect == nullptr) return;
    // Without a marker for the hit position, the effect appears at the vehicle's own position.
    const glm::vec3 at = hitFXPosition ? hitFXPosition->Position() : GetTransform().Position();
    // Parented to the vehicle, so the effect travels with it until the timed destroy.
    engine::SceneObject* instance =
        engine::Instantiation::Instantiate(GetWorld(), *effect, at, glm::quat(1, 0, 0, 0), &GetTransform());
    if (instance != nullptr) GetWorld().Destroy(*instance, kHitFxSeconds);
}

/*
 * Dents the stone's mesh with the vehicle's roller, turns touched vertices into bricks, and slows
 * and tints the vehicle while contact lasts. Start looks up the mesh, vehicle and collider that
 * the per-frame mining needs. The interaction callbacks write halfSpeed and slowModifier, which
 * the vehicle reads when it computes its forward speed. Each brick jumps off the roller and, on
 * landing, goes to a pile and into the currency. The vehicle, its roller material and the fade are
 * shared between stones, so each stone must restore what it changed.
 */
#include "runner/StoneInteractionController.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/ObjectExtensions.h"
#include "interaction/InteractionActor.h"
#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/ValueTweens.h"
#include "resources/ResourceAnimationExtensions.h"
#include "runner/MeshDent.h"
#include "runner/VehicleController.h"
#include "runner/VehicleStackController.h"

namespace {

// An index, so the renderer needs at least two materials before anything is tinted.
constexpr size_t kTintedMaterial = 1;
constexpr engine::Color kGlow{1, 0, 0, 1};
constexpr float kFadeSeconds = 0.5f;
constexpr float kBrickScatterRadius = 3;
constexpr float kBrickJumpPower = 3;
constexpr float kBrickJumpSeconds = 0.5f;
constexpr float kBrickFlightSeconds = 0.5f;

glm::vec3 RandomOnUnitSphere(engine::Random& random) {
    for (;;) {
        const glm::vec3 point{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f)};
        const float squared = glm::dot(point, point);
        // Points outside the unit ball are drawn again, because scaling the cube's corners inward
        // would favour the diagonals. Points almost at the centre are rejected too, as dividing by
        // their length would be unstable. About half of the draws pass.
        if (squared > 1e-6f && squared <= 1) return point / std::sqrt(squared);
    }
}

}  // namespace

void StoneInteractionController::Reflect(engine::TypeBuilder<StoneInteractionController>& type) {
    type.Base<TimerInteractionController>()
        .Field("deformationAmount", &StoneInteractionController::deformationAmount)
        .Field("power", &StoneInteractionController::power)
        .Field("verticesThreshold", &StoneInteractionController::verticesThreshold)
        .Field("stoneResource", &StoneInteractionController::stoneResource);
}

void StoneInteractionController::Start() {
    TimerInteractionController::Start();
    meshFilter = GetSceneObject().GetComponentInChildren<engine::MeshFilter>(true);
    if (!meshFilter) {
        engine::Log::Error("MeshDeformation script requires a MeshFilter component.");
        SetEnabled(false);
        return;
    }
    // Kept before Mine first asks the filter for a mesh to deform, so OnDestroy can hand the
    // untouched one back.
    originalMesh = meshFilter->SharedMesh();
    const GameManager* manager = GameManager::Instance();
    vehicle = manager != nullptr ? dynamic_cast<VehicleController*>(manager->player.Get()) : nullptr;
    if (!vehicle) {
        engine::Log::Error("stone '{}' finds no vehicle to mine with", Name());
        // Unlike the missing mesh above, this leaves the component enabled, so Update and the
        // callbacks each check `vehicle` themselves.
        return;
    }
    triggerCollider = vehicle->RollerCollider();
    if (const engine::MeshRenderer* renderer = vehicle->RollerRenderer();
        renderer != nullptr && renderer->MaterialCount() > kTintedMaterial) {
        // Read from the shared material, because an earlier stone may already have tinted the
        // roller's own instance.
        rollerRestColor = renderer->SharedMaterial(kTintedMaterial)->MainColor();
    } else {
        engine::Log::Error("stone '{}': the roller's renderer has no second material to glow", Name());
    }
}

void StoneInteractionController::Update() {
    TimerInteractionController::Update();
    if (!triggerCollider || !vehicle || !vehicle->IsAlive() || !currentActor) return;
    Mine();
}

void StoneInteractionController::Mine() {
    engine::Mesh& mesh = meshFilter->GetMesh();
    const engine::Transform& meshTransform = meshFilter->GetTransform();
    // The stone's own down, turned into the mesh's space, so a rotated stone dents toward its own bottom.
    const glm::vec3 down =
        meshTransform.InverseTransformDirection(GetTransform().TransformDirection({0, -1, 0}));
    const engine::Collider& roller = *triggerCollider;
    deformedVertices +=
        static_cast<float>(DentMesh(mesh, meshTransform.LocalToWorldMatrix(), down * deformationAmount,
                                    [&roller](glm::vec3 point) { return roller.ClosestPoint(point); }));
    // One brick a frame at most; the rest of the contacts carries over.
    if (deformedVertices >= verticesThreshold) {
        // With a threshold of 100, a count of 250 gives one brick now and leaves 150, enough for
        // another on the next mining frame.
        deformedVertices -= verticesThreshold;
        CreateBrick();
    }
}

void StoneInteractionController::CreateBrick() {
    const engine::ObjectTemplate* brickTemplate = stoneResource.Get();
    // The contacts for this brick are already deducted, so returning here drops the brick and does
    // not postpone it.
    if (brickTemplate == nullptr || vehicle->Roller() == nullptr) return;
    const glm::vec3 roller = vehicle->Roller()->Position();
    engine::SceneObject* instance = engine::Instantiation::Instantiate(GetWorld(), *brickTemplate, roller,
                                                                       glm::quat(1, 0, 0, 0), nullptr);
    auto* brick = instance != nullptr ? instance->GetComponent<ResourceController>() : nullptr;
    if (brick == nullptr) {
        engine::Log::Error("stone '{}': its brick template has no ResourceController", Name());
        if (instance != nullptr) GetWorld().Destroy(*instance);
        return;
    }
    const glm::vec3 direction = RandomOnUnitSphere(GetWorld().GetRandom());
    // The absolute y keeps the landing point from falling below the roller. A direction of (0.6,
    // -0.8, 0) lands 1.8 to the side and 2.4 up, still 3 units away.
    const glm::vec3 landing =
        roller + kBrickScatterRadius * glm::vec3(direction.x, std::abs(direction.y), direction.z);
    engine::tween::Jump(brick->GetTransform(), landing, kBrickJumpPower, 1, kBrickJumpSeconds)
        .SetTarget(brick)
        .OnComplete([self = engine::Ref<StoneInteractionController>(this),
                     item = engine::Ref<ResourceController>(brick)] {
            StoneInteractionController* stone = self.Get();
            ResourceController* landed = item.Get();
            if (stone != nullptr && landed != nullptr) stone->LandOnStack(*landed);
        });
}

void StoneInteractionController::LandOnStack(ResourceController& brick) const {
    VehicleStackController* stacks = vehicle ? vehicle->StackController() : nullptr;
    ResourceStackController* stack = stacks != nullptr ? stacks->GetNextStack() : nullptr;
    if (stack != nullptr) {
        // This has to come before the Holds test below, which asks whether the pile took the
        // brick.
        ResourceAnimationExtensions::AnimateMoveStoneToStack(brick, *stack, kBrickFlightSeconds);
    }
    // A full pile refuses the brick: it still counts, but nothing would ever take it off the road.
    if (stack == nullptr || !stack->Holds(&brick))
        GetWorld().Destroy(brick.GetSceneObject(), kBrickFlightSeconds);
    // A refused brick is destroyed only after a delay, so its amount can still be read here.
    brick.Amount().AddToCurrency();
}

bool StoneInteractionController::IsStrongerThanVehicle() const {
    // Equal power does not count as stronger: a stone of 10 lets a vehicle of 10 through without
    // the timed slowdown. The result is false without a vehicle, so callers may dereference
    // `vehicle` once this holds.
    return vehicle && power > vehicle->Power();
}

void StoneInteractionController::OnInteractionBegin() {
    TimerInteractionController::OnInteractionBegin();
    if (vehicle) vehicle->halfSpeed = true;
}

void StoneInteractionController::OnInteraction() {
    TimerInteractionController::OnInteraction();
    if (!vehicle) return;
    // Another stone's OnInteractionEnd clears this shared flag, so it is set again on every call.
    vehicle->halfSpeed = true;
    if (!IsStrongerThanVehicle() || !IsInteracting()) return;
    // A Progress of 0.25 gives a factor of 0.5; from 0.5 on, the clamp holds it at 0 and the
    // vehicle stands still.
    vehicle->slowModifier = std::clamp(1 - 2 * Progress(), 0.0f, 1.0f);
    engine::Log::Info("{}", vehicle->slowModifier);
    // The blend is 0.75 of the way to red at a Progress of 0.25, and back at the rest colour at 1.
    TintRoller(engine::Color::Lerp(rollerRestColor, kGlow, std::clamp(1 - Progress(), 0.0f, 1.0f)));
}

void StoneInteractionController::OnTimeout() {
    // A timeout has no effect on a vehicle of equal or greater power, or once contact has ended.
    if (!IsStrongerThanVehicle() || !IsInteracting()) return;
    // Takes away the vehicle's whole power, 40 from 40, and not the stone's own strength.
    vehicle->AddPower(-vehicle->Power());
    if (engine::Transform* explosion = vehicle->ExplosionFX())
        ObjectExtensions::ToggleActive(explosion->GetSceneObject(), true);
    EndInteraction();
}

void StoneInteractionController::OnInteractionEnd() {
    TimerInteractionController::OnInteractionEnd();
    if (!vehicle) return;
    vehicle->halfSpeed = false;
    // OnInteractionBegin does not touch slowModifier, so without this reset a weaker stone met
    // next would inherit the last factor.
    vehicle->slowModifier = 1;
    engine::Material* tint = RollerTint();
    if (tint == nullptr) return;
    rollerFade.Kill();
    // The tween's functions hold the material and not this stone, so the fade does not depend on
    // the stone still existing.
    engine::Ref<engine::Material> material(tint);
    rollerFade =
        engine::tween::To([material] { return material ? material->MainColor().ToVec4() : glm::vec4(1); },
                          [material](glm::vec4 color) {
                              if (material) material->SetMainColor(engine::Color::FromVec4(color));
                          },
                          rollerRestColor.ToVec4(), kFadeSeconds)
            .SetTarget(tint);
}

engine::Material* StoneInteractionController::RollerTint() const {
    engine::MeshRenderer* renderer = vehicle ? vehicle->RollerRenderer() : nullptr;
    if (renderer == nullptr || renderer->MaterialCount() <= kTintedMaterial) return nullptr;
    // Taken from GetMaterials and not from the shared material, whose colour Start reads as the
    // rest colour.
    return renderer->GetMaterials()[kTintedMaterial];
}

void StoneInteractionController::TintRoller(engine::Color color) {
    rollerFade.Kill();  // a fade left from the last stone must not pull the colour back under the new tint
    if (engine::Material* tint = RollerTint()) tint->SetMainColor(color);
}

void StoneInteractionController::OnDestroy() {
    TimerInteractionController::OnDestroy();
    // The filter may already be gone when the stone is destroyed.
    if (meshFilter) meshFilter->SetSharedMesh(originalMesh.Get());
}

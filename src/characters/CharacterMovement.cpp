#include "characters/CharacterMovement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Time.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
/// Straight input on both axes at once would be this much faster than on one.
constexpr float kDiagonalFactor = 0.7071f;

/// Degrees between `a` and `b`; 0 when either has no direction.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (lengths < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

/// Unit length downhill along ground with this normal; zero on level ground or without a normal.
glm::vec3 SlideDirection(glm::vec3 normal) {
    const float normalLength = glm::length(normal);
    if (normalLength < 1e-6f) return glm::vec3(0);
    const glm::vec3 n = normal / normalLength;
    // The normal mirrored through the ground plane, with its part along the normal taken out: downhill.
    const glm::vec3 mirrored(n.x, -n.y, n.z);
    const glm::vec3 along = mirrored - n * glm::dot(mirrored, n);
    const float length = glm::length(along);
    return length < 1e-6f ? glm::vec3(0) : along / length;
}

}  // namespace

void CharacterMovement::Start() {
    m_Controller = GetComponent<engine::CharacterController>();
    m_Speed = m_WalkSpeed;
    if (const engine::CharacterController* controller = m_Controller.Get()) {
        m_RayDistance = controller->height * 0.5f + controller->radius;
        m_SlideLimit = controller->slopeLimit - 0.1f;
    } else {
        engine::Log::Error("CharacterMovement on '{}' has no CharacterController to walk; it stays put",
                           GetSceneObject().Name());
    }
    m_JumpTimer = m_AntiBunnyHopFactor;
}

void CharacterMovement::Update() {
    if (m_ToggleRun && m_Grounded && GetWorld().GetInput().GetButtonDown("Run"))
        m_Speed = m_Speed == m_WalkSpeed ? m_RunSpeed : m_WalkSpeed;
}

void CharacterMovement::FixedUpdate() {
    engine::CharacterController* controller = m_Controller.Get();
    if (controller == nullptr) return;
    const glm::vec2 input = glm::clamp(m_Input, glm::vec2(-1), glm::vec2(1));
    const float factor = input.x != 0 && input.y != 0 && m_LimitDiagonalSpeed ? kDiagonalFactor : 1.0f;
    if (m_Grounded) {
        MoveOnGround(input, factor);
    } else {
        MoveInAir(input, factor);
    }
    const float dt = GetTime().DeltaTime();
    m_MoveDirection.y -= m_Gravity * dt;
    m_TouchedBelow = false;
    const engine::CollisionFlags flags = controller->Move(m_MoveDirection * dt);
    // The controller counts only walkable ground as below; ground too steep to stand on is ground here too,
    // so that the character slides off it instead of hanging on it in the air.
    m_Grounded = engine::HasFlag(flags, engine::CollisionFlags::Below) || m_TouchedBelow;
}

void CharacterMovement::MoveOnGround(glm::vec2 input, float diagonalFactor) {
    m_Hit = CastGround();
    const float slopeAngle = AngleBetween(m_Hit.normal, kUp);
    // A landing is only noticed; a long fall has no effect of its own.
    m_Falling = false;
    if (!m_ToggleRun)
        m_Speed = GetWorld().GetInput().GetKey(engine::Key::LeftShift) ? m_RunSpeed : m_WalkSpeed;

    if (ShouldSlide(slopeAngle)) {
        m_MoveDirection = SlideDirection(m_Hit.normal) * m_SlideSpeed;
        m_PlayerControl = false;
    } else {
        const glm::vec3 local(input.x * diagonalFactor, -m_AntiBumpFactor, input.y * diagonalFactor);
        m_MoveDirection = GetTransform().TransformDirection(local) * m_Speed;
        m_PlayerControl = true;
    }

    if (!GetWorld().GetInput().GetButton("Jump")) {
        ++m_JumpTimer;
    } else if (m_JumpTimer >= m_AntiBunnyHopFactor) {
        m_MoveDirection.y = m_JumpSpeed;
        m_JumpTimer = 0;
    }
}

void CharacterMovement::MoveInAir(glm::vec2 input, float diagonalFactor) {
    if (!m_Falling) {
        m_Falling = true;
        m_FallStartLevel = GetTransform().Position().y;
    }
    if (m_AirControl && m_PlayerControl) {
        const glm::vec3 local(input.x * m_Speed * diagonalFactor, 0, input.y * m_Speed * diagonalFactor);
        const float rise = m_MoveDirection.y;
        m_MoveDirection = GetTransform().TransformDirection(local);
        m_MoveDirection.y = rise;
    }
}

CharacterMovement::GroundHit CharacterMovement::CastGround() const {
    engine::PhysicsSystem& physics = engine::PhysicsSystem::Of(GetWorld());
    // From the capsule's centre, which the ray's length is measured from; trigger volumes are never ground.
    const glm::vec3 centre = GetTransform().TransformPoint(m_Controller->center);
    const auto cast = [&physics](glm::vec3 from, float distance) {
        return physics.Raycast(from, -kUp, distance, engine::Layers::kDefaultRaycastLayers,
                               engine::QueryTriggers::Ignore);
    };
    std::optional<engine::RaycastHit> hit = cast(centre, m_RayDistance);
    if (!hit) hit = cast(m_ContactPoint + kUp, std::numeric_limits<float>::infinity());
    if (!hit) return {};
    return {hit->normal, hit->collider};
}

bool CharacterMovement::ShouldSlide(float slopeAngle) const {
    if (slopeAngle > m_SlideLimit && m_SlideWhenOverSlopeLimit) return true;
    const engine::Collider* ground = m_Hit.collider.Get();
    return m_SlideOnTaggedObjects && ground != nullptr && ground->GetSceneObject().CompareTag("Slide");
}

void CharacterMovement::OnControllerColliderHit(const engine::ControllerHit& hit) {
    m_ContactPoint = hit.point;
    if (hit.moveDirection.y < -0.5f) m_TouchedBelow = true;
}

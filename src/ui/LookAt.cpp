#include "ui/LookAt.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/object/World.h"
#include "platform/render/Camera.h"

void LookAt::Awake() {
    if (target) return;
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) target = camera->GetTransform();
}

void LookAt::Update() {
    const engine::Transform* to = target.Get();
    if (to == nullptr) return;
    engine::Transform& self = GetTransform();
    const glm::vec3 direction = to->Position() - self.Position();
    // Standing on the target gives no direction to face; the object keeps its rotation.
    if (glm::dot(direction, direction) < 1e-12f) return;
    self.SetRotation(glm::quatLookAtLH(glm::normalize(direction), to->Up()) * engine::EulerToQuat(rotation));
}

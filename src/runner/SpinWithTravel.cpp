/*
 * Turns the distance moved along the parent's forward since the last frame into a roll angle on
 * top of a rest rotation.
 */
#include "runner/SpinWithTravel.h"

#include <cmath>

#include "platform/object/Transform.h"

void SpinWithTravel::OnEnable() {
    // Takes the angle already rolled out of the current rotation, so enabling again does not count
    // it twice.
    restRotation_ = glm::angleAxis(-angle_, glm::normalize(axis)) * GetTransform().LocalRotation();
    lastPosition_ = GetTransform().Position();
}

void SpinWithTravel::Update() {
    engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const engine::Transform* parent = transform.Parent();
    const glm::vec3 forward = parent != nullptr ? parent->Forward() : glm::vec3(0, 0, 1);
    const float travelled = glm::dot(position - lastPosition_, forward);
    lastPosition_ = position;
    if (radius <= 0 || travelled == 0) return;
    // Travelling 1 unit at radius 0.5 adds 2 radians; the remainder keeps the angle within plus or
    // minus pi.
    angle_ = std::remainder(angle_ + travelled / radius, 2 * glm::pi<float>());
    // Turning about the parent's right by a positive angle carries the top of the wheel forward.
    transform.SetLocalRotation(glm::angleAxis(angle_, glm::normalize(axis)) * restRotation_);
}

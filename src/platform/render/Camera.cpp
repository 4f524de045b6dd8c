/*
 * Picks the world's main camera and converts between world space, view space and screen pixels.
 * PixelRect turns the fractional viewport into pixels; Aspect, both point conversions and, through
 * Aspect, the projection build on it, and nothing is cached here. View space is left-handed with z
 * forward, so the view matrix, the left-handed projection and the use of z as a distance have to
 * change together.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/SceneObject.h"
#include "platform/object/World.h"

namespace engine {

Camera* Camera::Main(World& world) {
    std::vector<Camera*> cameras;
    world.FindObjectsOfType(cameras);
    Camera* first = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->IsEnabled()) continue;
        if (camera->GetSceneObject().CompareTag("MainCamera")) return camera;
        // Only a fallback: the loop goes on, because a tagged camera later in the list still wins.
        if (first == nullptr) first = camera;
    }
    return first;
}

Rect Camera::PixelRect() const {
    const Application& application = GetWorld().GetApplication();
    const auto width = static_cast<float>(application.screenWidth);
    const auto height = static_cast<float>(application.screenHeight);
    return {rect.x * width, rect.y * height, rect.width * width, rect.height * height};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    // The camera's frame without its scale: world to a space where x is right, y up and z forward.
    const Transform& transform = GetTransform();
    // The conjugate of a unit quaternion is its inverse. A point is moved by minus the position
    // first and then turned, so the order of the factors matters.
    return glm::translate(glm::mat4_cast(glm::conjugate(transform.Rotation())), -transform.Position());
}

glm::mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = ProjectionMatrix() * view;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const Rect pixels = PixelRect();
    return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.width, pixels.y + (ndc.y * 0.5f + 0.5f) * pixels.height,
            view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const Rect pixels = PixelRect();
    const glm::vec2 ndc((screen.x - pixels.x) / pixels.width * 2 - 1, (screen.y - pixels.y) / pixels.height * 2 - 1);
    // Half the height of the view at that distance: with a 60 degree field and z = 10 it is
    // tan(30°) * 10, about 5.77, which is the view-space y of the top edge (ndc.y = 1).
    const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
    const glm::vec4 view(ndc.x * halfHeight * Aspect(), ndc.y * halfHeight, screen.z, 1);
    return glm::vec3(glm::inverse(ViewMatrix()) * view);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
    return {origin, glm::normalize(origin - GetTransform().Position())};
}

}  // namespace engine

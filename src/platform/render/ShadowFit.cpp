#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/Transform.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

struct Sphere {
    float centreDistance;  // along the camera's forward
    float radius;
};

// The smallest sphere centred on the view axis that holds the slice of the view between `near` and `far`. It
// depends only on the lens, never on where the camera is or how it is turned.
Sphere EnclosingSphere(const Camera& camera, float near, float far) {
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float diagonal = tanHalf * std::sqrt(1 + camera.Aspect() * camera.Aspect());
    const float nearReach = near * diagonal;
    const float farReach = far * diagonal;
    // Where the near and far corners are equally far from the centre, kept inside the slice.
    const float centre = std::clamp(
        (far * far + farReach * farReach - near * near - nearReach * nearReach) / (2 * (far - near)), near,
        far);
    const float radius = std::max(std::hypot(centre - near, nearReach), std::hypot(far - centre, farReach));
    // Rounded up so that float noise in the lens values cannot change the texel size from frame to frame.
    return {centre, std::ceil(radius * 16) / 16};
}

glm::mat4 LightRotation(glm::vec3 lightDirection) {
    const glm::vec3 up = std::abs(lightDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(glm::vec3(0), lightDirection, up);
}

}  // namespace

ShadowProjection FitShadowProjection(const Camera& camera, glm::vec3 lightDirection, float distance,
                                     int resolution) {
    const float near = camera.nearClipPlane;
    const float far = std::clamp(distance, near + 0.01f, std::max(camera.farClipPlane, near + 0.01f));
    const Sphere sphere = EnclosingSphere(camera, near, far);
    const Transform& eye = camera.GetTransform();
    const glm::vec3 centre = eye.Position() + eye.Forward() * sphere.centreDistance;

    const glm::mat4 rotation = LightRotation(glm::normalize(lightDirection));
    const float texel = 2 * sphere.radius / static_cast<float>(std::max(resolution, 1));
    glm::vec3 lightCentre = glm::vec3(rotation * glm::vec4(centre, 1));
    lightCentre.x = std::floor(lightCentre.x / texel) * texel;
    lightCentre.y = std::floor(lightCentre.y / texel) * texel;
    const float reach = sphere.radius * 2;  // toward the sun, for casters outside the sphere
    const glm::vec3 lightEye = lightCentre - glm::vec3(0, 0, reach);
    const glm::mat4 view = glm::translate(glm::mat4(1), -lightEye) * rotation;
    const glm::mat4 projection = glm::orthoLH_NO(-sphere.radius, sphere.radius, -sphere.radius, sphere.radius,
                                                 0.0f, reach + sphere.radius);
    return {projection * view, texel, sphere.radius};
}

}  // namespace engine

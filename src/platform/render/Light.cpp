/*
 * Derives the light's direction from its transform on each call, keeping no copy.
 */
#include "platform/render/Light.h"

#include "platform/object/Transform.h"

namespace engine {

glm::vec3 Light::Direction() const { return glm::normalize(GetTransform().Forward()); }

}  // namespace engine

#pragma once

#include "platform/data/Reflection.h"

#include <glm/vec3.hpp>

#include "platform/object/Color.h"
#include "platform/object/Component.h"

namespace engine {

/// A directional light (the sun): it shines along its transform's forward.
class Light : public Component {
public:
    /// The authored fields, for scene and asset files.
    static void Reflect(TypeBuilder<Light>& type);

    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 0.85f;
    /// Casts shadows when it is the scene's sun.
    bool shadows = true;
    /// How much of its light a shadow takes away, 0 to 1.
    float shadowStrength = 0.75f;

    /// The way the light travels, a unit vector.
    glm::vec3 Direction() const;
};

}  // namespace engine

#pragma once

#include "platform/object/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/Light.h"

namespace engine {

class World;

/// Scene-wide lighting and fog, read by every draw and changeable at run time.
struct RenderSettings {
    /// Exponential fog: a point d units away keeps exp(-fogDensity × d) of its own colour.
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogDensity = 0.01f;
    /// Flat light added everywhere, times the intensity.
    Color ambientLight{0.33f, 0.35f, 0.43f, 1};
    float ambientIntensity = 1;
    /// The directional light; when unset (or gone) the first enabled Light of the scene.
    Ref<Light> sun;

    /// The world's settings (they live in its render system).
    static RenderSettings& Of(World& world);
};

}  // namespace engine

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
    /// Hemisphere light added everywhere, times the intensity: the sky colour on faces turned up, the ground
    /// colour on faces turned down, blended between. Equal colours give a flat ambient.
    Color ambientLight{0.33f, 0.35f, 0.43f, 1};
    Color ambientGroundColor{0.3f, 0.3f, 0.3f, 1};
    float ambientIntensity = 1;
    /// The top of the sky drawn by cameras that clear to the sky; it fades to the horizon colour (the fog colour
    /// with fog on, else the camera's background) toward the horizon.
    Color skyColor{0.33f, 0.6f, 0.95f, 1};
    /// How far from the camera the sun's shadows reach; the shadow map covers that much of the view.
    float shadowDistance = 40;
    /// The directional light; when unset (or gone) the first enabled Light of the scene.
    Ref<Light> sun;

    /// The world's settings (they live in its render system).
    static RenderSettings& Of(World& world);
};

}  // namespace engine

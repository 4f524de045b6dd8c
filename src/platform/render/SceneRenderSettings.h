#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/RenderSettings.h"

namespace engine {

/// A scene's fog, ambient light, sky, shadow reach and sun, applied to the world's render settings when the scene
/// starts. Fields left out of the scene file keep the render settings' defaults.
class SceneRenderSettings : public Component {
public:
    bool fog = RenderSettings{}.fog;
    Color fogColor = RenderSettings{}.fogColor;
    float fogDensity = RenderSettings{}.fogDensity;
    Color ambientLight = RenderSettings{}.ambientLight;
    Color ambientGroundColor = RenderSettings{}.ambientGroundColor;
    float ambientIntensity = RenderSettings{}.ambientIntensity;
    Color skyColor = RenderSettings{}.skyColor;
    float shadowDistance = RenderSettings{}.shadowDistance;
    Ref<Light> sun;

    static void Reflect(TypeBuilder<SceneRenderSettings>& type) {
        type.Field("fog", &SceneRenderSettings::fog)
            .Field("fogColor", &SceneRenderSettings::fogColor)
            .Field("fogDensity", &SceneRenderSettings::fogDensity)
            .Field("ambientLight", &SceneRenderSettings::ambientLight)
            .Field("ambientGroundColor", &SceneRenderSettings::ambientGroundColor)
            .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
            .Field("skyColor", &SceneRenderSettings::skyColor)
            .Field("shadowDistance", &SceneRenderSettings::shadowDistance)
            .Field("sun", &SceneRenderSettings::sun);
    }

protected:
    void Awake() override {
        RenderSettings::Of(GetWorld()) = {fog, fogColor, fogDensity, ambientLight, ambientGroundColor,
                                          ambientIntensity, skyColor, shadowDistance, sun};
    }
};

}  // namespace engine

#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Component.h"
#include "platform/render/RenderSettings.h"

namespace engine {

/// A scene's fog, ambient light and sun, applied to the world's render settings when the scene starts.
class SceneRenderSettings : public Component {
public:
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    float fogDensity = 0.01f;
    Color ambientLight{0.33f, 0.35f, 0.43f, 1};
    float ambientIntensity = 1;
    Ref<Light> sun;

    static void Reflect(TypeBuilder<SceneRenderSettings>& type) {
        type.Field("fog", &SceneRenderSettings::fog)
            .Field("fogColor", &SceneRenderSettings::fogColor)
            .Field("fogDensity", &SceneRenderSettings::fogDensity)
            .Field("ambientLight", &SceneRenderSettings::ambientLight)
            .Field("ambientIntensity", &SceneRenderSettings::ambientIntensity)
            .Field("sun", &SceneRenderSettings::sun);
    }

protected:
    void Awake() override {
        RenderSettings::Of(GetWorld()) = {fog, fogColor, fogDensity, ambientLight, ambientIntensity, sun};
    }
};

}  // namespace engine

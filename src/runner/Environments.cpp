/*
 * Binds the members of the look records to the names by which reflection knows them. Environment
 * holds the other records as fields, so its description builds on theirs.
 */
#include "runner/Environments.h"

namespace Korvath {

void Fog::Reflect(engine::TypeBuilder<Fog>& type) {
    // The strings are keys apart from the members: renaming a member leaves the key as it was.
    type.Field("fog", &Fog::fog).Field("fogDistance", &Fog::fogDistance).Field("fogColor", &Fog::fogColor);
}

void CameraBackground::Reflect(engine::TypeBuilder<CameraBackground>& type) {
    type.Field("sameColorAsFog", &CameraBackground::sameColorAsFog)
        .Field("cameraColor", &CameraBackground::cameraColor);
}

void RunnerPath::Reflect(engine::TypeBuilder<RunnerPath>& type) {
    type.Field("pathPrefab", &RunnerPath::pathPrefab).Field("pathMaterial", &RunnerPath::pathMaterial);
}

void EnvLighting::Reflect(engine::TypeBuilder<EnvLighting>& type) {
    // The colour is bound whatever the mode, though only the flat mode uses it.
    type.Field("ambientMode", &EnvLighting::ambientMode)
        .Field("ambientColor", &EnvLighting::ambientColor)
        .Field("intensityMultiplier", &EnvLighting::intensityMultiplier);
}

void VerticalFog::Reflect(engine::TypeBuilder<VerticalFog>& type) {
    // The key `vFogItensity` repeats the member's spelling, and data naming the field has to match
    // it.
    type.Field("verticalFog", &VerticalFog::verticalFog)
        .Field("vFogPrefab", &VerticalFog::vFogPrefab)
        .Field("vFogItensity", &VerticalFog::vFogItensity)
        .Field("vFogHeight", &VerticalFog::vFogHeight)
        .Field("fogColor", &VerticalFog::fogColor);
}

void Environment::Reflect(engine::TypeBuilder<Environment>& type) {
    // Here `fog` is the whole Fog record; the `fog` inside that record is its on/off switch.
    type.Field("environmentID", &Environment::environmentID)
        .Field("environmentPrefab", &Environment::environmentPrefab)
        .Field("fog", &Environment::fog)
        .Field("camera", &Environment::camera)
        .Field("path", &Environment::path)
        .Field("lighting", &Environment::lighting)
        .Field("verticalFog", &Environment::verticalFog);
}

}  // namespace Korvath

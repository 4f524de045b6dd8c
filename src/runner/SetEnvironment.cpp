/*
 * Applies the fog, sky, ambient light and, on request, the scenery of the environment entries
 * picked by a bit mask. The three public entry points differ only in their selection test and in
 * whether they create objects; they share Apply, which walks the list and hands each match to
 * ApplyLook. The world's render settings are shared state, so they are copied before the first
 * change and put back on destruction. Created objects are remembered, so that the next creating
 * pass can remove them first.
 */
#include "runner/SetEnvironment.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/data/Instantiate.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace {

// The band of vertical fog stands to the side of the road's start, at its authored height.
constexpr float kVerticalFogSideways = 100;

/// The top of the sky for a background colour: each channel squared, so it is deeper than the colour and the
/// gradient stays lighter at the horizon, where the background (or the fog) shows.
engine::Color SkyTop(engine::Color background) {
    // A channel of 0.5 becomes 0.25, while 0 and 1 stay as they are. Alpha is 1 whatever the
    // background had.
    return {background.r * background.r, background.g * background.g, background.b * background.b, 1};
}

}  // namespace

void SetEnvironment::Reflect(engine::TypeBuilder<SetEnvironment>& type) {
    type.Field("background", &SetEnvironment::background)
        .Field("environments", &SetEnvironment::environments)
        .Field("instantiateOnStart", &SetEnvironment::instantiateOnStart)
        .Field("testMode", &SetEnvironment::testMode)
        .Method("UpdateEnvironment", &SetEnvironment::UpdateEnvironment)
        .Method("InstantiatePrefab", &SetEnvironment::InstantiatePrefab);
}

void SetEnvironment::Start() {
    if (instantiateOnStart) InstantiatePrefab();
}

void SetEnvironment::FixedUpdate() {
    if (testMode) InstantiatePrefab();
}

void SetEnvironment::OnDestroy() {
    // Until a look list has been applied, sceneSettings holds only default values, and writing
    // those back would overwrite the scene's own.
    if (!changedSettings) return;
    engine::RenderSettings& settings = engine::RenderSettings::Of(GetWorld());
    // These six fields are the ones ApplyFog and ApplyLight write. A further setting changed there
    // has to be put back here too.
    settings.fog = sceneSettings.fog;
    settings.fogColor = sceneSettings.fogColor;
    settings.fogDensity = sceneSettings.fogDensity;
    settings.skyColor = sceneSettings.skyColor;
    settings.ambientLight = sceneSettings.ambientLight;
    settings.ambientIntensity = sceneSettings.ambientIntensity;
}

void SetEnvironment::UpdateEnvironment() {
    // A look matches when all its bits are set in `background`: 0b011 selects looks 0b001 and
    // 0b010, but not 0b100.
    Apply(false, [this](Backgrounds look) { return HasAllBits(background, look); });
}

void SetEnvironment::InstantiatePrefab() {
    Apply(true, [this](Backgrounds look) { return HasAllBits(background, look); });
}

void SetEnvironment::LoadEnvironment(Backgrounds /*backgroundID*/) {
    // With the operands swapped, a `background` of 0b001 selects looks 0b001 and 0b011, but not
    // 0b010.
    Apply(true, [this](Backgrounds look) { return HasAllBits(look, background); });
}

template <class Selects>
void SetEnvironment::Apply(bool createObjects, Selects selects) {
    const Korvath::Environments* looks = environments.Get();
    // Returning before the copy below leaves changedSettings false, so OnDestroy restores nothing.
    if (looks == nullptr) {
        engine::Log::Warning("'{}' has no environments to take its look from", Name());
        return;
    }
    // Copied once only: on a second pass the settings already hold values written by a look.
    if (!changedSettings) {
        sceneSettings = engine::RenderSettings::Of(GetWorld());
        changedSettings = true;
    }
    // Done once ahead of the loop and not per look, so several selected looks keep their scenery
    // side by side. Old scenery goes even when no look matches.
    if (createObjects) DestroyCreated();
    for (const Korvath::Environment& look : looks->environments) {
        if (selects(look.environmentID)) ApplyLook(look, createObjects);
    }
}

void SetEnvironment::ApplyLook(const Korvath::Environment& look, bool createObjects) {
    if (createObjects && look.environmentPrefab) CreateChild(*look.environmentPrefab);
    ApplyFog(look);
    ApplyLight(look.lighting);
    if (createObjects) CreateVerticalFog(look.verticalFog);
}

void SetEnvironment::ApplyFog(const Korvath::Environment& look) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(GetWorld());
    settings.fog = look.fog.fog;
    settings.fogColor = look.fog.fogColor;
    // The look's fogDistance is taken as the density with no conversion.
    settings.fogDensity = look.fog.fogDistance;
    const engine::Color background = look.camera.sameColorAsFog ? look.fog.fogColor : look.camera.cameraColor;
    settings.skyColor = SkyTop(background);
    if (engine::Camera* camera = engine::Camera::Main(GetWorld())) camera->backgroundColor = background;
}

void SetEnvironment::ApplyLight(const Korvath::EnvLighting& lighting) {
    engine::RenderSettings& settings = engine::RenderSettings::Of(GetWorld());
    // In other ambient modes the colour stays as the scene or an earlier look left it, while the
    // intensity is written in every mode.
    if (lighting.ambientMode == Korvath::AmbientMode::Flat) settings.ambientLight = lighting.ambientColor;
    settings.ambientIntensity = lighting.intensityMultiplier;
}

void SetEnvironment::CreateVerticalFog(const Korvath::VerticalFog& verticalFog) {
    if (!verticalFog.verticalFog || !verticalFog.vFogPrefab) return;
    engine::SceneObject* band = CreateChild(*verticalFog.vFogPrefab);
    if (band == nullptr) return;
    // CreateChild places objects at the origin, so the band is moved to its place afterwards.
    band->GetTransform().SetPosition({kVerticalFogSideways, verticalFog.vFogHeight, 0});
    auto* renderer = band->GetComponent<engine::MeshRenderer>();
    if (renderer == nullptr) {
        engine::Log::Warning("the vertical fog '{}' has no renderer to colour", band->Name());
        return;
    }
    engine::Material& material = renderer->GetMaterial();
    material.SetFloat("_IntersectionThresholdMax", verticalFog.vFogItensity);
    material.SetColor("_Color", verticalFog.fogColor);
}

engine::SceneObject* SetEnvironment::CreateChild(const engine::ObjectTemplate& original) {
    engine::SceneObject* instance = engine::Instantiation::Instantiate(
        GetWorld(), original, glm::vec3(0), glm::quat(1, 0, 0, 0), &GetTransform());
    // Only instances that were really made are recorded; callers must handle a null result.
    if (instance != nullptr) created.emplace_back(instance);
    return instance;
}

void SetEnvironment::DestroyCreated() {
    for (const engine::Ref<engine::SceneObject>& instance : created) {
        // Scenery destroyed by something else in the meantime no longer resolves and is passed
        // over.
        if (engine::SceneObject* object = instance.Get()) GetWorld().Destroy(*object);
    }
    created.clear();
}

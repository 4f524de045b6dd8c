/*
 * Starts four independent colour tweens for each material of the renderer, all at once and with
 * the same duration. Each runs from the colour the material has to the configured one, and without
 * a renderer nothing happens.
 */
#include "ui/SkinnedMeshColorChanger.h"

#include <string_view>

#include "platform/render/Material.h"
#include "platform/tween/ValueTweens.h"

namespace {

// The lambdas hold `property` as a view, so its text must outlive the tween, as the string
// literals passed by Start do.
void FadeColor(engine::Material& material, std::string_view property, engine::Color to, float duration) {
    const engine::Ref<engine::Material> target(material);
    engine::tween::To(
        [target, property] { return target->GetColor(property).ToVec4(); },
        [target, property](glm::vec4 value) { target->SetColor(property, engine::Color::FromVec4(value)); },
        to.ToVec4(), duration)
        .SetTarget(target);
}

}  // namespace

void SkinnedMeshColorChanger::Start() {
    engine::MeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (renderer == nullptr) return;
    for (engine::Material* material : renderer->GetMaterials()) {
        FadeColor(*material, "_BaseColor", mainColor, duration);
        FadeColor(*material, "_HColor", highlightColor, duration);
        FadeColor(*material, "_SColor", shadowColor, duration);
        FadeColor(*material, "_RimColor", rimLightingColor, duration);
    }
}

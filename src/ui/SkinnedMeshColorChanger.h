#pragma once

#include "platform/data/Reflection.h"
#include "platform/object/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/MeshRenderer.h"

/// Fades a character's toon colours (base, highlight, shadow, rim) to new values over `duration` before its
/// first frame, on the renderer's own material instances so that other characters keep theirs.
class SkinnedMeshColorChanger : public engine::Component {
  public:
    engine::Ref<engine::MeshRenderer> skinnedMeshRenderer;
    engine::Color mainColor;
    engine::Color highlightColor;
    engine::Color shadowColor;
    engine::Color rimLightingColor;
    /// Seconds each fade takes.
    float duration = 0.5f;

    static void Reflect(engine::TypeBuilder<SkinnedMeshColorChanger>& type) {
        type.Field("skinnedMeshRenderer", &SkinnedMeshColorChanger::skinnedMeshRenderer)
            .Field("mainColor", &SkinnedMeshColorChanger::mainColor)
            .Field("highlightColor", &SkinnedMeshColorChanger::highlightColor)
            .Field("shadowColor", &SkinnedMeshColorChanger::shadowColor)
            .Field("rimLightingColor", &SkinnedMeshColorChanger::rimLightingColor)
            .Field("duration", &SkinnedMeshColorChanger::duration);
    }

  protected:
    void Start() override;
};

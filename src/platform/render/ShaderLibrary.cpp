#include "platform/render/ShaderLibrary.h"

#include <array>

namespace engine::Shaders {
namespace {

using Type = ShaderPropertyType;

// Names follow the material properties the game sets; "_BaseColor" is read as "_Color" (see Material).
constexpr std::array kLitProperties = {
    ShaderProperty{"_Color", Type::Color, {1, 1, 1, 1}},
    ShaderProperty{"_HColor", Type::Color, {1, 1, 1, 1}},
    // The alpha says how far the shadow tone replaces the highlight tone on the unlit side.
    ShaderProperty{"_SColor", Type::Color, {0.62f, 0.64f, 0.78f, 1}},
    // The alpha scales the rim; the default has none.
    ShaderProperty{"_RimColor", Type::Color, {1, 1, 1, 0}},
    ShaderProperty{"_RimMin", Type::Float, {0.55f, 0, 0, 0}},
    ShaderProperty{"_RimMax", Type::Float, {1, 0, 0, 0}},
    // Where the ramp from shadow to highlight sits on the wrapped light term (0..1), and how soft it is.
    ShaderProperty{"_RampThreshold", Type::Float, {0.45f, 0, 0, 0}},
    ShaderProperty{"_RampSmooth", Type::Float, {0.12f, 0, 0, 0}},
    // Above 0.5 faces shade by their own plane, whatever the mesh's normals say.
    ShaderProperty{"_FlatShading", Type::Float, {0, 0, 0, 0}},
    ShaderProperty{"_MainTex", Type::Texture, {1, 1, 1, 1}},
};

constexpr std::array kUnlitProperties = {
    ShaderProperty{"_Color", Type::Color, {1, 1, 1, 1}},
    ShaderProperty{"_MainTex", Type::Texture, {1, 1, 1, 1}},
};

constexpr std::array kShaders = {
    ShaderInfo{Lit, true, false, kLitProperties},
    ShaderInfo{LitTransparent, true, true, kLitProperties},
    ShaderInfo{Unlit, false, true, kUnlitProperties},
};

}  // namespace

const ShaderInfo* Find(std::string_view name) {
    for (const ShaderInfo& shader : kShaders) {
        if (shader.name == name) return &shader;
    }
    return nullptr;
}

const ShaderInfo& Default() { return kShaders.front(); }

}  // namespace engine::Shaders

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

// The painted road: the base colour is the asphalt. Widths and the inset are fractions of the road's width (u),
// lengths are in v; a width of 0 leaves that marking out.
constexpr std::array kRoadMarkings = {
    ShaderProperty{"_LineColor", Type::Color, {0.97f, 0.97f, 0.95f, 1}},
    ShaderProperty{"_KerbColor", Type::Color, {0.91f, 0.27f, 0.31f, 1}},
    ShaderProperty{"_KerbWidth", Type::Float, {0.05f, 0, 0, 0}},
    ShaderProperty{"_KerbLength", Type::Float, {0.5f, 0, 0, 0}},
    ShaderProperty{"_EdgeLineWidth", Type::Float, {0.025f, 0, 0, 0}},
    ShaderProperty{"_EdgeLineInset", Type::Float, {0.09f, 0, 0, 0}},
    ShaderProperty{"_CentreLineWidth", Type::Float, {0.022f, 0, 0, 0}},
    ShaderProperty{"_DashLength", Type::Float, {1, 0, 0, 0}},
};

// Bands of `_BandColor` (its alpha is how strongly) every `_BandWidth` world units along `_BandDirection` (x and z),
// with edges blurred over `_BandSoftness` of a band.
constexpr std::array kGroundBands = {
    ShaderProperty{"_BandColor", Type::Color, {0.36f, 0.7f, 0.3f, 1}},
    ShaderProperty{"_BandWidth", Type::Float, {8, 0, 0, 0}},
    ShaderProperty{"_BandDirection", Type::Vector, {0, 0, 1, 0}},
    ShaderProperty{"_BandSoftness", Type::Float, {0.15f, 0, 0, 0}},
};

template <size_t N, size_t M>
constexpr std::array<ShaderProperty, N + M> Join(const std::array<ShaderProperty, N>& first,
                                                 const std::array<ShaderProperty, M>& second) {
    std::array<ShaderProperty, N + M> joined{};
    for (size_t i = 0; i < N; ++i) joined[i] = first[i];
    for (size_t i = 0; i < M; ++i) joined[N + i] = second[i];
    return joined;
}

constexpr std::array kRoadProperties = Join(kLitProperties, kRoadMarkings);
constexpr std::array kGroundProperties = Join(kLitProperties, kGroundBands);

constexpr std::array kUnlitProperties = {
    ShaderProperty{"_Color", Type::Color, {1, 1, 1, 1}},
    ShaderProperty{"_MainTex", Type::Texture, {1, 1, 1, 1}},
};

constexpr std::array kShaders = {
    ShaderInfo{Lit, true, false, kLitProperties},
    ShaderInfo{LitTransparent, true, true, kLitProperties},
    ShaderInfo{Unlit, false, true, kUnlitProperties},
    ShaderInfo{Road, true, false, kRoadProperties},
    ShaderInfo{Ground, true, false, kGroundProperties},
};

}  // namespace

const ShaderInfo* Find(std::string_view name) {
    for (const ShaderInfo& shader : kShaders) {
        if (shader.name == name) return &shader;
    }
    return nullptr;
}

const ShaderInfo& Default() { return kShaders.front(); }

std::span<const ShaderInfo> All() { return kShaders; }

}  // namespace engine::Shaders

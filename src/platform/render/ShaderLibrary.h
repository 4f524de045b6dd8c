#pragma once

#include <span>
#include <string_view>

#include <glm/vec4.hpp>

namespace engine {

enum class ShaderPropertyType { Color, Float, Vector, Texture };

/// A property a shader reads, with the value it takes when the material does not set it.
struct ShaderProperty {
    std::string_view name;
    ShaderPropertyType type;
    glm::vec4 defaultValue;
};

/// What the renderer knows about a built-in shader without a GL context: its name, how it is drawn and its
/// properties.
struct ShaderInfo {
    std::string_view name;
    /// Lit by the sun and the ambient light, with the two-tone ramp and the rim.
    bool lit;
    /// Drawn after the opaque pass, back to front, blended by alpha and without writing depth.
    bool transparent;
    std::span<const ShaderProperty> properties;
};

namespace Shaders {
/// The standard toon-lit look: main colour, highlight and shadow tones, rim light, fog.
inline constexpr std::string_view Lit = "Lit";
/// Lit, blended by the main colour's alpha: for objects that fade out.
inline constexpr std::string_view LitTransparent = "Lit Transparent";
/// Colour times texture, blended by alpha: effects, particles and text.
inline constexpr std::string_view Unlit = "Unlit";
/// Lit, with painted markings laid out by the ribbon's texture coordinates (u across, v along): kerbs striped in
/// two colours at both edges, an edge line inside each kerb and a dashed centre line.
inline constexpr std::string_view Road = "Road";
/// Lit, with soft bands of a second colour across the world, so that a wide plane does not read as one flat sheet.
inline constexpr std::string_view Ground = "Ground";

/// The built-in shader of that name, or null.
const ShaderInfo* Find(std::string_view name);
/// Every built-in shader.
std::span<const ShaderInfo> All();
const ShaderInfo& Default();
}  // namespace Shaders

}  // namespace engine

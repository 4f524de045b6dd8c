#pragma once

#include <string_view>

namespace engine::gl {

/// GLSL 330 core sources of the built-in shaders. The lit fragment source turns into the transparent variant with
/// "#define TRANSPARENT", into the road with "#define ROAD_MARKINGS" and into the ground with
/// "#define GROUND_BANDS"; the unlit one reads a one-channel atlas as alpha with "#define ALPHA_TEXTURE".
extern const std::string_view kMeshVertexSource;
extern const std::string_view kLitFragmentSource;
extern const std::string_view kUnlitFragmentSource;
/// Depth only, from the sun, for the shadow map.
extern const std::string_view kShadowVertexSource;
extern const std::string_view kShadowFragmentSource;
/// A triangle over the whole viewport painting the sky gradient behind everything.
extern const std::string_view kSkyVertexSource;
extern const std::string_view kSkyFragmentSource;

}  // namespace engine::gl

#pragma once

#include <string_view>

namespace engine::gl {

/// GLSL 330 core sources of the built-in shaders. The lit fragment source turns into the transparent variant with
/// "#define TRANSPARENT"; the unlit one reads a one-channel atlas as alpha with "#define ALPHA_TEXTURE".
extern const std::string_view kMeshVertexSource;
extern const std::string_view kLitFragmentSource;
extern const std::string_view kUnlitFragmentSource;

}  // namespace engine::gl

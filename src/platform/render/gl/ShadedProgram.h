#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/gl/GpuResources.h"
#include "platform/render/gl/Program.h"

namespace engine::gl {

/// What every draw of one camera shares.
struct ViewUniforms {
    glm::mat4 viewProjection{1};
    glm::vec3 cameraPosition{0};
    /// The way the sun's light travels.
    glm::vec3 lightDirection{0, -1, 0};
    /// Colour times intensity; black without a sun.
    glm::vec3 lightColor{0};
    /// The hemisphere ambient: from above and from below, times the intensity.
    glm::vec3 ambientSky{0};
    glm::vec3 ambientGround{0};
    glm::vec3 fogColor{0};
    /// 0 turns fog off.
    float fogDensity = 0;
    /// World to shadow-map coordinates (0 to 1 on every axis).
    glm::mat4 shadowMatrix{1};
    /// 0 turns shadows off.
    float shadowStrength = 0;
    /// World size of one shadow-map texel.
    float shadowTexel = 0;
    float shadowDistance = 0;
};

/// The texture unit the shadow map is bound to while a camera draws.
inline constexpr int kShadowTextureUnit = 1;

/// A built-in shader's program with its uniform locations looked up once.
class ShadedProgram {
public:
    /// Null (logged) when the program does not build.
    static std::unique_ptr<ShadedProgram> Build(const ShaderInfo& shader, std::string_view fragment,
                                                std::string_view defines);

    void Use(const ViewUniforms& view) const;
    /// Sets every property the shader declares from the material (its defaults where the material is null) and
    /// binds its texture, or `fallbackTexture` when it has none.
    void SetMaterial(const Material* material, GpuResources& resources, GLuint fallbackTexture) const;
    const ShaderInfo& Shader() const { return shader_; }

private:
    ShadedProgram(const ShaderInfo& shader, std::unique_ptr<Program> program);

    const ShaderInfo& shader_;
    std::unique_ptr<Program> program_;
    GLint viewProjection_, cameraPosition_, lightDirection_, lightColor_, ambientSky_,
        ambientGround_, fogColor_, fogDensity_, shadowMatrix_, shadowStrength_, shadowTexel_, shadowDistance_;
    std::vector<GLint> properties_;
};

}  // namespace engine::gl

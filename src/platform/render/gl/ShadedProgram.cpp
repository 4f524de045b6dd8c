/*
 * Turns a ShaderInfo and its fragment source into a GL program ready for mesh draws, and feeds it
 * per-camera and per-material values. Build pairs the fragment with the shared mesh vertex source,
 * and the constructor resolves the uniform locations once. For drawing, Use comes first to make
 * the program current and upload the view, then SetMaterial for each change of material. The
 * ShaderInfo is held by reference, so it must outlive the object.
 */
#include "platform/render/gl/ShadedProgram.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/ShaderSources.h"

namespace engine::gl {

std::unique_ptr<ShadedProgram> ShadedProgram::Build(const ShaderInfo& shader, std::string_view fragment,
                                                    std::string_view defines) {
    std::unique_ptr<Program> program = Program::Build(shader.name, kMeshVertexSource, fragment, defines);
    if (!program) return nullptr;
    return std::unique_ptr<ShadedProgram>(new ShadedProgram(shader, std::move(program)));
}

// Members initialise in declaration order, so program_ is in place before the location lookups go
// through it; keep it declared ahead of them.
ShadedProgram::ShadedProgram(const ShaderInfo& shader, std::unique_ptr<Program> program)
    : shader_(shader),
      program_(std::move(program)),
      viewProjection_(program_->Location("uViewProjection")),
      cameraPosition_(program_->Location("uCameraPosition")),
      lightDirection_(program_->Location("uLightDirection")),
      lightColor_(program_->Location("uLightColor")),
      ambientSky_(program_->Location("uAmbientSky")),
      ambientGround_(program_->Location("uAmbientGround")),
      fogColor_(program_->Location("uFogColor")),
      fogDensity_(program_->Location("uFogDensity")),
      shadowMatrix_(program_->Location("uShadowMatrix")),
      shadowStrength_(program_->Location("uShadowStrength")),
      shadowTexel_(program_->Location("uShadowTexel")),
      shadowDistance_(program_->Location("uShadowDistance")) {
    // Keeps properties_[i] in step with shader_.properties[i]; SetMaterial walks both with one
    // index, so texture properties take a slot too.
    for (const ShaderProperty& property : shader_.properties) {
        properties_.push_back(program_->Location(std::string(property.name).c_str()));
    }
    // glUniform writes to the program in use, and the program remembers its sampler units, so
    // setting them once here is enough.
    program_->Use();
    glUniform1i(program_->Location("_MainTex"), 0);
    glUniform1i(program_->Location("uShadowMap"), kShadowTextureUnit);
}

// Uniform values belong to a program, so each one needs its own call per view. GL ignores location
// -1, which lets unlit programs without light or shadow uniforms share this path.
void ShadedProgram::Use(const ViewUniforms& view) const {
    program_->Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(view.cameraPosition));
    glUniform3fv(lightDirection_, 1, glm::value_ptr(view.lightDirection));
    glUniform3fv(lightColor_, 1, glm::value_ptr(view.lightColor));
    glUniform3fv(ambientSky_, 1, glm::value_ptr(view.ambientSky));
    glUniform3fv(ambientGround_, 1, glm::value_ptr(view.ambientGround));
    glUniform3fv(fogColor_, 1, glm::value_ptr(view.fogColor));
    glUniform1f(fogDensity_, view.fogDensity);
    glUniformMatrix4fv(shadowMatrix_, 1, GL_FALSE, glm::value_ptr(view.shadowMatrix));
    glUniform1f(shadowStrength_, view.shadowStrength);
    glUniform1f(shadowTexel_, view.shadowTexel);
    glUniform1f(shadowDistance_, view.shadowDistance);
}

// Writes to whichever program is current, so Use must come first. All texture properties share
// unit 0: if a material sets several, the last one wins.
void ShadedProgram::SetMaterial(const Material* material, GpuResources& resources, GLuint fallbackTexture) const {
    GLuint texture = fallbackTexture;
    for (size_t i = 0; i < properties_.size(); ++i) {
        const ShaderProperty& property = shader_.properties[i];
        if (property.type == ShaderPropertyType::Texture) {
            if (const Texture* set = material != nullptr ? material->GetTexture(property.name) : nullptr) {
                texture = resources.TextureFor(*set);
            }
            continue;
        }
        // The shader has no active uniform for this property, so looking up its value would be
        // wasted.
        if (properties_[i] < 0) continue;
        const glm::vec4 value = material != nullptr ? material->ValueFor(property) : property.defaultValue;
        if (property.type == ShaderPropertyType::Float) {
            glUniform1f(properties_[i], value.x);
        } else {
            glUniform4fv(properties_[i], 1, glm::value_ptr(value));
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace engine::gl

/*
 * Owns a square depth texture and the framebuffer that renders into it, set up so that shaders
 * sample comparison results instead of raw depths. Begin redirects drawing into the map with the
 * light's matrix, the caller then issues its depth draws, and End undoes the culling and offset
 * changes. The framebuffer binding and viewport are not restored. A GL context must be current
 * from Create through destruction.
 */
#include "platform/render/gl/ShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/gl/ShaderSources.h"

namespace engine::gl {

std::unique_ptr<ShadowMap> ShadowMap::Create(int resolution) {
    std::unique_ptr<Program> program =
        Program::Build("shadow depth", kShadowVertexSource, kShadowFragmentSource);
    if (!program) return nullptr;
    return std::unique_ptr<ShadowMap>(new ShadowMap(resolution, std::move(program)));
}

ShadowMap::ShadowMap(int resolution, std::unique_ptr<Program> program)
    : resolution_(resolution),
      program_(std::move(program)),
      viewProjection_(program_->Location("uViewProjection")) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    // Linear filtering of a comparison gives each lookup a blend of four texels: the base of the soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A lookup now returns how much of the sampled area passes "reference <= stored depth", so 1
    // means lit and 0 means shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // Outside the map nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Every reference depth up to 1 passes against a border of 1, which makes those lookups lit.
    const float border[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // Without a colour attachment, a draw or read buffer that still names one would make the
    // framebuffer incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("the {}x{} shadow map is incomplete", resolution, resolution);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin(const glm::mat4& lightViewProjection) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, resolution_, resolution_);
    // glClear obeys the depth mask, so if an earlier pass left depth writes off, the old depths
    // would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast: ribbons and planes have only one. A slope-scaled offset keeps lit faces off their own
    // depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The offset is 1.5 times the polygon's depth slope plus 2 of the smallest depth steps, so
    // steep faces are pushed back further.
    glPolygonOffset(1.5f, 2.0f);
    program_->Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
}

void ShadowMap::End() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine::gl

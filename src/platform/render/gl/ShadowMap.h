#pragma once

#include <memory>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/gl/Geometry.h"
#include "platform/render/gl/Program.h"

namespace engine::gl {

/// The sun's depth, drawn from its view before a camera draws, and read back with filtering by lit shaders.
class ShadowMap {
  public:
    /// Null (logged) when the depth program does not build.
    static std::unique_ptr<ShadowMap> Create(int resolution);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int Resolution() const { return resolution_; }
    GLuint Texture() const { return texture_; }

    /// Binds the map for drawing and clears it, with the depth program in use for geometry drawn until End; the
    /// caller rebinds its own target afterwards.
    void Begin(const glm::mat4& lightViewProjection) const;
    void End() const;

  private:
    ShadowMap(int resolution, std::unique_ptr<Program> program);

    int resolution_;
    std::unique_ptr<Program> program_;
    GLint viewProjection_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
};

}  // namespace engine::gl

#pragma once

#include <cstdint>
#include <span>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine::gl {

/// The one vertex layout every draw uses.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

/// A vertex array with its vertex and index buffers; uploads replace the whole contents.
class Geometry {
public:
    Geometry();
    ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    /// `streaming` marks data rewritten every frame (particles, text, the overlay).
    void Upload(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices, bool streaming);
    /// Binds and draws `count` indices starting at index `first`.
    void Draw(uint32_t first, uint32_t count) const;

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace engine::gl

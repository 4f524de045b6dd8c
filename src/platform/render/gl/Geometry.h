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

/// Where one drawn copy of a mesh sits: read per instance by the mesh and shadow shaders.
struct GpuInstance {
    glm::mat4 model;
    /// The inverse transpose of the model matrix's turn and scale, for normals.
    glm::mat3 normalMatrix;

    static GpuInstance At(const glm::mat4& model);
};

/// Instances `first` to `first + count` of an instance buffer.
struct InstanceRange {
    GLuint buffer = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

/// A buffer of instances, rewritten whole by each upload; draws already sent keep what they were sent with.
class InstanceBuffer {
public:
    InstanceBuffer();
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Upload(std::span<const GpuInstance> instances);
    InstanceRange Range(uint32_t first, uint32_t count) const { return {buffer_, first, count}; }

private:
    GLuint buffer_ = 0;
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
    /// Binds and draws `count` indices starting at index `first`, once for each of `instances`, in their order.
    void Draw(uint32_t first, uint32_t count, const InstanceRange& instances) const;

private:
    /// Points the per-instance attributes at the range's first instance, unless they point there already.
    void BindInstances(const InstanceRange& instances) const;

    mutable GLuint instanceBuffer_ = 0;
    mutable uint32_t firstInstance_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace engine::gl

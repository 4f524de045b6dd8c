#include "platform/render/gl/Geometry.h"

#include <cstddef>

namespace engine::gl {
namespace {

void Attribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offset));
}

// The shaders' per-instance attributes: the model matrix's four columns, then the normal matrix's three.
constexpr GLuint kFirstModelColumn = 4;
constexpr GLuint kFirstNormalColumn = 8;

void InstanceColumns(GLuint firstLocation, int columns, GLint components, size_t offset) {
    for (int column = 0; column < columns; ++column) {
        const size_t columnOffset = offset + static_cast<size_t>(column * components) * sizeof(float);
        glVertexAttribPointer(firstLocation + static_cast<GLuint>(column), components, GL_FLOAT, GL_FALSE,
                              sizeof(GpuInstance), reinterpret_cast<const void*>(columnOffset));
    }
}

}  // namespace

GpuInstance GpuInstance::At(const glm::mat4& model) {
    return {model, glm::transpose(glm::inverse(glm::mat3(model)))};
}

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

void InstanceBuffer::Upload(std::span<const GpuInstance> instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
}

Geometry::Geometry() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Attribute(0, 3, offsetof(GpuVertex, position));
    Attribute(1, 3, offsetof(GpuVertex, normal));
    Attribute(2, 2, offsetof(GpuVertex, uv));
    Attribute(3, 4, offsetof(GpuVertex, color));
    for (GLuint location = kFirstModelColumn; location < kFirstNormalColumn + 3; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

Geometry::~Geometry() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void Geometry::Upload(std::span<const GpuVertex> vertices, std::span<const uint32_t> indices, bool streaming) {
    const GLenum usage = streaming ? GL_STREAM_DRAW : GL_STATIC_DRAW;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    glBindVertexArray(0);
}

void Geometry::Draw(uint32_t first, uint32_t count, const InstanceRange& instances) const {
    if (count == 0 || instances.count == 0) return;
    glBindVertexArray(vertexArray_);
    BindInstances(instances);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)),
                            static_cast<GLsizei>(instances.count));
}

void Geometry::BindInstances(const InstanceRange& instances) const {
    if (instances.buffer == instanceBuffer_ && instances.first == firstInstance_) return;
    instanceBuffer_ = instances.buffer;
    firstInstance_ = instances.first;
    const size_t base = static_cast<size_t>(instances.first) * sizeof(GpuInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instances.buffer);
    InstanceColumns(kFirstModelColumn, 4, 4, base + offsetof(GpuInstance, model));
    InstanceColumns(kFirstNormalColumn, 3, 3, base + offsetof(GpuInstance, normalMatrix));
}

}  // namespace engine::gl

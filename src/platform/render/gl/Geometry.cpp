#include "platform/render/gl/Geometry.h"

#include <cstddef>

namespace engine::gl {
namespace {

void Attribute(GLuint location, GLint components, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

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

void Geometry::Draw(uint32_t first, uint32_t count) const {
    if (count == 0) return;
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
}

}  // namespace engine::gl

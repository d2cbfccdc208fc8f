#include "platform/web/fixedgl/StreamBuffer.h"

#include "platform/web/fixedgl/ShaderProgram.h"

#include <algorithm>

namespace {

// Room for the busiest frame the show draws (its tree's wide lines) without growing twice.
constexpr size_t kInitialVertices = 16384;

void pointAttribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

void StreamBuffer::make() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    pointAttribute(ShaderProgram::kPosition, 4, offsetof(Vertex, position));
    pointAttribute(ShaderProgram::kColor, 4, offsetof(Vertex, color));
    pointAttribute(ShaderProgram::kNormal, 3, offsetof(Vertex, normal));
    pointAttribute(ShaderProgram::kTexCoord, 2, offsetof(Vertex, texCoord));
    pointAttribute(ShaderProgram::kEye, 4, offsetof(Vertex, eye));
    capacity_ = 0;
    used_ = 0;
}

void StreamBuffer::release() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

GLint StreamBuffer::append(const std::vector<Vertex>& vertices) {
    if (used_ + vertices.size() > capacity_) {
        capacity_ = std::max({capacity_ * 2, vertices.size(), kInitialVertices});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
        used_ = 0;
    }
    const GLint first = static_cast<GLint>(used_);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(used_ * sizeof(Vertex)),
                    static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    used_ += vertices.size();
    return first;
}

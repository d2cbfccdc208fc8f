/*
 * Creates one vertex array whose five attribute pointers read interleaved Vertex structs at
 * ShaderProgram's attribute locations. Each upload respecifies the whole buffer. upload writes to
 * whichever buffer is bound to GL_ARRAY_BUFFER, so the binding left by make must still hold when
 * it runs.
 */
#include "platform/web/fixedgl/StreamBuffer.h"

#include "platform/web/fixedgl/ShaderProgram.h"

#include <cstddef>

namespace {

void pointAttribute(GLuint index, GLint size, size_t offset) {
    glEnableVertexAttribArray(index);
    // The stride is sizeof(Vertex). With a buffer bound, the pointer argument is read as a byte
    // offset into that buffer, which is why offsetof is cast to a pointer.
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
}

void StreamBuffer::release() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void StreamBuffer::upload(const std::vector<Vertex>& vertices) {
    // Every call replaces both the size and the contents. An empty vector uploads zero bytes.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
}

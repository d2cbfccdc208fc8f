// The one vertex buffer the layer draws from, with its vertex array. Each run of primitives is
// uploaded as the buffer's whole new contents (glBufferData): the browser then gives it fresh
// storage rather than writing into storage that draws still queued will read, which Chromium's
// WebGL (ANGLE) can only do by breaking off the frame's drawing to copy it.
#pragma once

#include "platform/web/fixedgl/ImmediateBatch.h"

#include <GLES3/gl3.h>

#include <vector>

class StreamBuffer {
public:
    // Makes the vertex array and buffer and leaves them bound.
    void make();
    void release();
    // Uploads the run's vertices; they are drawn from index 0.
    void upload(const std::vector<Vertex>& vertices);

private:
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

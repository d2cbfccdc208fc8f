#include "platform/web/fixedgl/ImmediateBatch.h"

#include "platform/web/fixedgl/FixedGl.h"

void ImmediateBatch::begin(GLenum mode) {
    mode_ = mode;
    vertices_.clear();
}

GLenum ImmediateBatch::drawMode() const {
    switch (mode_) {
    case fixedgl::kQuads:
    case GL_TRIANGLES:
        return GL_TRIANGLES;
    case GL_LINES:
        return GL_LINES;
    default:
        return GL_NONE;
    }
}

std::vector<Vertex> ImmediateBatch::finish() {
    switch (mode_) {
    case fixedgl::kQuads:
        return quadsAsTriangles();
    case GL_TRIANGLES:
        return whole(3);
    case GL_LINES:
        return whole(2);
    default:
        return {};
    }
}

std::vector<Vertex> ImmediateBatch::quadsAsTriangles() const {
    std::vector<Vertex> triangles;
    for (size_t q = 0; q + 4 <= vertices_.size(); q += 4) {
        for (size_t corner : {0, 1, 2, 0, 2, 3}) {
            triangles.push_back(vertices_[q + corner]);
        }
    }
    return triangles;
}

std::vector<Vertex> ImmediateBatch::whole(size_t perPrimitive) const {
    const size_t used = vertices_.size() - vertices_.size() % perPrimitive;
    return std::vector<Vertex>(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(used));
}

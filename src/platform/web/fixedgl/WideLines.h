// Lines wider than a pixel, which ES (and WebGL, whose widest line is one pixel) cannot draw:
// each segment becomes a parallelogram in clip space, widened across its minor axis by the
// width in pixels, as GL 1.1 rasterises wide aliased lines. Segments are cut at the near plane
// first, where the division by w that the widening needs would fail.
#pragma once

#include "platform/web/fixedgl/ImmediateBatch.h"
#include "platform/web/fixedgl/Matrix4.h"

#include <array>
#include <vector>

class WideLines {
public:
    WideLines(const Matrix4& modelViewProjection, const std::array<int, 4>& viewport, float width);

    // Line pairs with positions in object space in; triangles with positions in clip space out.
    std::vector<Vertex> triangles(const std::vector<Vertex>& lines) const;

private:
    Vertex toClip(const Vertex& vertex) const;
    void addSegment(Vertex a, Vertex b, std::vector<Vertex>& out) const;
    struct Steps {
        Vector4 across;
        Vector4 back;
    };
    Steps offset(const Vertex& a, const Vertex& b) const;

    Matrix4 modelViewProjection_;
    std::array<int, 4> viewport_;
    float width_;
};

// Lines as triangles: ES (and WebGL, whose widest line is one pixel) cannot draw lines wider
// than a pixel, and lines drawn as triangles join the runs of triangles around them. Each
// segment becomes a parallelogram in clip space, widened across its minor axis by the
// width in pixels, as GL 1.1 rasterises wide aliased lines. Segments are cut at the near plane
// first, where the division by w that the widening needs would fail. Each corner keeps its
// end's eye position and normal, so a lit wide line is lit at its ends as GL lights it.
#pragma once

#include "platform/web/fixedgl/ImmediateBatch.h"
#include "platform/web/fixedgl/Matrix4.h"

#include <array>
#include <vector>

class WideLines {
public:
    WideLines(const std::array<int, 4>& viewport, float width);

    // Line pairs in, triangles out, both with positions in clip space, appended to `out`.
    void addTriangles(const std::vector<Vertex>& lines, std::vector<Vertex>& out) const;

private:
    void addSegment(Vertex a, Vertex b, std::vector<Vertex>& out) const;
    struct Steps {
        Vector4 across;
        Vector4 back;
    };
    Steps offset(const Vertex& a, const Vertex& b) const;

    std::array<int, 4> viewport_;
    float width_;
};

#include "platform/web/fixedgl/WideLines.h"

#include <cmath>

namespace {

// The distance of a clip-space position inside the near plane (z >= -w).
float nearDistance(const Vertex& v) { return v.position[2] + v.position[3]; }

Vertex mix(const Vertex& a, const Vertex& b, float t) {
    Vertex out = a;
    float* to[] = {out.position, out.color, out.normal, out.texCoord, out.eye};
    const float* from[] = {b.position, b.color, b.normal, b.texCoord, b.eye};
    const int sizes[] = {4, 4, 3, 2, 4};
    for (int part = 0; part < 5; ++part) {
        for (int i = 0; i < sizes[part]; ++i) {
            to[part][i] += (from[part][i] - to[part][i]) * t;
        }
    }
    return out;
}

Vertex shifted(Vertex v, const Vector4& ndcOffset, float sign) {
    v.position[0] += sign * ndcOffset.x * v.position[3];
    v.position[1] += sign * ndcOffset.y * v.position[3];
    return v;
}

}  // namespace

WideLines::WideLines(const std::array<int, 4>& viewport, float width) : viewport_(viewport), width_(width) {}

void WideLines::addTriangles(const std::vector<Vertex>& lines, std::vector<Vertex>& out) const {
    for (size_t i = 0; i + 1 < lines.size(); i += 2) {
        addSegment(lines[i], lines[i + 1], out);
    }
}

void WideLines::addSegment(Vertex a, Vertex b, std::vector<Vertex>& out) const {
    const float da = nearDistance(a);
    const float db = nearDistance(b);
    if (da < 0.0f && db < 0.0f) {
        return;
    }
    if (da < 0.0f) {
        a = mix(a, b, da / (da - db));
    } else if (db < 0.0f) {
        b = mix(b, a, db / (db - da));
    }
    const Steps steps = offset(a, b);
    a = shifted(a, steps.back, 1.0f);
    b = shifted(b, steps.back, 1.0f);
    const Vector4& across = steps.across;
    for (const Vertex& v : {shifted(a, across, -1), shifted(a, across, 1), shifted(b, across, 1),
                            shifted(a, across, -1), shifted(b, across, 1), shifted(b, across, -1)}) {
        out.push_back(v);
    }
}

// Half the width across the line's major axis, and a step back along the line by half a pixel
// of that axis, in normalised device units: GL draws a pixel when the line leaves the diamond
// about its centre, so the last pixel, which the line ends inside, is left out.
WideLines::Steps WideLines::offset(const Vertex& a, const Vertex& b) const {
    const float width = static_cast<float>(viewport_[2]);
    const float height = static_cast<float>(viewport_[3]);
    const float dx = (b.position[0] / b.position[3] - a.position[0] / a.position[3]) * width / 2.0f;
    const float dy = (b.position[1] / b.position[3] - a.position[1] / a.position[3]) * height / 2.0f;
    const bool xMajor = std::fabs(dx) >= std::fabs(dy);
    const float major = std::fmax(std::fabs(dx), std::fabs(dy));
    const float back = major > 0.0f ? -0.5f / major : 0.0f;
    const Vector4 along{back * dx * 2.0f / width, back * dy * 2.0f / height, 0.0f, 0.0f};
    if (xMajor) {
        return {{0.0f, width_ / height, 0.0f, 0.0f}, along};
    }
    return {{width_ / width, 0.0f, 0.0f, 0.0f}, along};
}

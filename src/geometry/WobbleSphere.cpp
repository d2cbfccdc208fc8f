/*
 * Builds a sphere from a north pole (vertex 0), ten rings of ten vertices and a south pole (101),
 * joined by two pole fans and nine bands. Each draw moves every vertex by a wave of the shared
 * phase, recomputes the normals and tumbles.
 */
#include "geometry/WobbleSphere.h"

#include "platform/gl.h"

#include <cmath>

float sphereSpin = 0.05f;
double wobblePhase = 0.0;

namespace {

constexpr double kRadius = 3.0;
constexpr int kRings = 10;
constexpr int kSegments = 10;
constexpr int kSouthPole = 101;
// 3.14 / 11: the last ring stops a little short of the south pole.
constexpr double kRingStep = 0.28545454545454546;
// 2 pi / 10 as a float, the step around each ring.
constexpr double kSegmentStep = static_cast<double>(0.62831855f);

void setRingVertices(WobbleSphere& sphere) {
    for (int i = 1; i <= kRings; ++i) {
        const double theta = i * kRingStep;
        const double r = static_cast<double>(static_cast<float>(kRadius * std::sin(theta)));
        const double y = kRadius * std::cos(theta);
        for (int j = 0; j < kSegments; ++j) {
            const double phi = j * kSegmentStep;
            // Ring i (1 to 10) fills indices 1 + 10(i - 1) to 10i; for example, ring 2, segment 3
            // is vertex 14.
            sphere.setVertex(r * std::cos(phi), y, r * std::sin(phi), 1 + kSegments * (i - 1) + j);
        }
    }
}

void setSphereTriangles(WobbleSphere& sphere) {
    int next = 0;
    for (int k = 1; k <= kSegments; ++k) {
        // North fan: k = 10 gives (0, 1, 10), which closes the ring.
        sphere.setTriangle(0, (k % kSegments) + 1, k, next++);
    }
    for (int m = 0; m < kSegments; ++m) {
        // South fan over the last ring, vertices 91 to 100: m = 0 gives (101, 99, 100) and m = 9
        // gives (101, 100, 91).
        sphere.setTriangle(kSouthPole, 100 - ((m + 1) % kSegments), 100 - m, next++);
    }
    // s is the first vertex of each of the nine upper rings; i % 10 wraps the last segment, so s =
    // 1, i = 10 gives (10, 11, 20) and (10, 1, 11).
    for (int s = 1; s < 1 + kSegments * (kRings - 1); s += kSegments) {
        for (int i = 1; i <= kSegments; ++i) {
            const int p = s + i - 1;
            const int q = s + kSegments + (i % kSegments);
            sphere.setTriangle(p, q, p + kSegments, next++);
            sphere.setTriangle(p, s + (i % kSegments), q, next++);
        }
    }
}

}  // namespace

WobbleSphere::WobbleSphere() {
    // Both sizes come first, because setVertex and setTriangle write into the arrays these calls
    // allocate.
    setVertexCount(kVertexCount);
    setTriangleCount(kTriangleCount);
    setVertex(0, kRadius, 0, 0);
    setVertex(0, -kRadius, 0, kSouthPole);
    setRingVertices(*this);
    setSphereTriangles(*this);
    color = std::make_unique<Color>(1.0f, 0.5f, 0.2f, 1.0f);
    computeNormals();
}

WobbleSphere::~WobbleSphere() = default;

void WobbleSphere::draw(float seconds) {
    (void)seconds;
    glPushMatrix();
    animate();
    drawSmooth(*this);
    glPopMatrix();
}

void WobbleSphere::animate() {
    wobblePhase = wobblePhase + 0.05;
    // A running sum, so each vertex's phase is a little ahead of the one before it.
    double t = wobblePhase;
    for (unsigned k = 0; k < vertexCount; ++k) {
        t = t + 0.01;
        const double dx = 0.45 * std::cos(3.5 * t) + 0.8 * std::cos(t);
        const double dy = 0.25 * std::sin(4 * t) + 0.75 * std::sin(1.5 * t);
        const double dz = 0.65 * std::sin(3 * t) + 0.43 * std::cos(1.5 * t);
        // Offsets are taken from restVertices rather than from the previous frame's positions, so
        // the wobble never drifts.
        vertices[k] = restVertices[k] + Vec3(dx, dy, dz);
    }
    // The normals follow the moved vertices before drawSmooth reads them.
    computeNormals();
    sphereSpin += 0.5f;
    glRotatef(sphereSpin, 0.1f, 0.0f, 0.0f);
    glRotatef(sphereSpin, 0.0f, 0.1f, 0.0f);
    glRotatef(sphereSpin, 0.0f, 0.0f, 0.5f);
}

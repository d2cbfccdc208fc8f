#include "geometry/Cube.h"

#include "platform/gl.h"

float cubeSpin = 0.05f;

namespace {

// Corner signs by vertex index: bottom face (y = -h) first, then the top face.
const int kCornerSigns[8][3] = {
    {-1, -1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1},
};

// Two triangles per side, wound so that every face normal points out of the box.
const int kTriangles[12][3] = {
    {2, 1, 0}, {0, 3, 2},  // y = -h
    {6, 7, 4}, {4, 5, 6},  // y = +h
    {4, 0, 1}, {1, 5, 4},  // x = -h
    {3, 0, 4}, {4, 7, 3},  // z = -h
    {2, 3, 7}, {7, 6, 2},  // x = +h
    {5, 1, 2}, {2, 6, 5},  // z = +h
};

}  // namespace

Cube::Cube(const Vec3& cubePosition, const double& angleY, const double& angleZ, const double& size,
           const Color& cubeColor) {
    setTriangleCount(12);
    setVertexCount(8);
    const double h = size * 0.5;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner(kCornerSigns[i][0] * h, kCornerSigns[i][1] * h, kCornerSigns[i][2] * h);
        rotatePoint(corner, angleY, angleZ);
        // The cube never deforms: its rest positions are never read.
        setVertex(corner.x, corner.y, corner.z, i);
    }
    position = cubePosition;
    for (int i = 0; i < 12; ++i) {
        setTriangle(kTriangles[i][0], kTriangles[i][1], kTriangles[i][2], i);
    }
    color = std::make_unique<Color>(cubeColor);
    computeNormals();
}

Cube::~Cube() = default;

void Cube::animate() {
    glTranslated(position.x, position.y, position.z);
    cubeSpin += 0.5f;
    glRotatef(cubeSpin, 0.0f, 0.0f, 0.5f);
}

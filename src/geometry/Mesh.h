// A triangle mesh in one colour: current and rest positions, face and vertex normals.
// Generators size it, fill it, give it a colour and call computeNormals last.
#pragma once

#include "geometry/Color.h"
#include "geometry/SceneObject.h"
#include "geometry/Triangle.h"
#include "geometry/Vec3.h"

#include <memory>

class Mesh : public SceneObject {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh() override;

    // Pushes the matrix, animates, draws flat-shaded and pops the matrix; seconds are unused.
    void draw(float seconds) override;

    // Both sizing calls discard the old arrays and their contents.
    void setTriangleCount(unsigned n);
    void setVertexCount(unsigned n);
    // Writes the point as both the current and the rest position of vertex i.
    void setVertex(double x, double y, double z, int i);
    void setTriangle(int a, int b, int c, int i);
    // Recomputes faceNormals and vertexNormals from vertices.
    void computeNormals();

    std::unique_ptr<Vec3[]> vertices;
    std::unique_ptr<Vec3[]> restVertices;
    std::unique_ptr<Vec3[]> faceNormals;
    std::unique_ptr<Vec3[]> vertexNormals;
    unsigned vertexCount = 0;
    std::unique_ptr<Triangle[]> triangles;
    unsigned triangleCount = 0;
    std::unique_ptr<Color> color;
};

// Issue the mesh's triangles with face normals (flat) or vertex normals (smooth), one
// glBegin/glEnd pair each. Both leave lighting and colour material on and the mesh's colour
// current, and change no matrix.
void drawFlat(const Mesh& mesh);
void drawSmooth(const Mesh& mesh);

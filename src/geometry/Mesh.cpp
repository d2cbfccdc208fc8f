#include "geometry/Mesh.h"

#include "platform/gl.h"

#include <cmath>

Mesh::~Mesh() = default;

void Mesh::draw(float seconds) {
    (void)seconds;
    glPushMatrix();
    animate();
    drawFlat(*this);
    glPopMatrix();
}

void Mesh::setTriangleCount(unsigned n) {
    triangles.reset();
    faceNormals.reset();
    triangleCount = n;
    triangles.reset(new Triangle[n]);
    faceNormals.reset(new Vec3[n]);
}

void Mesh::setVertexCount(unsigned n) {
    vertices.reset();
    restVertices.reset();
    vertexNormals.reset();
    vertexCount = n;
    vertices.reset(new Vec3[n]);
    restVertices.reset(new Vec3[n]);
    vertexNormals.reset(new Vec3[n]);
}

void Mesh::setVertex(double x, double y, double z, int i) {
    vertices[i] = Vec3(x, y, z);
    restVertices[i] = Vec3(x, y, z);
}

void Mesh::setTriangle(int a, int b, int c, int i) {
    triangles[i].a = a;
    triangles[i].b = b;
    triangles[i].c = c;
}

void Mesh::computeNormals() {
    // Each vertex adds up the un-normalised normals of the triangles that use it (their length
    // is twice the triangle's area, which weights the mean by area). One pass over the
    // triangles hands each normal to its corners in triangle order, so every vertex sums the
    // same terms in the same order as a scan of all triangles per vertex would, without the
    // vertexCount x triangleCount tests.
    struct VertexSum {
        Vec3 sum;
        int count;
    };
    std::unique_ptr<VertexSum[]> sums(new VertexSum[vertexCount]);
    for (unsigned v = 0; v < vertexCount; ++v) {
        sums[v] = VertexSum{Vec3(0, 0, 0), 0};
    }
    auto addTo = [&](int vertex, const Vec3& n) {
        // An index outside the mesh names no vertex.
        if (vertex >= 0 && static_cast<unsigned>(vertex) < vertexCount) {
            VertexSum& entry = sums[static_cast<unsigned>(vertex)];
            entry.sum = entry.sum + n;
            ++entry.count;
        }
    };
    for (unsigned k = 0; k < triangleCount; ++k) {
        const Triangle& triangle = triangles[k];
        const Vec3& A = vertices[triangle.a];
        const Vec3& B = vertices[triangle.b];
        const Vec3& C = vertices[triangle.c];
        const Vec3 e1(B.x - A.x, B.y - A.y, B.z - A.z);
        const Vec3 e2(C.x - A.x, C.y - A.y, C.z - A.z);
        const Vec3 n(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        faceNormals[k] = n;
        faceNormals[k] /= std::sqrt(n.z * n.z + n.y * n.y + n.x * n.x);
        // A triangle that names a vertex twice counts once for it.
        addTo(triangle.a, n);
        if (triangle.b != triangle.a) {
            addTo(triangle.b, n);
        }
        if (triangle.c != triangle.a && triangle.c != triangle.b) {
            addTo(triangle.c, n);
        }
    }
    for (unsigned v = 0; v < vertexCount; ++v) {
        Vec3 sum = sums[v].sum;
        sum /= sums[v].count;
        sum /= length(sum);
        vertexNormals[v] = sum;
    }
}

namespace {

void beginMeshDrawing(const Mesh& mesh) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    // A mesh that no generator has finished has no colour yet: it keeps the current one.
    if (mesh.color) {
        glColor4fv(mesh.color->rgba());
    }
}

}  // namespace

void drawFlat(const Mesh& mesh) {
    beginMeshDrawing(mesh);
    for (unsigned k = 0; k < mesh.triangleCount; ++k) {
        const Triangle& triangle = mesh.triangles[k];
        glBegin(GL_TRIANGLES);
        glNormal3dv(&mesh.faceNormals[k].x);
        glVertex3dv(&mesh.vertices[triangle.a].x);
        glVertex3dv(&mesh.vertices[triangle.b].x);
        glVertex3dv(&mesh.vertices[triangle.c].x);
        glEnd();
    }
}

void drawSmooth(const Mesh& mesh) {
    beginMeshDrawing(mesh);
    for (unsigned k = 0; k < mesh.triangleCount; ++k) {
        const int corners[3] = {mesh.triangles[k].a, mesh.triangles[k].b, mesh.triangles[k].c};
        glBegin(GL_TRIANGLES);
        for (int i : corners) {
            glNormal3dv(&mesh.vertexNormals[i].x);
            glVertex3dv(&mesh.vertices[i].x);
        }
        glEnd();
    }
}

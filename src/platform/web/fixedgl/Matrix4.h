// A 4x4 float matrix laid out as OpenGL keeps it (column-major), with the products the fixed
// pipeline builds: GL 1.1 holds its matrices in single precision, so this does too.
#pragma once

#include <array>

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

class Matrix4 {
public:
    Matrix4();  // identity

    static Matrix4 translation(float x, float y, float z);
    // GL's rotation: `degrees` about the axis (x, y, z), normalised here.
    static Matrix4 rotation(float degrees, float x, float y, float z);
    static Matrix4 ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // gluPerspective, computed in double as GLU does and stored in float as glMultMatrixd does.
    static Matrix4 perspective(double fovyDegrees, double aspect, double zNear, double zFar);

    Matrix4 operator*(const Matrix4& right) const;
    Vector4 operator*(const Vector4& v) const;
    // The upper 3x3 inverted and transposed, column-major: what normals are transformed by.
    std::array<float, 9> normalMatrix() const;

    float& at(int row, int column) { return m_[column * 4 + row]; }
    float at(int row, int column) const { return m_[column * 4 + row]; }
    const float* data() const { return m_.data(); }

private:
    std::array<float, 16> m_;
};

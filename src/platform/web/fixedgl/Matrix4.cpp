/*
 * Builds the fixed pipeline's matrices in float, stored column-major and reached through at(row,
 * column). Each factory starts from the identity and overwrites only the entries that differ.
 * operator* composes two matrices or transforms a column vector, and normalMatrix derives the 3x3
 * that normals are multiplied by.
 */
#include "platform/web/fixedgl/Matrix4.h"

#include <cmath>

// m_{} zeroes all 16 entries and the loop sets the diagonal, which gives the identity that every
// factory builds on.
Matrix4::Matrix4() : m_{} {
    for (int i = 0; i < 4; ++i) {
        at(i, i) = 1.0f;
    }
}

Matrix4 Matrix4::translation(float x, float y, float z) {
    Matrix4 m;
    m.at(0, 3) = x;
    m.at(1, 3) = y;
    m.at(2, 3) = z;
    return m;
}

Matrix4 Matrix4::rotation(float degrees, float x, float y, float z) {
    Matrix4 m;
    const float length = std::sqrt(x * x + y * y + z * z);
    // A zero-length axis would divide by zero in the normalisation below, so the identity is
    // returned instead.
    if (length == 0.0f) {
        return m;  // no axis: GL leaves the matrix as it is
    }
    x /= length;
    y /= length;
    z /= length;
    // The angle's sine and cosine in double, each rounded once to float.
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    const float s = static_cast<float>(std::sin(radians));
    const float c = static_cast<float>(std::cos(radians));
    // Example: 90 degrees about (0, 0, 1) gives s = 1 and c close to 0. Row 0 becomes (0, -1, 0)
    // and row 1 becomes (1, 0, 0), so x' = -y and y' = x.
    const float t = 1.0f - c;
    const float rows[3][3] = {{x * x * t + c, x * y * t - z * s, x * z * t + y * s},
                              {y * x * t + z * s, y * y * t + c, y * z * t - x * s},
                              {z * x * t - y * s, z * y * t + x * s, z * z * t + c}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            m.at(row, column) = rows[row][column];
        }
    }
    return m;
}

Matrix4 Matrix4::ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4 m;
    // Maps [left, right] onto [-1, 1]. For left 0 and right 640, the scale is 2/640 and the offset
    // is -1, so x = 0 goes to -1 and x = 640 goes to 1.
    m.at(0, 0) = 2.0f / (right - left);
    m.at(1, 1) = 2.0f / (top - bottom);
    // z is negated because the eye looks down -z: eye z = -zNear lands on -1 and eye z = -zFar
    // lands on +1.
    m.at(2, 2) = -2.0f / (zFar - zNear);
    m.at(0, 3) = -(right + left) / (right - left);
    m.at(1, 3) = -(top + bottom) / (top - bottom);
    m.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4 Matrix4::perspective(double fovyDegrees, double aspect, double zNear, double zFar) {
    // cotangent is the vertical scale. With fovy 90 the half angle is 45 degrees and cotangent is
    // 1, and dividing by aspect keeps x proportional to y.
    const double half = fovyDegrees / 2.0 * M_PI / 180.0;
    const double cotangent = std::cos(half) / std::sin(half);
    const double depth = zFar - zNear;
    Matrix4 m;
    m.at(0, 0) = static_cast<float>(cotangent / aspect);
    m.at(1, 1) = static_cast<float>(cotangent);
    m.at(2, 2) = static_cast<float>(-(zFar + zNear) / depth);
    // Row 3 copies -z_eye into w, so the later division by w produces the perspective.
    m.at(3, 2) = -1.0f;
    m.at(2, 3) = static_cast<float>(-2.0 * zNear * zFar / depth);
    m.at(3, 3) = 0.0f;
    return m;
}

// Computes this * right, so right's transform reaches a vertex first. This is why MatrixStack
// multiplies new matrices on the right.
Matrix4 Matrix4::operator*(const Matrix4& right) const {
    Matrix4 product;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += at(row, k) * right.at(k, column);
            }
            product.at(row, column) = sum;
        }
    }
    return product;
}

// Treats v as a column vector: each output row is the dot product of a matrix row with (x, y, z,
// w).
Vector4 Matrix4::operator*(const Vector4& v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            out[row] += at(row, k) * in[k];
        }
    }
    return {out[0], out[1], out[2], out[3]};
}

std::array<float, 9> Matrix4::normalMatrix() const {
    // Cofactors of the upper 3x3 over its determinant: the inverse, read transposed.
    auto a = [this](int row, int column) { return at(row % 3, column % 3); };
    std::array<float, 9> cofactors{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The row and column indices wrap modulo 3, so each 2x2 minor is taken in cyclic order
            // and already carries its cofactor sign. Storing it at column * 3 + row places
            // cofactor (row, column) at (row, column) in column-major order.
            cofactors[column * 3 + row] = a(row + 1, column + 1) * a(row + 2, column + 2) -
                                          a(row + 1, column + 2) * a(row + 2, column + 1);
        }
    }
    // Expands along row 0, whose cofactors sit at indices 0, 3 and 6 under the column-major
    // layout.
    const float determinant = a(0, 0) * cofactors[0] + a(0, 1) * cofactors[3] + a(0, 2) * cofactors[6];
    // When the matrix is singular, the cofactors are returned undivided instead of dividing by
    // zero.
    if (determinant != 0.0f) {
        for (float& value : cofactors) {
            value /= determinant;
        }
    }
    return cofactors;
}

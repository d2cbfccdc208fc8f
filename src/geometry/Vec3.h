// A point or direction in the show's 3-D space, in doubles so that arrays of it can go
// straight to glVertex3dv and glNormal3dv.
#pragma once

struct Vec3 {
    // Left unset, like the arrays that hold it: every element is written before it is read.
    Vec3() = default;
    Vec3(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

    Vec3& operator/=(double divisor) {
        x /= divisor;
        y /= divisor;
        z /= divisor;
        return *this;
    }

    double x;
    double y;
    double z;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }

inline Vec3 operator*(const Vec3& v, double factor) { return Vec3(v.x * factor, v.y * factor, v.z * factor); }

double length(const Vec3& v);

// Turns p in place about the Y axis by angleY, then about the Z axis by angleZ (radians,
// right-handed).
void rotatePoint(Vec3& p, const double& angleY, const double& angleZ);

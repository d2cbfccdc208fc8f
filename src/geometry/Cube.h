// A single-coloured box, optionally tilted, drawn flat-shaded at its position and spinning
// about its own Z axis.
#pragma once

#include "geometry/Color.h"
#include "geometry/Mesh.h"
#include "geometry/Vec3.h"

// The spin of every cube, in degrees: one shared angle that each cube's draw advances by 0.5,
// so cubes drawn one after another in a frame differ by half a degree.
extern float cubeSpin;

class Cube : public Mesh {
public:
    // `size` is the edge length; the angles (radians) tilt the box through rotatePoint;
    // the colour is copied.
    Cube(const Vec3& position, const double& angleY, const double& angleZ, const double& size, const Color& color);
    ~Cube() override;

    // Moves to the cube's position and turns it by the next step of cubeSpin.
    void animate() override;

    Vec3 position;
};

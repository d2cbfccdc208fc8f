// An orange sphere of radius 3 whose vertices wobble and which tumbles about three axes,
// one step per draw, drawn smooth-shaded at the current origin.
#pragma once

#include "geometry/Mesh.h"

// Shared by every sphere: the tumble angle in degrees and the phase of the wobble. Each
// sphere's draw advances both, so two spheres drawn in a frame show different phases.
extern float sphereSpin;
extern double wobblePhase;

class WobbleSphere : public Mesh {
public:
    WobbleSphere();
    ~WobbleSphere() override;

    // Pushes the matrix, animates, draws smooth-shaded and pops the matrix; seconds are unused.
    void draw(float seconds) override;
    // Moves every vertex away from its rest position, recomputes the normals and tumbles.
    void animate() override;

    static constexpr unsigned kVertexCount = 102;
    static constexpr unsigned kTriangleCount = 200;
};

// The fixed-function state the layer keeps itself because OpenGL ES 3.0 has no place for it,
// with GL 1.1's initial values. Depth, blending and the viewport live in ES as they are.
#pragma once

#include "platform/web/fixedgl/Matrix4.h"

#include <array>

struct LightState {
    bool enabled = false;
    Vector4 ambient{0.0f, 0.0f, 0.0f, 1.0f};
    Vector4 diffuse{0.0f, 0.0f, 0.0f, 1.0f};
    Vector4 specular{0.0f, 0.0f, 0.0f, 1.0f};
    // In eye coordinates: transformed by the modelview current when it was set.
    Vector4 position{0.0f, 0.0f, 1.0f, 0.0f};
};

struct MaterialState {
    Vector4 ambient{0.2f, 0.2f, 0.2f, 1.0f};
    Vector4 diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    Vector4 specular{0.0f, 0.0f, 0.0f, 1.0f};
    Vector4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    float shininess = 0.0f;
};

// Two lights: the show lights with one; the shader's loop costs nothing more for the second.
constexpr int kLightCount = 2;

// What the program's uniforms hold: the switches and, while lighting is on, the lights and the
// material. Primitives drawn with the same shading can share one draw call.
struct ShadingState {
    bool texturing = false;
    bool lighting = false;
    bool colorMaterial = false;
    std::array<LightState, kLightCount> lights;
    MaterialState material;
    Vector4 sceneAmbient{0.2f, 0.2f, 0.2f, 1.0f};
};

// True when the two draw alike: what the shader does not read (the lights while lighting is
// off, the ambient and diffuse material while the colour stands in for them) is not compared.
bool sameShading(const ShadingState& a, const ShadingState& b);

struct FixedState {
    FixedState() {
        // Light 0 alone starts white.
        shading.lights[0].diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        shading.lights[0].specular = {1.0f, 1.0f, 1.0f, 1.0f};
    }

    ShadingState shading;
    Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 3> normal{0.0f, 0.0f, 1.0f};
    std::array<float, 2> texCoord{0.0f, 0.0f};
    float lineWidth = 1.0f;
    std::array<int, 4> viewport{0, 0, 0, 0};
};

// The one GLSL ES 3.00 program that stands in for the fixed pipeline: the lighting equation per
// vertex with GL 1.1's material and light model, colour clamping, then texturing in modulate
// mode per fragment. Depth, blending and rasterisation stay ES's own.
#pragma once

#include "platform/web/fixedgl/FixedState.h"

#include <GLES3/gl3.h>

class ShaderProgram {
public:
    enum Attribute : GLuint { kPosition = 0, kColor = 1, kNormal = 2, kTexCoord = 3, kEye = 4 };

    // Compiles and links; false (with the log on standard error) if ES refused it.
    bool build();
    void release();
    // Uses the program with the shading of the draw about to happen: the uniforms are sent only
    // when it differs from the last draw's (true then). The program stays in use throughout.
    bool apply(const ShadingState& shading);

private:
    struct Locations {
        GLint lighting, colorMaterial, texturing, texture;
        GLint materialAmbient, materialDiffuse, materialSpecular, materialEmission, shininess, sceneAmbient;
        GLint lightOn, lightPosition, lightAmbient, lightDiffuse, lightSpecular;
    };

    void findLocations();
    void applyLights(const ShadingState& state) const;

    GLuint program_ = 0;
    Locations at_{};
    bool applied_ = false;
    ShadingState last_;
};

/*
 * Decides whether a finished primitive can join the waiting run. Shadings compare equal when the
 * shader would draw them alike, so only what it reads is compared; floats are compared exactly.
 */
#include "platform/web/fixedgl/FixedState.h"

namespace {

bool same(const Vector4& a, const Vector4& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Two disabled lights match whatever their colours or positions.
bool sameLight(const LightState& a, const LightState& b) {
    return a.enabled == b.enabled && (!a.enabled || (same(a.ambient, b.ambient) && same(a.diffuse, b.diffuse) &&
                                                     same(a.specular, b.specular) && same(a.position, b.position)));
}

// With colour material, ambient and diffuse come from each vertex's colour, so they are skipped.
bool sameMaterial(const MaterialState& a, const MaterialState& b, bool colorMaterial) {
    return (colorMaterial || (same(a.ambient, b.ambient) && same(a.diffuse, b.diffuse))) &&
           same(a.specular, b.specular) && same(a.emission, b.emission) && a.shininess == b.shininess;
}

}  // namespace

bool sameShading(const ShadingState& a, const ShadingState& b) {
    if (a.texturing != b.texturing || a.lighting != b.lighting) {
        return false;
    }
    // With lighting off, material, scene ambient and lights are ignored.
    if (!a.lighting) {
        return true;
    }
    if (a.colorMaterial != b.colorMaterial || !sameMaterial(a.material, b.material, a.colorMaterial) ||
        !same(a.sceneAmbient, b.sceneAmbient)) {
        return false;
    }
    for (int i = 0; i < kLightCount; ++i) {
        if (!sameLight(a.lights[i], b.lights[i])) {
            return false;
        }
    }
    return true;
}

/*
 * Holds the GLSL sources, compiles and links them in build, and looks up every uniform location
 * once. apply then uploads a ShadingState only when it differs from the last one sent. build must
 * succeed before apply is called, and release clears applied_ so that the next apply selects the
 * program and sets the sampler again.
 */
#include "platform/web/fixedgl/ShaderProgram.h"

#include <cstdio>

namespace {

// Lights each vertex once. A light with w = 0 is a direction; otherwise the direction runs from
// the vertex's eye position to the light. The half vector uses the fixed viewer direction (0, 0,
// 1). Shininess 0 gives a factor of 1, because GLSL leaves pow(0, 0) undefined. The colour is
// clamped before interpolation, and its alpha comes from the diffuse colour.
const char* const kVertexShader = R"(#version 300 es
// Positions come in clip space, normals and the positions lighting needs in eye space: the
// layer transforms each vertex as it is given, so primitives under different matrices share a
// draw call.
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aNormal;
layout(location = 3) in vec2 aTexCoord;
layout(location = 4) in vec4 aEye;
uniform bool uLighting;
uniform bool uColorMaterial;
uniform vec4 uMaterialAmbient, uMaterialDiffuse, uMaterialSpecular, uMaterialEmission;
uniform float uShininess;
uniform vec4 uSceneAmbient;
uniform bool uLightOn[2];
uniform vec4 uLightPosition[2], uLightAmbient[2], uLightDiffuse[2], uLightSpecular[2];
out vec4 vColor;
out vec2 vTexCoord;

// GL 1.1's lighting: no attenuation or spot, viewer at infinity, normals not renormalised.
vec4 lit(vec3 n, vec4 eye) {
    vec4 ambient = uColorMaterial ? aColor : uMaterialAmbient;
    vec4 diffuse = uColorMaterial ? aColor : uMaterialDiffuse;
    vec3 c = uMaterialEmission.rgb + ambient.rgb * uSceneAmbient.rgb;
    for (int i = 0; i < 2; ++i) {
        if (!uLightOn[i]) continue;
        vec4 p = uLightPosition[i];
        vec3 l = normalize(p.w == 0.0 ? p.xyz : p.xyz / p.w - eye.xyz / eye.w);
        float nDotL = max(dot(n, l), 0.0);
        c += ambient.rgb * uLightAmbient[i].rgb + nDotL * diffuse.rgb * uLightDiffuse[i].rgb;
        if (nDotL > 0.0) {
            float nDotH = max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0);
            float s = uShininess == 0.0 ? 1.0 : pow(nDotH, uShininess);
            c += s * uMaterialSpecular.rgb * uLightSpecular[i].rgb;
        }
    }
    return vec4(c, diffuse.a);
}

void main() {
    gl_Position = aPosition;
    vec4 c = uLighting ? lit(aNormal, aEye) : aColor;
    vColor = clamp(c, 0.0, 1.0);
    vTexCoord = aTexCoord;
}
)";

// Multiplies the interpolated colour by the texel when texturing is on, as GL's modulate mode
// does; otherwise it outputs the colour alone.
const char* const kFragmentShader = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vTexCoord;
uniform bool uTexturing;
uniform sampler2D uTexture;
out vec4 fragColor;

void main() {
    fragColor = uTexturing ? vColor * texture(uTexture, vTexCoord) : vColor;
}
)";

// A failed compile is only logged. The shader is still returned, so the failure surfaces as a link
// failure in build.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        // The log is cut at 1024 bytes, including the terminator.
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "fixedgl: shader not compiled: %s\n", log);
    }
    return shader;
}

void setVector(GLint location, const Vector4& v) { glUniform4f(location, v.x, v.y, v.z, v.w); }

void copy(const Vector4& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
}

}  // namespace

bool ShaderProgram::build() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // program_ is kept even when linking fails, so release can still delete it.
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Deleting after attaching only flags the shaders; they are freed together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = "";
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        std::fprintf(stderr, "fixedgl: program not linked: %s\n", log);
        return false;
    }
    findLocations();
    return true;
}

void ShaderProgram::release() {
    glDeleteProgram(program_);
    program_ = 0;
    applied_ = false;
}

void ShaderProgram::findLocations() {
    // A name that is missing or was optimised out yields -1, and GL ignores uniform calls made at
    // location -1.
    auto at = [this](const char* name) { return glGetUniformLocation(program_, name); };
    at_ = {at("uLighting"), at("uColorMaterial"), at("uTexturing"), at("uTexture"), at("uMaterialAmbient"),
           at("uMaterialDiffuse"), at("uMaterialSpecular"), at("uMaterialEmission"), at("uShininess"),
           at("uSceneAmbient"), at("uLightOn"), at("uLightPosition"), at("uLightAmbient"),
           at("uLightDiffuse"), at("uLightSpecular")};
}

bool ShaderProgram::apply(const ShadingState& shading) {
    // On the first apply after build or release, the program is selected and the sampler is bound
    // to texture unit 0, since textures are only ever sampled from that unit.
    if (!applied_) {
        glUseProgram(program_);
        glUniform1i(at_.texture, 0);
    } else if (sameShading(shading, last_)) {
        return false;
    }
    glUniform1i(at_.lighting, shading.lighting);
    glUniform1i(at_.colorMaterial, shading.colorMaterial);
    glUniform1i(at_.texturing, shading.texturing);
    // The light uniforms are sent only when lighting is on. While it is off, the shader never
    // calls lit(), so stale values there go unread.
    if (shading.lighting) {
        applyLights(shading);
    }
    applied_ = true;
    // last_ is updated only after a successful upload, so the next draw compares against what GL
    // actually holds.
    last_ = shading;
    return true;
}

void ShaderProgram::applyLights(const ShadingState& state) const {
    const MaterialState& material = state.material;
    setVector(at_.materialAmbient, material.ambient);
    setVector(at_.materialDiffuse, material.diffuse);
    setVector(at_.materialSpecular, material.specular);
    setVector(at_.materialEmission, material.emission);
    glUniform1f(at_.shininess, material.shininess);
    setVector(at_.sceneAmbient, state.sceneAmbient);
    // Arrays set whole: ES promises no order among the locations of their elements.
    GLint on[kLightCount];
    // Each array is contiguous, so position[0] points at kLightCount consecutive vec4s, which is
    // what glUniform4fv reads.
    float position[kLightCount][4], ambient[kLightCount][4], diffuse[kLightCount][4], specular[kLightCount][4];
    for (size_t i = 0; i < kLightCount; ++i) {
        const LightState& light = state.lights[i];
        // The bool is widened to GLint because glUniform1iv takes integers for a bool array.
        on[i] = light.enabled;
        copy(light.position, position[i]);
        copy(light.ambient, ambient[i]);
        copy(light.diffuse, diffuse[i]);
        copy(light.specular, specular[i]);
    }
    glUniform1iv(at_.lightOn, kLightCount, on);
    glUniform4fv(at_.lightPosition, kLightCount, position[0]);
    glUniform4fv(at_.lightAmbient, kLightCount, ambient[0]);
    glUniform4fv(at_.lightDiffuse, kLightCount, diffuse[0]);
    glUniform4fv(at_.lightSpecular, kLightCount, specular[0]);
}

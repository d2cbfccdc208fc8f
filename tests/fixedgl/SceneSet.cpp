// Compiled twice (see SceneSet.h): VESKO_FIXEDGL_SCENES picks the layer's names over <GL/gl.h>.
#include "fixedgl/SceneSet.h"

#ifdef VESKO_FIXEDGL_SCENES
#include "platform/web/fixedgl/LegacyGlNames.h"
#define VESKO_SCENE_NAMESPACE es
#else
#include <GL/gl.h>
#include <GL/glu.h>
#define VESKO_SCENE_NAMESPACE desktop
#endif

#include "show/Light.h"

#include <cmath>
#include <string>

namespace VESKO_SCENE_NAMESPACE {

namespace {

// What Application::initGl and the perspective projection set, with the switches a scene
// may have left changed put back, and a white colour material.
void prepare() {
    glViewport(0, 0, kSceneWidth, kSceneHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, show::kLight.position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, show::kLight.ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, show::kLight.diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, show::kLight.specular);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glLineWidth(1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, static_cast<double>(kSceneWidth) / kSceneHeight, 0.5, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A 5x3 RGB picture: rows of an odd length, so they are packed only with an alignment of 1.
GLuint pictureTexture() {
    static const unsigned char pixels[5 * 3 * 3] = {
        255, 0, 0,    0, 255, 0,    0, 0, 255,    255, 255, 0,  255, 255, 255,
        40, 80, 120,  200, 30, 90,  10, 220, 160, 90, 90, 90,   250, 120, 0,
        0, 0, 0,      128, 64, 255, 255, 200, 180, 30, 60, 30,  180, 0, 220};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 5, 3, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

void quad(double x0, double y0, double x1, double y1, double z) {
    glTexCoord2f(0.0f, 0.0f);
    glVertex3d(x0, y0, z);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3d(x1, y0, z);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3d(x1, y1, z);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3d(x0, y1, z);
}

void drawSphere();

struct Face {
    GLfloat normal[3];
    double corners[4][3];
    GLfloat color[4];
};

const Face kCubeFaces[] = {
    {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {0.9f, 0.2f, 0.2f, 1.0f}},
    {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}, {0.2f, 0.9f, 0.2f, 1.0f}},
    {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {0.2f, 0.3f, 0.9f, 1.0f}},
    {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {0.9f, 0.9f, 0.2f, 1.0f}},
    {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {0.3f, 0.8f, 0.8f, 1.0f}},
    {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, {0.8f, 0.3f, 0.8f, 1.0f}},
};

// The cube as Cube and Mesh draw it: lit, colour material, one glColor4fv and normal a face.
void litCube(float angle) {
    glTranslatef(0.0f, 0.0f, -5.0f);
    glRotatef(angle, 1.0f, 1.0f, 0.0f);
    glRotatef(angle * 0.7f, 0.0f, 0.0f, 0.5f);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    for (const Face& face : kCubeFaces) {
        glColor4fv(face.color);
        glBegin(GL_QUADS);
        glNormal3f(face.normal[0], face.normal[1], face.normal[2]);
        for (const auto& corner : face.corners) {
            glVertex3dv(corner);
        }
        glEnd();
    }
}

// A sphere of triangles with a normal at each vertex, lit with the material colour material
// left behind, as WobbleSphere's mesh is.
void smoothSphere() {
    glTranslatef(0.0f, 0.0f, -4.0f);
    drawSphere();
}

// A light near the sphere, placed under a turned and moved modelview: the position it keeps is
// where that modelview put it, whatever the modelview is when the sphere is drawn.
void movedPointLight() {
    glPushMatrix();
    glRotatef(-50.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.5f, 1.0f, -1.5f);
    const GLfloat position[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
    glTranslatef(0.0f, 0.0f, -4.0f);
    drawSphere();
}

void drawSphere() {
    glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    glEnable(GL_COLOR_MATERIAL);
    glColor4f(0.3f, 0.6f, 0.9f, 1.0f);
    glDisable(GL_COLOR_MATERIAL);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);  // not the material any more: no effect while lit
    glEnable(GL_LIGHTING);
    constexpr int kRings = 10;
    constexpr int kSegments = 16;
    auto point = [](int ring, int segment, double out[3]) {
        const double theta = M_PI * ring / kRings;
        const double phi = 2 * M_PI * segment / kSegments;
        out[0] = std::sin(theta) * std::cos(phi);
        out[1] = std::cos(theta);
        out[2] = std::sin(theta) * std::sin(phi);
    };
    glBegin(GL_TRIANGLES);
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const int corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners) {
                double p[3];
                point(ring + c[0], segment + c[1], p);
                glNormal3dv(p);
                glVertex3dv(p);
            }
        }
    }
    glEnd();
}

// Quads with a texture, modulated by a colour, one flat and one turned away in depth.
void texturedQuads() {
    const GLuint texture = pictureTexture();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor3d(1.0, 0.6, 0.3);
    glTranslatef(-1.2f, 0.0f, -4.0f);
    glBegin(GL_QUADS);
    quad(-1, -1, 1, 1, 0);
    glEnd();
    glTranslatef(2.4f, 0.0f, 0.0f);
    glRotated(50, 0, 1, 0);
    glColor3d(0.5, 1.0, 1.0);
    glBegin(GL_QUADS);
    quad(-1, -1, 1, 1, 0);
    glEnd();
    glDeleteTextures(1, &texture);
}

// CardScene's card: lit, colour material, textured, half transparent, additive.
void litTexturedCard(double spin) {
    const GLuint texture = pictureTexture();
    glTranslatef(0.0f, 0.0f, -9.0f);
    glRotated(-5, 0, 0, 1);
    glRotated(spin, 0, 1, 0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (float alpha : {0.5f, 0.3f}) {
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
        quad(-2.5, -3.5, 2.5, 3.5, 0);
        glEnd();
        glRotated(-spin, 0, 1, 0);
    }
    glDepthMask(GL_TRUE);
    glDeleteTextures(1, &texture);
}

// CreditsScene's bars: overlapping quads added onto each other.
void additiveQuads() {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glTranslatef(0.0f, 0.0f, -6.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < 6; ++i) {
        glColor4f(0.7f, 0.2f + 0.1f * static_cast<float>(i), 0.2f, 0.35f);
        quad(i * 0.5 - 2.5, -1.5 + i * 0.2, i * 0.5 - 0.5, 1.0 + i * 0.2, -0.1 * i);
    }
    glEnd();
    glDepthMask(GL_TRUE);
}

// A near quad hides a far one; with writes off a quad leaves no depth, so what follows shows.
void depthTestAndMask() {
    glTranslatef(0.0f, 0.0f, -5.0f);
    glBegin(GL_QUADS);
    glColor3d(0.8, 0.1, 0.1);
    quad(-1.5, -1.5, 0.5, 0.5, 0.5);
    glColor3d(0.1, 0.8, 0.1);
    quad(-0.5, -0.5, 1.5, 1.5, -0.5);
    glEnd();
    glDepthMask(GL_FALSE);
    glBegin(GL_QUADS);
    glColor3d(0.1, 0.1, 0.8);
    quad(-2.5, 0.8, 2.5, 1.8, 1.0);
    glEnd();
    glDepthMask(GL_TRUE);
    glBegin(GL_QUADS);
    glColor3d(0.9, 0.9, 0.9);
    quad(-2.0, 1.0, 2.0, 2.0, 0.2);
    quad(-1.5, -1.5, 0.5, 0.5, 0.5);  // equal depth passes with GL_LEQUAL
    glEnd();
}

// Projection::ortho2D's overlay: colours interpolated across each quad, and a texture.
void ortho2D() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 1, 2);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glColor3d(1, 0, 0);
    glVertex3f(-0.9f, -0.9f, -1.0f);
    glColor3d(0, 1, 0);
    glVertex3f(0.1f, -0.9f, -1.0f);
    glColor3d(0, 0, 1);
    glVertex3f(0.1f, 0.9f, -1.0f);
    glColor3d(1, 1, 1);
    glVertex3f(-0.9f, 0.9f, -1.0f);
    glEnd();
    const GLuint texture = pictureTexture();
    glEnable(GL_TEXTURE_2D);
    glColor3d(1, 1, 1);
    glBegin(GL_QUADS);
    quad(0.2, -0.7, 0.9, 0.7, -1.5);
    glEnd();
    glDeleteTextures(1, &texture);
}

// TreeScene's branches: lines from a trunk at many angles, turned about the vertical.
void treeLines(float width) {
    glTranslatef(0.0f, -1.5f, -6.0f);
    glRotatef(35.0f, 0.0f, 1.0f, 0.0f);
    glEnable(GL_COLOR_MATERIAL);
    glLineWidth(width);
    glBegin(GL_LINES);
    for (int i = 0; i < 24; ++i) {
        const double angle = M_PI * i / 23.0;
        const double length = 1.2 + 0.6 * (i % 3);
        glColor3d(0.5, 0.4 + 0.02 * i, 0.2);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(length * std::cos(angle), length * std::sin(angle) + 0.3, 0.3 * std::sin(3.0 * angle));
    }
    glEnd();
}

// A line from behind the eye to far in front: cut at the near plane before it is widened.
void lineThroughNearPlane() {
    glLineWidth(3.0f);
    glColor3d(0.9, 0.8, 0.2);
    glBegin(GL_LINES);
    glVertex3d(0.5, -0.4, 2.0);
    glVertex3d(-1.5, 0.5, -20.0);
    glVertex3d(-0.3, -0.6, -1.0);
    glVertex3d(-0.2, 1.0, 3.0);
    glEnd();
}

// Nested pushes and pops on both stacks: each quad must land where its own matrix puts it.
void pushAndPop() {
    glTranslatef(0.0f, 0.0f, -8.0f);
    for (int level = 0; level < 4; ++level) {
        glPushMatrix();
        glTranslated(level - 1.5, 0.0, 0.0);
        glRotatef(20.0f * static_cast<float>(level), 0.0f, 0.0f, 1.0f);
        glColor3d(0.2 + 0.2 * level, 0.5, 1.0 - 0.2 * level);
        glBegin(GL_QUADS);
        quad(-0.4, -0.4, 0.4, 0.4, 0.0);
        glEnd();
        glPushMatrix();
        glTranslatef(0.0f, 1.5f, 0.0f);
        glBegin(GL_QUADS);
        quad(-0.2, -0.2, 0.2, 0.2, 0.0);
        glEnd();
        glPopMatrix();
        glPopMatrix();
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-4, 4, -3, 3, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3d(1, 1, 1);
    glBegin(GL_QUADS);
    quad(-3.8, -2.8, -3.0, -2.0, 0.0);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glColor3d(1, 0.5, 0);
    glBegin(GL_QUADS);
    quad(-0.3, -2.0, 0.3, -1.4, 0.0);  // under the first push: the perspective is back
    glEnd();
}

// A 2x2 RGB picture of the colours given, for a second texture and a replaced picture: each row
// of two texels padded to eight bytes, as GL reads it with its default unpack alignment of 4.
GLuint plainTexture(const unsigned char* rgb) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

void flatQuad(double x0, double y0, double x1, double y1, double z) {
    glBegin(GL_QUADS);
    quad(x0, y0, x1, y1, z);
    glEnd();
}

// Primitives one after another, each after a change of the state the one before was drawn
// with: depth writes, blending, the depth test's function, lighting and a light, a texture bound
// and a texture's picture replaced. Each must be drawn with the state current at its glEnd.
void stateChangesBetweenPrimitives() {
    glTranslatef(0.0f, 0.0f, -6.0f);
    glColor3d(0.8, 0.2, 0.2);
    flatQuad(-3.0, -0.5, -1.0, 1.5, 0.0);
    glDepthMask(GL_FALSE);
    glColor3d(0.2, 0.8, 0.2);
    flatQuad(-2.5, 0.0, -0.5, 2.0, -0.5);  // behind the first: writes no depth
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glColor4f(0.2f, 0.2f, 0.9f, 0.5f);
    flatQuad(-1.5, -0.2, 0.5, 1.2, -0.8);  // added where the green left no depth
    glDisable(GL_BLEND);
    glDepthFunc(GL_GREATER);
    glColor3d(0.9, 0.9, 0.2);
    flatQuad(-3.2, 0.2, 0.8, 0.8, -1.0);  // only behind what is drawn
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.6f, 0.8f);
    quad(1.0, 0.8, 2.0, 1.8, 0.0);
    glEnd();
    glDisable(GL_LIGHT0);
    flatQuad(2.1, 0.8, 3.1, 1.8, 0.0);  // lit by no light: the scene's ambient alone
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    const unsigned char warm[] = {255, 0, 0, 255, 255, 0, 0, 0, 255, 128, 0, 255, 255, 255, 0, 0};
    const unsigned char cold[] = {0, 0, 255, 0, 255, 255, 0, 0, 0, 255, 0, 128, 128, 255, 0, 0};
    const GLuint first = plainTexture(warm);
    const GLuint second = plainTexture(cold);
    glEnable(GL_TEXTURE_2D);
    glColor3d(1.0, 1.0, 1.0);
    glBindTexture(GL_TEXTURE_2D, first);
    flatQuad(-3.0, -2.2, -1.6, -0.8, 0.0);
    glBindTexture(GL_TEXTURE_2D, second);
    flatQuad(-1.4, -2.2, 0.0, -0.8, 0.0);
    glTexImage2D(GL_TEXTURE_2D, 0, 3, 2, 2, 0, GL_RGB, GL_UNSIGNED_BYTE, warm);
    flatQuad(0.2, -2.2, 1.6, -0.8, 0.0);
    glDisable(GL_TEXTURE_2D);
    const GLuint textures[] = {first, second};
    glDeleteTextures(2, textures);
}

// One run under many matrices: each lit quad has its own modelview, under a light placed at a
// point, so positions, normals and the eye positions lighting takes follow each quad's matrix;
// then the projection changes and the last quads are drawn under the new one.
void matricesWithinRun() {
    const GLfloat position[] = {1.0f, 2.0f, -3.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glTranslatef(0.0f, 0.0f, -8.0f);
    for (int i = 0; i < 8; ++i) {
        glPushMatrix();
        glRotatef(45.0f * static_cast<float>(i), 0.0f, 0.0f, 1.0f);
        glTranslatef(2.5f, 0.0f, 0.0f);
        glRotatef(25.0f * static_cast<float>(i), 1.0f, 1.0f, 0.0f);
        glColor3d(0.3 + 0.08 * i, 0.9 - 0.08 * i, 0.5);
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 0.0f, 1.0f);
        quad(-0.6, -0.6, 0.6, 0.6, 0.0);
        glEnd();
        glPopMatrix();
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30, static_cast<double>(kSceneWidth) / kSceneHeight, 1.0, 50);
    glMatrixMode(GL_MODELVIEW);
    glRotatef(40.0f, 0.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    quad(-0.8, -0.8, 0.8, 0.8, 0.0);
    glEnd();
}

// TreeScene's way: one glBegin per segment, each under its own matrix and width, lit by a
// light at a point, so the widened segments of one run keep each end's own lighting.
void litLinesUnderMatrices() {
    const GLfloat position[] = {-2.0f, 2.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glTranslatef(0.0f, -1.5f, -6.0f);
    for (int i = 0; i < 12; ++i) {
        glPushMatrix();
        glRotatef(15.0f * static_cast<float>(i) - 80.0f, 0.0f, 0.0f, 1.0f);
        glRotatef(20.0f * static_cast<float>(i), 0.0f, 1.0f, 0.0f);
        glLineWidth(static_cast<float>(1 + i % 4));
        glColor3d(0.4 + 0.05 * i, 0.7, 0.3);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glBegin(GL_LINES);
        glVertex3d(0.0, 0.0, 0.0);
        glVertex3d(0.0, 2.4, 0.0);
        glEnd();
        glPopMatrix();
    }
}

// A quad, the frame cleared, another: the first is gone.
void clearBetweenPrimitives() {
    glTranslatef(0.0f, 0.0f, -5.0f);
    glColor3d(0.9, 0.3, 0.6);
    flatQuad(-2.0, -1.5, 2.0, 1.5, 0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3d(0.3, 0.9, 0.6);
    flatQuad(-1.0, -1.0, 1.0, 0.5, 0.5);
}

std::vector<SceneCase> makeScenes() {
    return {
        {"lit_cube_20", [] { litCube(20.0f); }},
        {"lit_cube_135", [] { litCube(135.0f); }},
        {"smooth_lit_sphere", smoothSphere},
        {"moved_point_light", movedPointLight},
        {"textured_modulate", texturedQuads},
        {"lit_textured_card", [] { litTexturedCard(35); }},
        {"additive_blending", additiveQuads},
        {"depth_test_and_mask", depthTestAndMask},
        {"ortho_2d", ortho2D},
        {"lines_width_1", [] { treeLines(1.0f); }},
        {"lines_width_2", [] { treeLines(2.0f); }},
        {"lines_width_5", [] { treeLines(5.0f); }},
        {"lines_width_3_4", [] { treeLines(3.4f); }},
        {"line_through_near_plane", lineThroughNearPlane},
        {"push_and_pop", pushAndPop},
        {"state_changes_between_primitives", stateChangesBetweenPrimitives},
        {"matrices_within_a_run", matricesWithinRun},
        {"lines_lit_under_matrices", litLinesUnderMatrices},
        {"clear_between_primitives", clearBetweenPrimitives},
    };
}

}  // namespace

const std::vector<SceneCase>& scenes() {
    static const std::vector<SceneCase> all = [] {
        std::vector<SceneCase> made = makeScenes();
        for (SceneCase& scene : made) {
            scene.draw = [draw = scene.draw] {
                prepare();
                draw();
            };
        }
        return made;
    }();
    return all;
}

std::vector<uint8_t> readFrame() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kSceneWidth) * kSceneHeight * 4);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSceneWidth, kSceneHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<uint8_t> drawReadingBackMidway() {
    prepare();
    glTranslatef(0.0f, 0.0f, -5.0f);
    glColor3d(0.9, 0.5, 0.1);
    flatQuad(-2.0, -1.0, 0.0, 1.0, 0.0);
    std::vector<uint8_t> midway(static_cast<size_t>(kSceneWidth) * kSceneHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kSceneWidth, kSceneHeight, GL_RGBA, GL_UNSIGNED_BYTE, midway.data());
    glColor3d(0.1, 0.5, 0.9);
    flatQuad(0.0, -1.0, 2.0, 1.0, 0.0);
    return midway;
}

std::string version() {
    const GLubyte* text = glGetString(GL_VERSION);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

void release() {
#ifdef VESKO_FIXEDGL_SCENES
    fixedgl::releaseContext();
#endif
}

}  // namespace VESKO_SCENE_NAMESPACE

// The OpenGL 1.1 and GLU calls the show makes, with their GL names in namespace fixedgl, over
// OpenGL ES 3.0 alone (so WebGL 2 can run them). Only what the show uses is here: quads,
// triangles and lines; light 0 and 1 without attenuation or spot; colour material as GL's
// default (ambient and diffuse); RGB and RGBA byte textures in modulate mode. Primitives are
// drawn in runs, not one by one (FixedPipeline): ES state is only changed, and pixels only
// read, through these calls, which draw what waits first; the frame's end is `endFrame`.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

namespace fixedgl {

// The GL 1.1 names ES does not have, with GL's values.
constexpr GLenum kQuads = 0x0007;
constexpr GLenum kModelView = 0x1700;
constexpr GLenum kProjection = 0x1701;
constexpr GLenum kLighting = 0x0B50;
constexpr GLenum kLight0 = 0x4000;
constexpr GLenum kLight1 = 0x4001;
constexpr GLenum kColorMaterial = 0x0B57;
constexpr GLenum kAmbient = 0x1200;
constexpr GLenum kDiffuse = 0x1201;
constexpr GLenum kSpecular = 0x1202;
constexpr GLenum kPosition = 0x1203;
constexpr GLenum kPerspectiveCorrectionHint = 0x0C50;

void glBegin(GLenum mode);
void glEnd();
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glVertex3d(double x, double y, double z);
void glVertex3dv(const double* v);
void glTexCoord2f(GLfloat s, GLfloat t);
void glTexCoord2d(double s, double t);
void glColor3d(double r, double g, double b);
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glColor4fv(const GLfloat* v);
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glNormal3d(double x, double y, double z);
void glNormal3dv(const double* v);

void glMatrixMode(GLenum mode);
void glLoadIdentity();
void glPushMatrix();
void glPopMatrix();
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glTranslated(double x, double y, double z);
void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z);
void glRotated(double degrees, double x, double y, double z);
void glOrtho(double left, double right, double bottom, double top, double zNear, double zFar);
void gluPerspective(double fovy, double aspect, double zNear, double zFar);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

void glEnable(GLenum capability);
void glDisable(GLenum capability);
void glLightfv(GLenum light, GLenum name, const GLfloat* values);
void glBlendFunc(GLenum source, GLenum destination);
void glDepthFunc(GLenum function);
void glDepthMask(GLboolean write);
void glClearDepth(double depth);
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glClear(GLbitfield mask);
void glHint(GLenum target, GLenum mode);
void glLineWidth(GLfloat width);

void glGenTextures(GLsizei count, GLuint* names);
void glBindTexture(GLenum target, GLuint name);
void glPixelStorei(GLenum name, GLint value);
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels);
void glTexParameteri(GLenum target, GLenum name, GLint value);
void glDeleteTextures(GLsizei count, const GLuint* names);
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels);
void glFinish();
void glFlush();

// Draws what waits: call at the end of each frame, before it is shown.
void endFrame();
// What the layer has asked of ES since the process started, for measuring it.
struct Counts {
    uint64_t drawCalls = 0;
    uint64_t uploads = 0;
    uint64_t uploadedBytes = 0;
    uint64_t uniformUpdates = 0;
};
Counts counts();

// Deletes the layer's ES objects; call while its context is still current, before it goes.
void releaseContext();
// Forgets the layer's ES objects and state without deleting them: their context has come back
// empty (a lost WebGL context given back), where they no longer exist. The next call starts
// afresh, as in a new context.
void forgetContext();
// Asked before the layer makes its ES objects or draws: true while the current context is lost
// (a WebGL context the browser has taken away), when it does neither. Unset, never lost.
void setLostCheck(bool (*isLost)());

}  // namespace fixedgl

/*
 * The show's GL 1.1 calls, each passed to the one FixedPipeline of the current context or on to
 * ES. Vertex attributes, matrices, lights and line width change only the pipeline's own state. A
 * call that changes ES state, or reads pixels, first flushes the waiting run, so that the run is
 * drawn with the state it was given under. EsState drops repeats, so a call that sets what is
 * already set neither flushes nor reaches ES. Double-precision variants narrow to float and call
 * the float variant.
 */
#include "platform/web/fixedgl/FixedGl.h"

#include "platform/web/fixedgl/FixedPipeline.h"

#include <array>

namespace fixedgl {

namespace {

// Made on first use, so after forgetContext or releaseContext the next call here builds a fresh
// pipeline.
FixedPipeline& pipeline() { return FixedPipeline::current(); }
FixedState& state() { return pipeline().state(); }

// GL 1.1 names a texture's internal format by its count of components too.
GLint esFormat(GLint internalFormat) {
    // A count of 3 gives kByCount[2], GL_RGB; any other value, such as GL_RGBA itself, passes as
    // it is.
    constexpr GLint kByCount[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    return internalFormat >= 1 && internalFormat <= 4 ? kByCount[internalFormat - 1] : internalFormat;
}

float f(double value) { return static_cast<float>(value); }

// Before ES state that what waits depends on changes, or pixels are read.
void flush() { pipeline().flush(); }

}  // namespace

void glBegin(GLenum mode) { pipeline().begin(mode); }
void glEnd() { pipeline().end(); }
void glVertex3f(GLfloat x, GLfloat y, GLfloat z) { pipeline().vertex(x, y, z); }
void glVertex3d(double x, double y, double z) { pipeline().vertex(f(x), f(y), f(z)); }
void glVertex3dv(const double* v) { glVertex3d(v[0], v[1], v[2]); }
// Stored only: vertex() reads it at the next vertex, so no flush is needed.
void glTexCoord2f(GLfloat s, GLfloat t) { state().texCoord = {s, t}; }
void glTexCoord2d(double s, double t) { glTexCoord2f(f(s), f(t)); }
void glColor3d(double r, double g, double b) { glColor4f(f(r), f(g), f(b), 1.0f); }
// With colour material on, this also sets the material, which may change shading and split the run
// at glEnd.
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { pipeline().setColor({r, g, b, a}); }
void glColor4fv(const GLfloat* v) { glColor4f(v[0], v[1], v[2], v[3]); }
void glNormal3f(GLfloat x, GLfloat y, GLfloat z) { state().normal = {x, y, z}; }
void glNormal3d(double x, double y, double z) { glNormal3f(f(x), f(y), f(z)); }
void glNormal3dv(const double* v) { glNormal3d(v[0], v[1], v[2]); }

void glMatrixMode(GLenum mode) { pipeline().setMatrixMode(mode); }
// matrices() marks the transforms stale, so the next vertex recomputes the combined and normal
// matrices.
void glLoadIdentity() { pipeline().matrices().load(Matrix4()); }
void glPushMatrix() { pipeline().matrices().push(); }
void glPopMatrix() { pipeline().matrices().pop(); }
void glTranslatef(GLfloat x, GLfloat y, GLfloat z) { pipeline().matrices().multiply(Matrix4::translation(x, y, z)); }
void glTranslated(double x, double y, double z) { glTranslatef(f(x), f(y), f(z)); }
void glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z) {
    pipeline().matrices().multiply(Matrix4::rotation(degrees, x, y, z));
}
void glRotated(double degrees, double x, double y, double z) { glRotatef(f(degrees), f(x), f(y), f(z)); }
void glOrtho(double left, double right, double bottom, double top, double zNear, double zFar) {
    pipeline().matrices().multiply(Matrix4::ortho(f(left), f(right), f(bottom), f(top), f(zNear), f(zFar)));
}
void gluPerspective(double fovy, double aspect, double zNear, double zFar) {
    pipeline().matrices().multiply(Matrix4::perspective(fovy, aspect, zNear, zFar));
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    const std::array<int, 4> viewport{x, y, width, height};
    // WideLines sizes lines by this viewport, and drawing depends on it, so the waiting run is
    // drawn first. The constructor reads ES's viewport, so setting that same viewport again does
    // nothing.
    if (viewport != state().viewport) {
        flush();
        state().viewport = viewport;
        ::glViewport(x, y, width, height);
    }
}

void glEnable(GLenum capability) {
    // Switches the pipeline keeps (lights, texturing, lighting, colour material) never reach ES
    // and do not flush here; end() compares shading instead. Others go through EsState and flush
    // only when they change.
    if (!pipeline().setCapability(capability, true) && pipeline().es().capability(capability, true)) {
        flush();
        ::glEnable(capability);
    }
}
void glDisable(GLenum capability) {
    if (!pipeline().setCapability(capability, false) && pipeline().es().capability(capability, false)) {
        flush();
        ::glDisable(capability);
    }
}
// The position is turned into eye space with the modelview current now, not at draw time.
void glLightfv(GLenum light, GLenum name, const GLfloat* values) { pipeline().setLight(light, name, values); }
void glBlendFunc(GLenum source, GLenum destination) {
    if (pipeline().es().blendFunc(source, destination)) {
        flush();
        ::glBlendFunc(source, destination);
    }
}
void glDepthFunc(GLenum function) {
    if (pipeline().es().depthFunc(function)) {
        flush();
        ::glDepthFunc(function);
    }
}
void glDepthMask(GLboolean write) {
    if (pipeline().es().depthMask(write)) {
        flush();
        ::glDepthMask(write);
    }
}
// The clear values are read only by glClear, which draws what waits first.
void glClearDepth(double depth) { ::glClearDepthf(f(depth)); }
void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { ::glClearColor(r, g, b, a); }
void glClear(GLbitfield mask) {
    flush();
    ::glClear(mask);
}
// ES interpolates with perspective always: the hint asks for nothing more.
void glHint(GLenum, GLenum) {}
// Lines become triangles at glEnd with this width rounded, so a new width never splits a run.
void glLineWidth(GLfloat width) { state().lineWidth = width; }

void glGenTextures(GLsizei count, GLuint* names) { ::glGenTextures(count, names); }
void glBindTexture(GLenum target, GLuint name) {
    // Binding the texture that is already bound neither flushes nor reaches ES.
    if (pipeline().es().texture(name)) {
        flush();
        ::glBindTexture(target, name);
    }
}
// Unpacking and packing are read only by the calls below and glReadPixels, not by drawing.
void glPixelStorei(GLenum name, GLint value) { ::glPixelStorei(name, value); }
void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels) {
    // The waiting run may sample the texture now bound, so it is drawn before its image changes.
    flush();
    ::glTexImage2D(target, level, esFormat(internalFormat), width, height, border, format, type, pixels);
}
void glTexParameteri(GLenum target, GLenum name, GLint value) {
    flush();
    ::glTexParameteri(target, name, value);
}
void glDeleteTextures(GLsizei count, const GLuint* names) {
    flush();
    // Whichever names are deleted, the bound texture becomes unknown, so the next glBindTexture is
    // passed on even with the same name.
    pipeline().es().forgetTexture();
    ::glDeleteTextures(count, names);
}
void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels) {
    // Flushed first, so the pixels include every primitive given so far.
    flush();
    ::glReadPixels(x, y, width, height, format, type, pixels);
}
void glFinish() {
    flush();
    ::glFinish();
}
void glFlush() {
    flush();
    ::glFlush();
}

void endFrame() { pipeline().endFrame(); }

// Counted since the process started, across contexts.
Counts counts() { return FixedPipeline::counts(); }

void releaseContext() { FixedPipeline::releaseCurrent(); }
// The pipeline is dropped unreleased; the next call builds one that reads the viewport again and
// knows no ES state.
void forgetContext() { FixedPipeline::forgetCurrent(); }
void setLostCheck(bool (*isLost)()) { FixedPipeline::setLostCheck(isLost); }

}  // namespace fixedgl

// The GL 1.1 and GLU names the show calls, mapped onto the fixedgl layer: a build over OpenGL
// ES 3.0 includes this where it would include <GL/gl.h> and <GL/glu.h>. Include it after
// anything that declares the ES functions themselves (it includes <GLES3/gl3.h> first for that).
#pragma once

#include <GLES3/gl3.h>

#include "platform/web/fixedgl/FixedGl.h"

// ES 3.0's header declares no double type, so GLdouble is supplied here for the double-taking
// calls below, such as glVertex3d, glTranslated and glClearDepth.
typedef double GLdouble;

// These constants take fixedgl's values. GL_QUADS and the lighting names have no ES counterpart,
// and the rest are kept together so that code written against GL 1.1 compiles unchanged.
#define GL_QUADS fixedgl::kQuads
#define GL_MODELVIEW fixedgl::kModelView
#define GL_PROJECTION fixedgl::kProjection
#define GL_LIGHTING fixedgl::kLighting
#define GL_LIGHT0 fixedgl::kLight0
#define GL_LIGHT1 fixedgl::kLight1
#define GL_COLOR_MATERIAL fixedgl::kColorMaterial
#define GL_AMBIENT fixedgl::kAmbient
#define GL_DIFFUSE fixedgl::kDiffuse
#define GL_SPECULAR fixedgl::kSpecular
#define GL_POSITION fixedgl::kPosition
#define GL_PERSPECTIVE_CORRECTION_HINT fixedgl::kPerspectiveCorrectionHint

// Each macro renames the call, so the layer receives every call, including those ES itself
// declares (glViewport, glEnable, glClear, glBindTexture). This is why gl3.h comes first: included
// afterwards, its own declarations would be rewritten into fixedgl:: names.
#define glBegin fixedgl::glBegin
#define glEnd fixedgl::glEnd
#define glVertex3f fixedgl::glVertex3f
#define glVertex3d fixedgl::glVertex3d
#define glVertex3dv fixedgl::glVertex3dv
#define glTexCoord2f fixedgl::glTexCoord2f
#define glTexCoord2d fixedgl::glTexCoord2d
#define glColor3d fixedgl::glColor3d
#define glColor4f fixedgl::glColor4f
#define glColor4fv fixedgl::glColor4fv
#define glNormal3f fixedgl::glNormal3f
#define glNormal3d fixedgl::glNormal3d
#define glNormal3dv fixedgl::glNormal3dv
#define glMatrixMode fixedgl::glMatrixMode
#define glLoadIdentity fixedgl::glLoadIdentity
#define glPushMatrix fixedgl::glPushMatrix
#define glPopMatrix fixedgl::glPopMatrix
#define glTranslatef fixedgl::glTranslatef
#define glTranslated fixedgl::glTranslated
#define glRotatef fixedgl::glRotatef
#define glRotated fixedgl::glRotated
#define glOrtho fixedgl::glOrtho
// gluPerspective comes from GLU rather than GL, yet it is routed into the same layer, so no GLU
// library is needed.
#define gluPerspective fixedgl::gluPerspective
#define glViewport fixedgl::glViewport
#define glEnable fixedgl::glEnable
#define glDisable fixedgl::glDisable
#define glLightfv fixedgl::glLightfv
#define glBlendFunc fixedgl::glBlendFunc
#define glDepthFunc fixedgl::glDepthFunc
#define glDepthMask fixedgl::glDepthMask
#define glClearDepth fixedgl::glClearDepth
#define glClearColor fixedgl::glClearColor
#define glClear fixedgl::glClear
#define glHint fixedgl::glHint
#define glLineWidth fixedgl::glLineWidth
#define glGenTextures fixedgl::glGenTextures
#define glBindTexture fixedgl::glBindTexture
#define glPixelStorei fixedgl::glPixelStorei
#define glTexImage2D fixedgl::glTexImage2D
#define glTexParameteri fixedgl::glTexParameteri
#define glDeleteTextures fixedgl::glDeleteTextures
// Reads and synchronisation calls also go through fixedgl, so they reach ES only by way of the
// layer.
#define glReadPixels fixedgl::glReadPixels
#define glFinish fixedgl::glFinish
#define glFlush fixedgl::glFlush

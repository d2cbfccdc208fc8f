// OpenGL 1.1 and GLU for both targets. On Windows the GL headers need <windows.h> first. A build
// over OpenGL ES 3.0 defines VESKO_FIXEDGL and takes the same names from the fixedgl layer.
#pragma once

#include "platform/win32.h"

#ifdef VESKO_FIXEDGL
#include "platform/web/fixedgl/LegacyGlNames.h"
#else
#include <GL/gl.h>
#include <GL/glu.h>
#endif

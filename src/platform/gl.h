// OpenGL 1.1 and GLU for both targets. On Windows the GL headers need <windows.h> first.
#pragma once

#include "platform/win32.h"

#include <GL/gl.h>
#include <GL/glu.h>

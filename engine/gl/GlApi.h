#pragma once
// OpenGL 3.3 core entry points. Mesa's libGL exports every core function, so the prototypes are
// enough (GL_GLEXT_PROTOTYPES comes from the build).
#include <GL/gl.h>
#include <GL/glext.h>

// glutil.cpp -- OpenGL state routines of the 3D view.
#include "glutil.h"

void glReloadZEKSettings() {}
void glSetBackgroundColor(unsigned long) {}
void glSetFogColor(unsigned long) {}
void glReloadSkybox() {}
void glUnloadSkybox() {}

// glutil.cpp -- OpenGL state routines of the 3D view.
#include "glutil.h"

void glReloadZEKSettings() {}
void glSetBackgroundColor(unsigned long) {}
void glSetFogColor(unsigned long) {}
void glReloadSkybox() {}
void glUnloadSkybox() {}

int glZekRotate;
map* glMap;

// The 3D view brings its OpenGL context; until then there is none to upload into.
bool glMakeEditWindowCurrent() { return false; }
void glAddTexture(int, int, int, unsigned*, int, int) {}

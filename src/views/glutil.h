// glutil.h -- OpenGL state routines of the 3D view that settings changes call.
#pragma once

// In OpenGL mode: fog and light 0 from the settings, then redraw the 3D view.
void glReloadZEKSettings();
// Clear and fog colours from COLORREF values.
void glSetBackgroundColor(unsigned long colour);
void glSetFogColor(unsigned long colour);
// Load the six sky-box faces again, or drop them.
void glReloadSkybox();
void glUnloadSkybox();

class map;
// Set while a plan view rotates the map; the OpenGL view then draws glMap.
extern int glZekRotate;
extern map* glMap;
// Make the 3D view's device and OpenGL rendering contexts current; false when there is none.
bool glMakeEditWindowCurrent();
// Bind the texture id and build the image with all its mipmaps: format 0 or below is RGB data
// (RGBA with "-texalpha"), a positive format the pixel format of 4-component data.
void glAddTexture(int id, int width, int height, unsigned* pixels, int format, int wrap);

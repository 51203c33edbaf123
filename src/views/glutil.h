// glutil.h -- OpenGL state routines of the 3D view: clear colour, fog, light, texture upload.
#pragma once

// In OpenGL mode: fog and light 0 from the settings, then redraw the 3D view.
void glReloadZEKSettings();
// The current colour, the clear colour and the fog colour from COLORREF values.
void glColorRef(unsigned long colour);
void glSetBackgroundColor(unsigned long colour);
void glSetFogColor(unsigned long colour);
void glSetFogRange(float nearDistance, float farDistance);
// Linear fog, enabled.
void glFogOn();
// Light-model ambient and light 0's diffuse colour.
void glLightAmbient(unsigned long colour);
void glLightColor(unsigned long colour);
// Fog and light 0 as the settings say, on the current context.
void glApplyFogAndLight();
// Lighting on or off, but only while gl_shading is on.
void glShadingOn();
void glShadingOff();
// Load the six sky-box faces again, or drop them.
void glReloadSkybox();
void glUnloadSkybox();

class map;
// Set while a plan view rotates the map; the OpenGL view then draws glMap.
extern int glZekRotate;
extern map* glMap;
// Make the 3D view's device and OpenGL rendering contexts current; false when there is none.
bool glMakeEditWindowCurrent();
// The filters a texture gets for a gl_texturemode value: the minification filter, and the
// magnification filter that goes with it. A value that is not one of the six filters falls back
// to GL_NEAREST_MIPMAP_NEAREST; false then.
bool glTextureFilters(int value, int* minFilter, int* magFilter);
// Bind the texture id and build the image with all its mipmaps: format 0 or below is RGB data
// (RGBA with "-texalpha"), a positive format the pixel format of 4-component data.
void glAddTexture(int id, int width, int height, unsigned* pixels, int format, int wrap);

// texui.h -- what the texture store asks of the windows above it: the surface window's fields and
// the 3D view's OpenGL context for uploads. Bound by the program (texui_win32.cpp in app).
#pragma once

// The surface window's edit fields: shifts, rotation, scales and the Quake 2 value.
enum { SURF_FIELD_S, SURF_FIELD_T, SURF_FIELD_R, SURF_FIELD_SX, SURF_FIELD_SY, SURF_FIELD_VALUE, SURF_FIELDS };

// The text of a field, at most size - 1 characters; false while the field does not exist.
bool TexUI_GetSurfaceField(int field, char* buffer, int size);
void TexUI_SetSurfaceField(int field, const char* text);
// The Quake 2 surface-flag (bits 0 to 9) and contents check boxes.
void TexUI_SetSurfaceFlags(int flags);
void TexUI_SetSurfaceContents(int contents);
// The surface window's caption "Surface", with the own caption repainted.
void TexUI_ShowSurfaceCaption();

class map;
// The map the OpenGL view draws: while a plan view rotates, the one it rotates; else `current`.
map* TexUI_DrawnMap(map* current);
// Make the 3D view's OpenGL context current; false when there is none.
bool TexUI_MakeGLCurrent();
// Bind the texture id and build the image with all its mipmaps: format 0 or below is RGB data
// (RGBA with "-texalpha"), a positive format the pixel format of 4-component data.
void TexUI_AddGLTexture(int id, int width, int height, unsigned* pixels, int format, int wrap);

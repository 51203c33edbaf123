// texui_win32.cpp -- the texture store's calls into the surface window and the 3D view.
#include "textures/texui.h"
#include "ui/surfacefields.h"
#include "views/glutil.h"

// Forwards the texture store's requests one to one to the surface window and the GL view, so the
// store depends on neither; only the choice of the drawn map is decided here.
bool TexUI_GetSurfaceField(int field, char* buffer, int size) { return Surface_GetField(field, buffer, size); }
void TexUI_SetSurfaceField(int field, const char* text) { Surface_SetField(field, text); }
void TexUI_SetSurfaceFlags(int flags) { Surface_SetFlags(flags); }
void TexUI_SetSurfaceContents(int contents) { Surface_SetContents(contents); }
void TexUI_ShowSurfaceCaption() { Surface_ShowCaption(); }

// While glZekRotate is set the answer is glMap, whatever map the caller holds as current.
map* TexUI_DrawnMap(map* current) { return glZekRotate ? glMap : current; }
bool TexUI_MakeGLCurrent() { return glMakeEditWindowCurrent(); }
void TexUI_AddGLTexture(int id, int width, int height, unsigned* pixels, int format, int wrap) {
  glAddTexture(id, width, height, pixels, format, wrap);
}

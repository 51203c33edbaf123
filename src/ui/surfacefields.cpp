// surfacefields.cpp -- the surface window's fields as the texture window reads and writes them;
// each call finds nothing while the window or the field does not exist.
#include "surfacefields.h"
#include "surface.h"

bool Surface_GetField(int field, char* buffer, int size) {
  if (buffer && size > 0) buffer[0] = 0;
  WEditSurf* f = surfaceWindow ? surfaceWindow->Field(field) : nullptr;
  if (!f || !f->hwnd || !buffer || size <= 0) return false;
  f->GetText(buffer, size);
  return true;
}

void Surface_SetField(int field, const char* text) {
  WEditSurf* f = surfaceWindow ? surfaceWindow->Field(field) : nullptr;
  if (f && f->hwnd) f->SetText(text);
}

void Surface_SetFlags(int flags) {
  if (surfaceWindow) surfaceWindow->SetFlags(flags);
}

void Surface_SetContents(int contents) {
  if (surfaceWindow) surfaceWindow->SetContents(contents);
}

void Surface_ShowCaption() {
  if (!surfaceWindow || !surfaceWindow->hwnd) return;
  surfaceWindow->SetCaption("Surface");
  surfaceWindow->DoNCPaint();
}

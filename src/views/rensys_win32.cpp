// rensys_win32.cpp -- the rasteriser's calls into the texture store, forwarded to it.
#include "views/render.h"
#include "core/settings.h"
#include "model/face.h"
#include "textures/texcolor.h"
#include "textures/texture.h"

bool RenSys_HaveTextureStore() { return texWindow != nullptr; }

qtexture_s* RenSys_FaceTexture(face_s* face) {
  if (!texWindow) return nullptr;
  return texWindow->GetQTexture(face->texdef.name, face->texdef.dir[0] ? face->texdef.dir : nullptr);
}

const unsigned char* RenSys_ColorMap() { return texColorMap ? texColorMap->table : nullptr; }

// The game palette has three bytes an entry in every texture mode.
int RenSys_NearestIndex(COLORREF colour) { return GetPaletteIndex(256, set.palette, colour, 3); }

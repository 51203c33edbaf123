// rensys_win32.cpp -- the rasteriser's calls into the texture store, forwarded to it.
#include "views/render.h"
#include "model/face.h"
#include "textures/texwindow.h"

bool RenSys_HaveTextureStore() { return texWindow != nullptr; }

qtexture_s* RenSys_FaceTexture(face_s* face) {
  if (!texWindow) return nullptr;
  return texWindow->GetQTexture(face->texdef.name, face->texdef.dir[0] ? face->texdef.dir : nullptr);
}

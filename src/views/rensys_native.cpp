// rensys_native.cpp -- the rasteriser in the native build: there is no texture store, so faces
// draw with the texture records they already hold.
#include "views/render.h"

bool RenSys_HaveTextureStore() { return false; }

qtexture_s* RenSys_FaceTexture(face_s*) { return nullptr; }

// texture.cpp -- the texture store.
#include "textures/texture.h"

TTextureWindow* texWindow = nullptr;

// Face marks come with the texture records; until then no face is transparent or sky.
void UpdateTextureTransFlags(face_s*) {}

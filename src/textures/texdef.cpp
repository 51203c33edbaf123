// texdef.cpp -- the texture window's current texture definition.
#include "model/face.h"
#include "textures/texture.h"
#include <cstdio>
#include <cstring>

// The definition of a window that nothing has been picked in yet.
void TTextureWindow::getTextureDef(texturedef_s* out) {
  memset(out, 0, sizeof(*out));
  snprintf(out->name, sizeof(out->name), "none");
  out->scale[0] = out->scale[1] = 1;
}

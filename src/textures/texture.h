// texture.h -- the texture store: the per-face texture record, face marks and the texture window.
#pragma once
#include "core/wintypes.h"

struct face_s;
struct texturedef_s;

// The per-face copy of a texture that faces cache and the renderers read. The face owns the
// record; the pixel buffer stays with the texture.
struct qtexture_s {
  char name[32];
  int width, height;
  unsigned char* pixels;      // 24-bit pixels in the extended texture modes, palette indexes otherwise
  COLORREF flat_color;
  int flat_index;
  int gl_texture;
};

// Mark a face transparent or sky from its texture definition.
void UpdateTextureTransFlags(face_s* f);

// The texture store and browser.
class TTextureWindow {
public:
  // The current texture definition that new and re-textured faces receive.
  void getTextureDef(texturedef_s* out);
};

extern TTextureWindow* texWindow;

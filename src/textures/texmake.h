// texmake.h -- new texture records made from pictures (grabs and pastes): the mip levels by block
// reduction, the own palette of the extended modes and its gamma, and the pixels a texture is
// written out with.
#pragma once
#include "texture.h"

class TTextureWindow;

// Levels 1 to 3 from level 0 of a buffer of four mip levels: each pixel the averaged colour of
// its 2, 4 or 8 pixel square block, an empty or transparent block 255; the carried colour error
// starts at zero and runs on over all three levels.
void TexMake_MipLevels(TTextureWindow* store, unsigned char* pixels, int width, int height);
// In the extended modes a new record's own palette: the game palette (SiN with four-byte
// entries), through the gamma table; nothing in Quake mode.
void TexMake_OwnPalette(texInfo_t* t);
// A new record of that name (first LUMP_NAME_LENGTH - 1 characters, upper case) and size with
// room for its four mip levels, all zero.
texInfo_t* TexMake_Record(const char* name, int width, int height);

// The pixels a texture is written out with: the loaded ones its sky record keeps for a sky or a
// liquid, and a Quake sky at its loaded, doubled width.
const unsigned char* TexMake_SourcePixels(const texInfo_t* t, int* width, int* height);

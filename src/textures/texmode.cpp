// texmode.cpp -- the texture mode's widths and the upload format.
#include "texmode.h"
#include "core/settings.h"

int PALSTEP = 3, LUMP_NAME_LENGTH = 16;
int cTextureAlpha;

int TextureNameLength() { return Game_Profile(Settings_Game()).texture_dirs ? 32 : LUMP_NAME_LENGTH; }

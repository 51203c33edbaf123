// texmode.cpp -- the texture mode's widths and the upload format.
#include "texmode.h"

int PALSTEP = 3, LUMP_NAME_LENGTH = 16;
int cTextureAlpha;

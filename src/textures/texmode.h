// texmode.h -- the texture mode's widths and the upload format, set at start-up from the game
// mode and the command line.
#pragma once

extern int PALSTEP;           // bytes per entry of a texture's own palette: 3, or 4 in SiN mode
extern int LUMP_NAME_LENGTH;  // texture name length: 16, or 32 in SiN mode
extern int cTextureAlpha;     // "-texalpha": OpenGL images are RGBA

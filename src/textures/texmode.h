// texmode.h -- the texture mode's widths and the upload format, set at start-up from the game
// mode and the command line.
#pragma once

extern int PALSTEP;           // bytes per entry of a texture's own palette: 3, or 4 in SiN mode
extern int LUMP_NAME_LENGTH;  // texture name length: 16, or 32 in SiN mode

// The room of a texture name with its NUL in the run's game: Quake 2 names are paths of up to
// 31 characters, the others are wad lump names of LUMP_NAME_LENGTH.
int TextureNameLength();
extern int cTextureAlpha;     // "-texalpha": OpenGL images are RGBA

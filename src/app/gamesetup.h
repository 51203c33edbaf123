// gamesetup.h -- the game set-up of start-up: the Quake 2 pak file, the palette and its gamma.
#pragma once

// Check the pak file (Quake 2), read the palette file of the game directory, apply gamma and
// build the derived tables.
void InitGameSettings();

// The nine start colours (black, grey, white, red, green, blue, yellow, magenta, cyan), the
// rest black.
void SetStartPalette();
// Read palette text (plain: 256 lines of red green blue; or "JASC-PAL", version, count first)
// into set.palette; problems are logged with the file and line, and what was read stays.
void ReadPaletteText(char* text, const char* path);
// Replace every palette byte through the gamma table of the `gamma` setting.
void ApplyPaletteGamma();
// set.palette_quad and the four outline-colour indexes from set.palette.
void BuildPaletteTables();

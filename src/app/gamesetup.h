// gamesetup.h -- the game set-up of start-up: the Quake 2 pak file, the palette and its gamma.
#pragma once
#include "textures/palettefile.h"

// Check the pak file (Quake 2), read the palette file of the game directory, apply gamma and
// build the derived tables.
void InitGameSettings();

// set.palette_quad and the four outline-colour indexes from set.palette.
void BuildPaletteTables();

// modelgl.h -- entity models in the OpenGL 3D view: each compiled once into a display list of
// model-space triangles, with its skin uploaded the first time.
#pragma once

struct mdl_s;
struct dmdl_s;
struct dskindata_s;

// (Re)build the model's display list, and its texture while it has none; the list id.
unsigned glCreateQ1ModelList(mdl_s* m);
unsigned glCreateQ2ModelList(dmdl_s* m, dskindata_s* skin);
// Palette-index pixels as red, green, blue bytes through the game palette (three bytes an
// entry in every texture mode); a new[] buffer.
unsigned char* glPaletteToRGB(const unsigned char* indexes, int count);

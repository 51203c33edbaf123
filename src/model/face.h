// face.h -- the texture definition of a face and the face record of a brush.
#pragma once
#include "core/wintypes.h"
#include "model/vecmath.h"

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
struct winding_s;

// Quake 2 detail contents bit of a face.
const int CONTENTS_DETAIL = 0x08000000;

// Copied whole between faces, the texture window and the map reader.
struct texturedef_s {
  char name[32];
  float rotate;        // degrees
  float shift[2];      // texture offset s, t
  float scale[2];      // 0 is read as 1 and then stored as 1
  int value;           // face value (Hexen II, Quake 2)
  int contents;        // Quake 2 contents bits
  int flags;           // Quake 2 surface flags
  int split_marker;    // the texture token was split into directory and name
  char dir[32];        // Quake 2 texture directory, with its trailing separator
};

struct face_s;
// The links of a face in its brush's circular face list. The brush's own head of the list is
// these links alone, so that a brush does not carry a whole face for it.
struct face_ring_s {
  face_s* next;
  face_s* prev;
};

// Ordered so that no field leaves a gap: a large map holds a hundred thousand of them.
struct face_s : face_ring_s {
  double planepts[3][3];  // full precision from read to write: a nearly straight face keeps its plane
  texturedef_s texdef;
  float axis_shade;    // light factor of the texture axis, set with the winding
  dplane_s dplane;     // derived from planepts
  plane_s plane;       // dplane in float, for the windings and the views
  qtexture_s* qtexture;  // cached texture record, owned; dropped whenever texdef is set
  winding_s* w;        // derived polygon, owned
  int texture_contents, texture_flags, texture_value;
  bool use_texture_attributes;  // the map line gave no Quake 2 attributes: take the texture's
  bool trans_face, sky_face;    // set after each winding rebuild
};

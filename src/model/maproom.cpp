// maproom.cpp -- the one selected brush hollowed into a room, box-wise or face-wise, and a new
// brush grown out of its current face.
#include "core/parse.h"
#include "core/settings.h"
#include "model/editui.h"
#include "model/map.h"
#include "model/winding.h"
#include <cstdio>
#include <cstdlib>

const int MAX_WALL = 1024;

// The seed's texture and group go to every new brush, which joins the world selected.
struct seed_t {
  texturedef_s td;
  int group;
};

static seed_t SeedOf(SetBrush* b) {
  return seed_t{*b->texturedef(), b->group};
}

static void JoinWorld(map* m, SetBrush* b, const seed_t& seed, bool selected = true) {
  b->group = seed.group;
  b->setParent(m->world);
  m->world->addObject(b);
  b->setSelected(selected);
  b->setDrawable();
}

static void AddBoxBrush(map* m, const seed_t& seed, const float* lo, const float* hi, bool selected) {
  SetBrush* b = new SetBrush;
  texturedef_s td = seed.td;
  b->initOwner(m->world, lo, hi, &td);
  JoinWorld(m, b, seed, selected);
}

static face_s* AddPlane(SetBrush* b, const seed_t& seed, const float* p0, const float* p1, const float* p2) {
  face_s* f = NewFace();
  VectorCopy(p0, f->planepts[0]);
  VectorCopy(p1, f->planepts[1]);
  VectorCopy(p2, f->planepts[2]);
  f->texdef = seed.td;
  return b->addObject(f) ? f : nullptr;
}

static void Rounded(const float* p, float* out) {
  for (int i = 0; i < 3; i++) out[i] = (float)Q_rint(p[i]);
}

// p moved by d along n, each coordinate rounded.
static void Pushed(const float* p, const float* n, float d, float* out) {
  for (int i = 0; i < 3; i++) out[i] = (float)Q_rint(p[i] + d * n[i]);
}

// The wall thickness: the grid size, or what the user types when asked; 0 when cancelled or
// outside 1 .. 1024.
static int WallThickness() {
  int t = set.gridsize;
  if (set.query_wall_width) {
    char text[80];
    snprintf(text, sizeof(text), "%i", set.gridsize);
    if (!EditUI_InputText("Set Wall Thickness", "Enter wall thickness (1-1024)...", text, sizeof(text))) return 0;
    t = atoi(text);
  }
  return t >= 1 && t <= MAX_WALL ? t : 0;
}

// The seed of the room operations with the wall thickness; null when either is missing.
static SetBrush* RoomSeed(map* m, int* t) {
  if (m->numSelected() != 1 || !m->world) return nullptr;
  SetBrush* seed = m->selectedBrush();
  if (!seed) return nullptr;
  *t = WallThickness();
  return *t ? seed : nullptr;
}

// ==========================================================================
// Rooms
// ==========================================================================

// The walls meet at the box's edges: the outer edge and corner blocks stay empty. They come out
// deselected, so the next Subtract or added brush does not take them along; only a whole-map
// record brings the seed back in their place.
void map::makeRoom() {
  int t;
  SetBrush* seed = RoomSeed(this, &t);
  if (!seed) return;
  saveForUndo("Make Room", UNDO_MODE_WHOLE_MAP);
  modified = 1;
  seed_t s = SeedOf(seed);
  float m[3], M[3];
  VectorCopy(seed->mins, m);
  VectorCopy(seed->maxs, M);
  if (seed->parent) seed->parent->removeObject(seed);
  delete seed;
  // -X, +X, -Y, +Y, then the ceiling before the floor: the axis and the side (1 beyond M).
  const int walls[6][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}, {2, 0}};
  for (const auto& wall : walls) {
    int axis = wall[0];
    float lo[3], hi[3];
    VectorCopy(m, lo);
    VectorCopy(M, hi);
    if (wall[1]) lo[axis] = M[axis], hi[axis] = M[axis] + t;
    else lo[axis] = m[axis] - t, hi[axis] = m[axis];
    AddBoxBrush(this, s, lo, hi, false);
  }
  cleanUpInvalidObjects();
}

// One wall per face with a winding, built outward along the face's normal from the face turned
// round.
void map::extrudeRoom() {
  int t;
  SetBrush* seed = RoomSeed(this, &t);
  if (!seed) return;
  modified = 1;
  seed_t s = SeedOf(seed);
  if (seed->parent) seed->parent->removeObject(seed);
  seed->calcWindings();
  if (!seed->IsInvalid()) {
    for (face_s* f = seed->faces.next; f != &seed->faces; f = f->next) {
      winding_s* w = f->w;
      if (!w || w->numpoints < 3) continue;
      const float* n = f->plane.normal;
      SetBrush* wall = new SetBrush;
      AddPlane(wall, s, w->points[0], w->points[2], w->points[1]);
      float o[3][3];
      for (int k = 0; k < 3; k++) Pushed(w->points[k], n, (float)t, o[k]);
      AddPlane(wall, s, o[0], o[1], o[2]);
      for (int j = 0; j < w->numpoints; j++) {
        const float* a = w->points[j ? j - 1 : w->numpoints - 1];
        float out[3];
        Pushed(w->points[j], n, (float)t, out);
        AddPlane(wall, s, a, w->points[j], out);
      }
      JoinWorld(this, wall, s);
      wall->calcWindings();
    }
  }
  delete seed;
  cleanUpInvalidObjects();
}

// ==========================================================================
// Extruded face
// ==========================================================================

// The seed stays, deselected; the new brush's outer face becomes its current face.
void map::extrudeFace() {
  if (numSelected() != 1) return;
  SetBrush* seed = selectedBrush();
  if (!seed || !world) return;
  modified = 1;
  float d = (float)(set.extrude_depth ? set.extrude_depth : set.gridsize);
  seed->deselect();
  face_s* f = seed->current_face;
  if (!seed->IsInvalid() && f && f->w && f->w->numpoints >= 3) {
    winding_s* w = f->w;
    const float* n = f->plane.normal;
    seed_t s = SeedOf(seed);
    SetBrush* b = new SetBrush;
    float r[3][3];
    for (int k = 0; k < 3; k++) Rounded(w->points[k], r[k]);
    AddPlane(b, s, r[0], r[2], r[1]);
    float o[3][3];
    for (int k = 0; k < 3; k++) Pushed(w->points[k], n, d, o[k]);
    face_s* outer = AddPlane(b, s, o[0], o[1], o[2]);
    for (int j = 0; j < w->numpoints; j++) {
      float a[3], c[3], out[3];
      Rounded(w->points[j ? j - 1 : w->numpoints - 1], a);
      Rounded(w->points[j], c);
      Pushed(w->points[j], n, d, out);
      AddPlane(b, s, a, c, out);
    }
    b->current_face = outer;
    JoinWorld(this, b, s);
    b->calcWindings();
  }
  cleanUpInvalidObjects();
}

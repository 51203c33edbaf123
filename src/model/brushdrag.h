// brushdrag.h -- the program-wide lists of plane points that follow the mouse in a brush drag.
#pragma once
#include "model/ent.h"
#include "model/map.h"
#include "model/setbrush.h"
#include <vector>

struct face_s;

// One brush's drag: three plane points for each of at most 64 faces.
const int MAX_CONTROL_POINTS = 192;
extern double* controlpoints[MAX_CONTROL_POINTS];
extern int numcontrolpoints;

// A drag over several brushes. The calling view owns the array and sizes it; points beyond
// maxmulticontrolpoints are not added.
extern double** mcontrolpoints;
extern int multicontrolpoints;
extern int maxmulticontrolpoints;
// The list made with room for `room` points, and freed; one drag runs at a time.
void BrushDrag_MakeRoom(int room);
// How near a plan position a vertex must lie to be taken, in world units.
float PickRadius();
void BrushDrag_FreeRoom();

// Each drawable selected brush of a brush entity: the brushes a drag over several reshapes.
template <typename F> void BrushDrag_EachSelected(map* m, F f) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsSelected() && b->IsDrawable()) f(b);
  }
}

// A brush's plane points, nine a face in list order: kept before a rewrite and put back in
// place (so pointers into them stay valid), with the windings made again.
struct planepoints_t {
  SetBrush* brush;
  std::vector<double> points;
};
void BrushDrag_KeepPoints(planepoints_t& k);
void BrushDrag_PutBackPoints(const planepoints_t& k);

// The last vertex search: 2D distance of the corner found (99999 for none), and the face it was
// found on when that was not the current face.
extern float bestd;
extern face_s* bestface;

// clipper.cpp -- the clip points of a map and the cutting face they define.
#include "clipper.h"
#include "model/face.h"
#include <cstring>

Clipper::Clipper() : num_points(0), current_point(0) { memset(points, 0, sizeof(points)); }

// Three placed points span the cutting plane in the order they were placed.
bool Clipper::getFace(face_s* out) {
  if (num_points < 3) return false;
  memcpy(out->planepts, points, sizeof(points));
  return true;
}

// The points are placed and drawn by the plan views' clip tools, which come with the mouse tools.
void Clipper::XYDrawSelf(TXYViewWindow*, HDC__*, bool) {}

// Placing and picking points come with the clip tools; until then a click places nothing and no
// point is there to drag, so the plan views' clip drags decline.
void Clipper::XYClick(float*, int, int, int) {}
bool Clipper::XYDrag(float*, int, int, int) { return false; }
bool Clipper::XYDragWhole(float*, int, int, int) { return false; }

void Clipper::DragCallBack(float dx, float dy, int index, int h, int v) {
  for (int i = 0; i < 3; i++) {
    if (index != -1 && index != i) continue;
    points[i][h] += dx;
    points[i][v] += dy;
  }
}

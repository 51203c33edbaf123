// clipper.cpp -- the clip points of a map and the cutting face they define.
#include "clipper.h"
#include "model/face.h"
#include <cstring>

Clipper::Clipper() : num_points(0) { memset(points, 0, sizeof(points)); }

// Three placed points span the cutting plane in the order they were placed.
bool Clipper::getFace(face_s* out) {
  if (num_points < 3) return false;
  memcpy(out->planepts, points, sizeof(points));
  return true;
}

// The points are placed and drawn by the plan views' clip tools, which come with the mouse tools.
void Clipper::XYDrawSelf(TXYViewWindow*, HDC__*, bool) {}

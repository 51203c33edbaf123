// winding.h -- windings: the convex polygon of a face with texture coordinates at its corners.
#pragma once
#include "model/vecmath.h"

struct face_s;

const int MAX_POINTS_ON_WINDING = 64;
// Tolerance for a point lying on a plane.
const double ON_EPSILON = 0.1;

// One block of 4 + 20 n bytes from the brush pool: the count, then x, y, z, s, t per point,
// clockwise seen from the front. Made by NewWinding or CopyWinding, freed by FreeWinding; the
// count may drop below the n it was made with, never rise above it.
struct winding_s {
  int numpoints;
  float points[][5];
};

// A zero-filled winding of n points; null with a report above MAX_POINTS_ON_WINDING.
winding_s* NewWinding(int n);
// Frees a winding of NewWinding or CopyWinding; null is ignored.
void FreeWinding(winding_s* w);
winding_s* CopyWinding(const winding_s* w);
// The part of w in front of the plane. Takes ownership of w: the result is w itself, a new
// winding (w freed) or null (w freed).
winding_s* ClipWinding(winding_s* w, const plane_s* plane);
// A square of half-size WORLD_LIMIT on the face's plane with texture coordinates; sets the face's
// axis shade and turns a texture scale of 0 into 1.
winding_s* BasePolyForPlane(face_s* face);

// A winding cut down in place, without an allocation for each cut, until it is kept.
struct work_winding_s {
  int numpoints;
  float points[MAX_POINTS_ON_WINDING][5];
};
// The square of BasePolyForPlane into w; false (reported) for a face without a normal.
bool BasePolyForPlane(face_s* face, work_winding_s* w);
// What ClipWinding keeps of w, in w; false when nothing is left.
bool ClipWorkWinding(work_winding_s* w, const plane_s* plane);
bool ClipWorkWinding(work_winding_s* w, const dplane_s* plane);
// A new winding of w's points.
winding_s* KeepWorkWinding(const work_winding_s* w);
// 1 when the face's winding is a convex polygon on its plane within the world, else 0.
int CheckFace(face_s* face);

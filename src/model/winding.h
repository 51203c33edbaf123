// winding.h -- windings: the convex polygon of a face with texture coordinates at its corners.
#pragma once
#include "model/vecmath.h"
#include <cstddef>

struct face_s;

const int MAX_POINTS_ON_WINDING = 64;
// Tolerance for a point lying on a plane.
const double ON_EPSILON = 0.1;
// The rounding of a face's float corners, which start a world's size away: a brush's faces are cut
// with this tolerance, and a face or a solid thinner than it is none. A plate a tenth of a unit
// thick is a solid the compilers build.
const double BRUSH_EPSILON = 0.01;

// One block of 4 + 20 n bytes from the brush pool: the count, then x, y, z, s, t per point,
// clockwise seen from the front. Made by NewWinding or CopyWinding, freed by FreeWinding; the
// count may drop below the n it was made with, never rise above it.
struct winding_s {
  int numpoints;
  float points[][5];
};

// The bytes a winding of n points takes.
inline size_t WindingBytes(int n) { return sizeof(int) + sizeof(float[5]) * (size_t)n; }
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
// What ClipWinding keeps of w, in w; false when nothing is left. A point nearer the plane than
// `epsilon` lies on it.
bool ClipWorkWinding(work_winding_s* w, const plane_s* plane, double epsilon = ON_EPSILON);
bool ClipWorkWinding(work_winding_s* w, const dplane_s* plane, double epsilon = ON_EPSILON);
// A new winding of w's points.
winding_s* KeepWorkWinding(const work_winding_s* w);
// What a face's winding is. A face of a thin brush has edges far shorter than ON_EPSILON and is
// still a face; only one with no width at all bounds nothing.
enum face_check_t {
  FACE_BOUNDS,  // a convex polygon on its plane within the world
  FACE_EMPTY,   // fewer than three points, or points on one line: it bounds nothing
  FACE_BROKEN,  // a point beyond the world, off the plane, or a polygon that is not convex
};
face_check_t CheckFace(face_s* face);

// While one lives on a thread, the winding functions there log nothing and count in `held` what
// they would have logged: a job on a worker leaves the log to the thread that owns it, which
// makes again what logged.
class WindingLogHold {
public:
  explicit WindingLogHold(int* held);
  ~WindingLogHold();
  WindingLogHold(const WindingLogHold&) = delete;
  WindingLogHold& operator=(const WindingLogHold&) = delete;
};

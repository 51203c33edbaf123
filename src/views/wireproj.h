// wireproj.h -- the small polygon pipeline of the GDI wireframes: a 4x4 view transform, the depth
// slab clip, the rectangle clip to integer points, and their shared point buffers.
#pragma once
#include <windows.h>

// Room of every point buffer; a face winding has at most 64 points.
const int PROJ_POINTS = 256;

// Input of FastClipXY: screen points x, y and a spare value.
extern float tpts[PROJ_POINTS][3];
// The two camera-space buffers of Z_Clip.
extern float CP[2][PROJ_POINTS][3];
// Output of FastClipXY, ready for Polyline.
extern POINT FSPoints[PROJ_POINTS];
// lifetime: the buffers above and which of CP is source and which destination are per clip: the
// caller fills the source and sets src 0, dst 1 before it clips; nothing is kept beyond.
// threads: main thread only (plan-view bands clip with XY_ClipPoints into buffers of their own).
struct cp_clip_t {
  int src = 0, dst = 1;
};
extern cp_clip_t cpClip;

// out[i] = M[i][0] x + M[i][1] y + M[i][2] z + M[i][3] for i = 0, 1, 2.
void transform2(float x, float y, float z, float M[4][4], float* out);
// Keeps the part of the n source points with second <= z <= first. The result lies in the
// destination buffer; swap cpClip.src and cpClip.dst to read it as the source. Its point count.
int Z_Clip(int n, float first, float second);
// Clips the n points of in to r (limits inclusive) into out; their count, 0 when nothing is
// left or the polygon would not fit the buffers. Touches nothing else, so threads may share it.
int XY_ClipPoints(const float (*in)[3], int n, const RECT* r, POINT* out);
// The same from tpts into FSPoints.
int FastClipXY(int n, const RECT* r);

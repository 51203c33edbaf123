// portalgeom.h -- winding geometry that the leak-portal overlay judges portals by.
#pragma once

struct winding_s;
struct plane_s;

// The area of a convex winding; 0 below 3 points.
float CalcWindingArea(const winding_s* w);
// Whether a portal is large enough to pass: its bounds span at least 32 in x and y and 48 in z.
// False for 2 points or fewer.
bool CheckPortalSize(const winding_s* w);
// The plane through the first three points: normal (p0 - p1) x (p2 - p1) normalised, distance
// p0 . normal.
void PlaneFromWinding(const winding_s* w, plane_s* plane);

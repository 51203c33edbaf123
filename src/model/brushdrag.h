// brushdrag.h -- the program-wide lists of plane points that follow the mouse in a brush drag.
#pragma once

struct face_s;

// One brush's drag: three plane points for each of at most 64 faces.
const int MAX_CONTROL_POINTS = 192;
extern float* controlpoints[MAX_CONTROL_POINTS];
extern int numcontrolpoints;

// A drag over several brushes. The calling view owns the array and sizes it; points beyond
// maxmulticontrolpoints are not added.
extern float** mcontrolpoints;
extern int multicontrolpoints;
extern int maxmulticontrolpoints;

// The last vertex search: 2D distance of the corner found (99999 for none), and the face it was
// found on when that was not the current face.
extern float bestd;
extern face_s* bestface;

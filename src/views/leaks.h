// leaks.h -- the leak trail loaded from the compile tools' point file, as the views draw it.
#pragma once

// At most this many points are kept.
const int MAX_LEAK_POINTS = 2001;

// The points of the trail in order, three floats each; null and 0 while none is loaded.
extern float (*aLeakPoints)[3];
extern int numLeakPoints;

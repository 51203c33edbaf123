// leakfile.h -- the compile tools' leak trail (.pts, .lin) and leak portal (.por) files as loaded
// for the views, and the search for the portal that a world brush plugs.
#pragma once
#include <cstddef>

struct winding_s;
class map;

// At most this many points of a trail are kept.
const int MAX_LEAK_POINTS = 2001;
// An outline count above this is out of range in a portal file.
const int MAX_LEAK_OUTLINE = 255;

// The points of the trail in order, three floats each; null and 0 while none is loaded.
extern float (*aLeakPoints)[3];
extern int numLeakPoints;

// The node outlines of a portal file: `count` winding pointers, null where no outline was read.
struct leaknode_s {
  int count;
  winding_s** windings;
};
struct leakportal_s {
  float point[3];
  winding_s* w;   // null where no outline was read
};
extern float LeakPortalOrigin[3];
extern leaknode_s* aLeakNode;
extern leakportal_s* aLeakPortals;
extern int numLeakPortals;
// The first portal the search found plugged, or -1.
extern int plugPortal;

// The points of a trail text in order, at most MAX_LEAK_POINTS, up to the first item that is not
// a number: their count, and a new[] array of them in *out (null for none).
int LeakFile_ParsePoints(const char* text, float (**out)[3]);
// Replaces the loaded trail by the file's points; false when the file does not open (nothing is
// loaded then).
bool LeakFile_LoadPoints(const char* path);
void LeakFile_FreePoints();

// Replaces the loaded portals by those of a portal text (NUL-terminated, `length` bytes): false,
// with nothing loaded, when its header (portal count, origin, node count) is missing or below 1.
// The counts are held to what the text can hold; entries past a cut are left without outline.
bool LeakFile_ParsePortals(const char* text, size_t length);
// The same from a file; false also when it does not open.
bool LeakFile_LoadPortals(const char* path);
void LeakFile_FreePortals();

// Whether segment c-d lies along segment a-b: the same or the opposite direction, and both ends'
// projections on a-b's direction within a-b. The distance between the lines is not compared.
bool SegmentOnSegment(const float* a, const float* b, const float* c, const float* d);
// plugPortal becomes the first loaded portal whose every outline edge lies on an edge of a face
// of one valid world brush whose bounds, widened by 1, hold the edge; or -1. Progress goes to the
// status bar per edge.
void FindPlugPortal(map* m);

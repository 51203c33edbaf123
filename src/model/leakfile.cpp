// leakfile.cpp -- reading the compile tools' leak trail and leak portal files, and the plugged
// portal search over the world's brushes.
#include "leakfile.h"
#include "core/path.h"
#include "core/sysui.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/winding.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

float (*aLeakPoints)[3] = nullptr;
int numLeakPoints = 0;
float LeakPortalOrigin[3];
leaknode_s* aLeakNode = nullptr;
leakportal_s* aLeakPortals = nullptr;
int numLeakPortals = 0;
int plugPortal = -1;

// ==========================================================================
// Numbers of the text files
// ==========================================================================

// A cursor over a NUL-terminated text that reads numbers separated by white space, as the tools
// write them.
struct numreader_s {
  const char* p;
  const char* end;

  bool Float(float* out) {
    char* after;
    float v = strtof(p, &after);
    if (after == p) return false;
    p = after;
    *out = v;
    return true;
  }
  bool Point(float* out) { return Float(&out[0]) && Float(&out[1]) && Float(&out[2]); }
  bool Int(long long* out) {
    char* after;
    long long v = strtoll(p, &after, 10);
    if (after == p) return false;
    p = after;
    *out = v;
    return true;
  }
  size_t Left() const { return p < end ? (size_t)(end - p) : 0; }
};

// ==========================================================================
// Leak trail
// ==========================================================================

int LeakFile_ParsePoints(const char* text, float (**out)[3]) {
  *out = nullptr;
  numreader_s r = {text, text + strlen(text)};
  // A point takes at least six characters ("0 0 0" and a separator) after the first.
  size_t room = (r.Left() + 1) / 6;
  int cap = room < (size_t)MAX_LEAK_POINTS ? (int)room : MAX_LEAK_POINTS;
  if (cap < 1) return 0;
  float(*points)[3] = new (std::nothrow) float[cap][3];
  if (!points) return 0;
  int n = 0;
  while (n < cap && r.Point(points[n])) n++;
  if (!n) {
    delete[] points;
    return 0;
  }
  *out = points;
  return n;
}

void LeakFile_FreePoints() {
  delete[] aLeakPoints;
  aLeakPoints = nullptr;
  numLeakPoints = 0;
}

bool LeakFile_LoadPoints(const char* path) {
  LeakFile_FreePoints();
  Path file("%s", path);
  if (!file.Exists()) return false;
  int length = 0;
  // An empty file holds no point, which is no failure.
  char* text = file_get_contents(file, &length);
  if (!text) return true;
  // One pass: the count is what was actually read.
  numLeakPoints = LeakFile_ParsePoints(text, &aLeakPoints);
  delete[] text;
  return true;
}

// ==========================================================================
// Leak portals
// ==========================================================================

void LeakFile_FreePortals() {
  if (aLeakPortals)
    for (int i = 0; i < numLeakPortals; i++) FreeWinding(aLeakPortals[i].w);
  delete[] aLeakPortals;
  aLeakPortals = nullptr;
  numLeakPortals = 0;
  if (aLeakNode) {
    for (int i = 0; i < aLeakNode->count; i++) FreeWinding(aLeakNode->windings[i]);
    delete[] aLeakNode->windings;
    delete aLeakNode;
    aLeakNode = nullptr;
  }
}

// One outline: its count n, then n points. A count outside 0..255 ends the list (false). An
// outline the editor cannot hold (above MAX_POINTS_ON_WINDING) keeps no winding, but its points
// are read past so the entries after it stay in step.
static bool ReadOutline(numreader_s& r, winding_s** out) {
  long long n;
  if (!r.Int(&n) || n < 0 || n > MAX_LEAK_OUTLINE) return false;
  winding_s* w = NewWinding((int)n);
  *out = w;
  float skip[3];
  for (int i = 0; i < n; i++)
    if (!r.Point(w ? w->points[i] : skip)) break;
  return true;
}

bool LeakFile_ParsePortals(const char* text, size_t length) {
  LeakFile_FreePortals();
  numreader_s r = {text, text + length};
  long long portals, nodes;
  float origin[3];
  if (!r.Int(&portals) || portals < 1 || !r.Point(origin) || !r.Int(&nodes) || nodes < 1) return false;
  // A node takes at least two characters ("0" and a separator), a portal at least eight
  // ("0 0 0 0" and a separator): larger counts than the rest of the text can hold are cut to it.
  long long nodeRoom = (long long)(r.Left() + 1) / 2;
  if (nodes > nodeRoom) nodes = nodeRoom < 1 ? 1 : nodeRoom;
  leaknode_s* record = new (std::nothrow) leaknode_s;
  winding_s** nodeWindings = record ? new (std::nothrow) winding_s*[nodes]() : nullptr;
  if (!nodeWindings) {
    delete record;
    return false;
  }
  record->count = (int)nodes;
  record->windings = nodeWindings;
  aLeakNode = record;
  memcpy(LeakPortalOrigin, origin, sizeof origin);
  for (int i = 0; i < nodes; i++)
    if (!ReadOutline(r, &nodeWindings[i])) break;

  long long portalRoom = (long long)(r.Left() + 1) / 8;
  if (portals > portalRoom) portals = portalRoom < 1 ? 1 : portalRoom;
  aLeakPortals = new (std::nothrow) leakportal_s[portals]();
  if (!aLeakPortals) {
    LeakFile_FreePortals();
    return false;
  }
  numLeakPortals = (int)portals;
  for (int i = 0; i < numLeakPortals; i++)
    if (!r.Point(aLeakPortals[i].point) || !ReadOutline(r, &aLeakPortals[i].w)) break;
  return true;
}

bool LeakFile_LoadPortals(const char* path) {
  int length = 0;
  char* text = file_get_contents(Path("%s", path), &length);
  if (!text) {
    LeakFile_FreePortals();
    return false;
  }
  bool ok = LeakFile_ParsePortals(text, (size_t)length);
  delete[] text;
  return ok;
}

// ==========================================================================
// The plugged portal
// ==========================================================================

bool SegmentOnSegment(const float* a, const float* b, const float* c, const float* d) {
  float u[3], v[3];
  VectorSubtract(b, a, u);
  VectorSubtract(d, c, v);
  // A segment of no length has no direction to lie along.
  if (VectorLength(u) == 0 || VectorLength(v) == 0) return false;
  VectorNormalize(u);
  VectorNormalize(v);
  bool same = u[0] == v[0] && u[1] == v[1] && u[2] == v[2];
  bool opposite = u[0] == -v[0] && u[1] == -v[1] && u[2] == -v[2];
  if (!same && !opposite) return false;
  float au = DotProduct(a, u), bu = DotProduct(b, u);
  float cu = DotProduct(c, u), du = DotProduct(d, u);
  return !(cu - au < 0 || du - au < 0 || cu - bu > 0 || du - bu > 0);
}

static bool InsideWidened(const SetBrush* b, const float* p) {
  for (int k = 0; k < 3; k++)
    if (p[k] < b->mins[k] - 1.0f || p[k] > b->maxs[k] + 1.0f) return false;
  return true;
}

// Whether an edge of some face of a valid world brush holding both ends carries the segment.
// Every brush and face is tried, as the search has always done.
static bool SegmentCovered(Entity* world, const float* s, const float* e) {
  bool covered = false;
  for (SetBrush* b = world->objects.next; b != &world->objects; b = b->next) {
    if (b->IsInvalid() || !InsideWidened(b, s) || !InsideWidened(b, e)) continue;
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      winding_s* w = f->w;
      if (!w) continue;
      for (int j = 0; j < w->numpoints; j++)
        if (SegmentOnSegment(w->points[j], w->points[(j + 1) % w->numpoints], s, e)) covered = true;
    }
  }
  return covered;
}

void FindPlugPortal(map* m) {
  if (!m || !m->world) return;
  plugPortal = -1;
  for (int c = 0; c < numLeakPortals && aLeakPortals; c++) {
    winding_s* w = aLeakPortals[c].w;
    if (!w) continue;
    int d = w->numpoints;
    if (d == 0) {
      plugPortal = c;
      return;
    }
    bool all = true;
    for (int k = 0; k < d && all; k++) {
      // Segment 0 closes the outline from its last point; segment k runs from point k-1 to k.
      const float* s = w->points[k == 0 ? d - 1 : k - 1];
      const float* e = w->points[k];
      char text[96];
      snprintf(text, sizeof text, "Testing portal [%i/%i], segment [%i/%i]...", c, numLeakPortals, k, d);
      SysUI_StatusText(text, STATUS_DRAW_PROGRESS);
      all = SegmentCovered(m->world, s, e);
    }
    if (all) {
      plugPortal = c;
      return;
    }
  }
}

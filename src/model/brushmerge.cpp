// brushmerge.cpp -- joining brushes that touch face to face into one convex brush, and sealing
// the near misses between faces that the compile tools would see as gaps.
#include "brushmerge.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/winding.h"
#include <cmath>
#include <cstdio>
#include <strings.h>

// Joins pairs of brushes that share a matching face into one brush, and closes small mismatches
// between nearly opposite faces by rewriting plane points. Both jobs walk the modifiable entities,
// try their brushes in ordered pairs, drop distant pairs by bounding box, and then search for face
// pairs by plane distance and normal. A merge ends the walk at once and a new pass starts; the
// emptied brush stays in its list, flagged invalid, until the cleanup after the last pass. The
// tolerances come from the shared settings.
bool BoxesNear(const SetBrush* b1, const SetBrush* b2) {
  // The comparison is strict, so on each axis the gap must stay below two units: an edge at 64 is
  // near one at 65.9 (64.9 < 65) but not one at 66 (65 < 65 fails).
  for (int k = 0; k < 3; k++)
    if (!((double)b2->mins[k] - 1 < (double)b1->maxs[k] + 1 && (double)b1->mins[k] - 1 < (double)b2->maxs[k] + 1))
      return false;
  return true;
}

// |dist1 + dist2| and the length of n1 + n2: both 0 for two faces exactly facing each other.
static double DistanceSum(const face_s* f1, const face_s* f2) {
  // Opposite normals give opposite distances: a face at x = 64 looking along +x has 64, the one
  // looking back has -64. The sum says nothing by itself about direction, so callers pair it with
  // NormalSum.
  return std::fabs((double)f1->plane.dist + f2->plane.dist);
}
static double NormalSum(const face_s* f1, const face_s* f2) {
  double s[3];
  for (int k = 0; k < 3; k++) s[k] = (double)f1->plane.normal[k] + f2->plane.normal[k];
  return std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
}

static double PointDistance(const float* a, const float* b) {
  double d[3] = {(double)a[0] - b[0], (double)a[1] - b[1], (double)a[2] - b[2]};
  return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

// ==========================================================================
// Merging
// ==========================================================================

static bool SameSurface(const face_s* f, const texturedef_s& ref, int sameAttributes) {
  const texturedef_s& td = f->texdef;
  // Names compare without regard to case. Shift, scale and rotation are not compared, so
  // differently aligned faces still count as the same surface.
  if (strcasecmp(td.name, ref.name) != 0) return false;
  return !sameAttributes || (td.value == ref.value && td.contents == ref.contents && td.flags == ref.flags);
}

// The two faces run in opposite order round the same polygon.
static bool WindingsMatch(const winding_s* w1, const winding_s* w2) {
  // The count is taken from w1 alone, so the caller must have checked that both windings have the
  // same number of points.
  int n = w1->numpoints;
  int i = 0;
  while (i < n && !(PointDistance(w2->points[i], w1->points[0]) < set.max_point_distance)) i++;
  if (i == n) return false;
  for (int j = 0; j < n; j++) {
    if (!(PointDistance(w2->points[i], w1->points[j]) < set.max_point_distance)) return false;
    // w2 is walked backwards while w1 goes forwards. With four points and a start at 1, the order
    // in w2 is 1, 0, 3, 2.
    i = i == 0 ? n - 1 : i - 1;
  }
  return true;
}

// Every corner of b2 (but on f2) lies behind every plane of b1 (but f1), within on_plane_epsilon.
static bool UnionConvex(SetBrush* b1, SetBrush* b2, face_s* f1, face_s* f2) {
  for (face_s* g1 = b1->faces.next; g1 != &b1->faces; g1 = g1->next) {
    // b2 lies on the far side of f1, so testing that plane would refuse every merge.
    if (g1 == f1) continue;
    for (face_s* g2 = b2->faces.next; g2 != &b2->faces; g2 = g2->next) {
      // The corners of f2 have already been matched to those of f1; a face without a winding has
      // no corners to test.
      if (g2 == f2 || !g2->w) continue;
      for (int p = 0; p < g2->w->numpoints; p++)
        if (!(DotProduct(g1->plane.normal, g2->w->points[p]) - g1->plane.dist < set.on_plane_epsilon)) return false;
    }
  }
  return true;
}

bool CheckAndMerge(SetBrush* b1, SetBrush* b2, face_s* f1, face_s* f2) {
  // Every test comes before the first change, so a false result leaves both brushes as they were.
  if (!b1 || !b2 || !f1 || !f2 || b1->IsInvalid() || b2->IsInvalid()) return false;
  if (!f1->w || !f2->w || f1->w->numpoints != f2->w->numpoints || f1->w->numpoints == 0) return false;
  if (!WindingsMatch(f1->w, f2->w) || !UnionConvex(b1, b2, f1, f2)) return false;
  // The two touching faces disappear: two six-sided brushes give 5 + 5 = 10. The count is taken
  // before removeUnusedFaces can lower it.
  int joined = b1->num_faces - 1 + b2->num_faces - 1;
  if (joined > MAX_FACES_ON_BRUSH) {
    syserror("Merge Brushes: the joined brush would have %i faces, more than %i; the two brushes stay apart",
             joined, MAX_FACES_ON_BRUSH);
    return false;
  }
  // Both faces are about to be deleted, so neither brush may keep pointing at one.
  for (SetBrush* b : {b1, b2})
    if (b->current_face == f1 || b->current_face == f2) b->current_face = nullptr;
  b1->removeObject(f1);
  DeleteFace(f1);
  b2->removeObject(f2);
  DeleteFace(f2);
  while (b2->faces.next != &b2->faces) {
    // The head is read afresh each round, because addObject links the face into b1 and its next
    // pointer no longer leads through b2.
    face_s* f = b2->faces.next;
    b2->removeObject(f);
    // The old winding was cut by b2's planes and does not fit the joined brush. Both pointers are
    // cleared so that nothing later uses freed memory.
    FreeWinding(f->w);
    f->w = nullptr;
    delete f->qtexture;
    f->qtexture = nullptr;
    b1->addObject(f);
  }
  b1->calcWindings();
  b1->removeUnusedFaces();
  b2->setInvalid(true);
  return true;
}

unsigned char MergeBrushes(SetBrush* b1, SetBrush* b2, int sameTexture, int sameAttributes) {
  if (sameTexture) {
    // A brush merged away earlier has no faces but is still in the entity's list, so an empty one
    // can arrive here.
    if (b1->faces.next == &b1->faces || b2->faces.next == &b2->faces) return 0;
    const texturedef_s& ref = b1->faces.next->texdef;
    for (SetBrush* b : {b1, b2})
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
        if (!SameSurface(f, ref, sameAttributes)) return 0;
  }
  // The first success must leave both loops at once, as f1 and f2 no longer exist by then.
  for (face_s* f1 = b1->faces.next; f1 != &b1->faces; f1 = f1->next)
    for (face_s* f2 = b2->faces.next; f2 != &b2->faces; f2 = f2->next)
      if (DistanceSum(f1, f2) < set.max_face_gap && NormalSum(f1, f2) < set.max_normal_delta &&
          CheckAndMerge(b1, b2, f1, f2))
        return 1;
  return 0;
}

// One walk over the map: true at the first merge.
static bool MergeWalk(map* m, bool selectedOnly, int sameTexture, int sameAttributes, int pass) {
  int counter = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (!e->isModifiable()) {
      counter++;
      continue;
    }
    for (SetBrush* b1 = e->objects.next; b1 != &e->objects; b1 = b1->next) {
      if (++counter % 5 == 0) {
        char text[80];
        snprintf(text, sizeof text, "Merging:  pass [%i] brush [%i]...", pass, counter);
        SysUI_StatusText(text, STATUS_DRAW_PROGRESS);
      }
      if ((selectedOnly && !b1->IsSelected()) || !b1->IsDrawable()) continue;
      for (SetBrush* b2 = e->objects.next; b2 != &e->objects; b2 = b2->next) {
        // Each pair comes up in both orders. The order decides which brush survives and whose
        // planes UnionConvex tests.
        if (b2 == b1 || (selectedOnly && !b2->IsSelected()) || !b2->IsDrawable() || !BoxesNear(b1, b2)) continue;
        if (MergeBrushes(b1, b2, sameTexture, sameAttributes)) return true;
      }
    }
  }
  return false;
}

int MergeMapBrushes(map* m, bool selectedOnly, int sameTexture, int sameAttributes) {
  // Each pass but the last makes one merge. Three boxes in a row take two merging passes and one
  // that finds nothing, so pass ends at 3 and 2 is returned.
  int pass = 1;
  while (MergeWalk(m, selectedOnly, sameTexture, sameAttributes, pass)) pass++;
  m->cleanUpInvalidObjects();
  if (pass > 1) m->modified = 1;
  return pass - 1;
}

// ==========================================================================
// Leak sealing
// ==========================================================================

// Shows the pair in the plan views and asks; the current entity and both selections come back.
static int AskAboutPair(SetBrush* b1, SetBrush* b2, double e, double a) {
  map* m = b1->parent ? b1->parent->owner : nullptr;
  float middle[3];
  for (int k = 0; k < 3; k++) middle[k] = (b1->center[k] + b2->center[k]) / 2;
  ModelUI_SetEye(middle);
  Entity* current = m ? m->current_entity : nullptr;
  if (m) m->current_entity = b1->parent;
  // Both states are read before either brush is selected, so that they can be put back whatever
  // the answer.
  bool s1 = b1->IsSelected(), s2 = b2->IsSelected();
  b1->setSelected(true);
  b2->setSelected(true);
  SysUI_RedrawPlanViews();
  char text[160];
  snprintf(text, sizeof text, "Confirm merging brush faces:\nNormal Epsilon %f\nDistance Epsilon %f", e, a);
  int answer = Prompt_MessageBox(SysUI_BoxOwner(), text, "ZEK - Leak Search", PROMPT_YESNOCANCEL);
  if (m) m->current_entity = current;
  b1->setSelected(s1);
  b2->setSelected(s2);
  return answer;
}

// CompareFaces with the count of faces sealed.
static bool SealPair(SetBrush* b1, SetBrush* b2, int automatic, int* sealed) {
  for (face_s* f1 = b1->faces.next; f1 != &b1->faces; f1 = f1->next)
    for (face_s* f2 = b2->faces.next; f2 != &b2->faces; f2 = f2->next) {
      double a = DistanceSum(f1, f2);
      if (a >= set.distance_epsilon) continue;
      double e = NormalSum(f1, f2);
      // With min_epsilon at zero or above, faces already exactly opposite are passed over, as
      // their sum is 0.
      if (!(set.min_epsilon < e && e < set.max_epsilon)) continue;
      if (!automatic) {
        int answer = AskAboutPair(b1, b2, e, a);
        // Cancelling stops the search but undoes nothing: faces sealed before it stay sealed.
        if (answer == PROMPT_IDCANCEL) return false;
        if (answer != PROMPT_IDYES) continue;
      }
      // Taking f1's three points in reverse order gives f2 the same plane with the opposite
      // normal. Only b2 changes.
      for (int p = 0; p < 3; p++) VectorCopy(f1->planepts[2 - p], f2->planepts[p]);
      b2->calcWindings();
      ++*sealed;
    }
  return true;
}

bool CompareFaces(SetBrush* b1, SetBrush* b2, int automatic) {
  int sealed = 0;
  return SealPair(b1, b2, automatic, &sealed);
}

bool SealMapLeaks(map* m, int automatic, int* sealed) {
  *sealed = 0;
  bool finished = true;
  for (Entity* e = m->entities.next; e != &m->entities && finished; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* b1 = e->objects.next; b1 != &e->objects && finished; b1 = b1->next) {
      if (!b1->IsDrawable()) continue;
      for (SetBrush* b2 = e->objects.next; b2 != &e->objects && finished; b2 = b2->next)
        if (b2 != b1 && b2->IsDrawable() && BoxesNear(b1, b2)) finished = SealPair(b1, b2, automatic, sealed);
    }
  }
  // This also holds after a cancel, since earlier seals remain in the map.
  if (*sealed) m->modified = 1;
  return finished;
}

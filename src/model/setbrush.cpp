// setbrush.cpp -- brushes and faces: lists, state, windings, boxes, snapping and texturing.
#include "model/setbrush.h"
#include "model/brushpool.h"
#include "core/parse.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/hits.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/pickindex.h"
#include "model/texaxis.h"
#include "model/winding.h"
#include <cmath>
#include <cstring>

// Tolerance for two face planes being the same, and for snapping a coordinate to a whole number.
const float PLANE_EPSILON = 0.05f;
const double SNAP_EPSILON = 0.01;

face_s* NewFace() {
  face_s* f = static_cast<face_s*>(BrushPool_Alloc(sizeof(face_s)));
  memset(f, 0, sizeof(*f));
  return f;
}

void DeleteFace(face_s* face) {
  FreeWinding(face->w);
  delete face->qtexture;
  BrushPool_Free(face, sizeof(face_s));
}

void* SetBrush::operator new(size_t size) { return BrushPool_Alloc(size); }
void SetBrush::operator delete(void* brush, size_t size) { BrushPool_Free(brush, size); }

// ==========================================================================
// Construction and lists
// ==========================================================================

// The count behind each brush's serial.
// lifetime: the whole run, never reset: serials stay unique.
// threads: the main thread, where brushes are made.
struct brush_run_s {
  uint32_t serials;
};
static brush_run_s brushes;

// The brushes whose selected or invalid bit is set, each knowing its places.
// lifetime: the whole run, never reset: it mirrors the bits of every brush alive.
// threads: the main thread, where brushes are selected, copied, rebuilt and deleted.
struct flagged_run_s {
  std::vector<SetBrush*> selected, invalid;
};
static flagged_run_s flagged;

const std::vector<SetBrush*>& SelectedBrushes() { return flagged.selected; }
const std::vector<SetBrush*>& InvalidBrushes() { return flagged.invalid; }

// Whether the invalid bits set on this thread leave the list alone.
// lifetime: an InvalidListHold's, on its thread.
// threads: each thread its own.
struct invalid_hold_s {
  bool held;
};
static thread_local invalid_hold_s invalidHold;

InvalidListHold::InvalidListHold() { invalidHold.held = true; }
InvalidListHold::~InvalidListHold() { invalidHold.held = false; }

void SetBrush::track(std::vector<SetBrush*>& list, int32_t SetBrush::*slot, bool on) {
  int32_t& at = this->*slot;
  if (on == (at >= 0)) return;
  if (on) {
    at = (int32_t)list.size();
    list.push_back(this);
    return;
  }
  list[at] = list.back();
  list[at]->*slot = at;
  list.pop_back();
  at = -1;
}

void SetBrush::setSelected(bool on) {
  setFlag(SB_SELECTED, on);
  track(flagged.selected, &SetBrush::selected_slot, on);
}

SetBrush::SetBrush()
    : next(nullptr), prev(nullptr), flags(0), selected_slot(-1), invalid_slot(-1), parent(nullptr), mins{0, 0, 0}, maxs{0, 0, 0},
      center{0, 0, 0}, entity_color(0xffff), num_faces(0), current_face(nullptr), group(0),
      brush_number(0), copied_from(nullptr), serial(++brushes.serials), copied_from_serial(0) {
  memset(&faces, 0, sizeof(faces));
  faces.next = faces.prev = faceRing();
}

bool SetBrush::isLinked() const {
  return (next && next != this) || (prev && prev != this);
}

// A brush is unlinked before it is deleted; one that is not has a caller at fault, which the
// warning tells, and it is taken out of its list here so that the list keeps no dangling link.
SetBrush::~SetBrush() {
  if (isLinked()) {
    Prompt_MessageBox(nullptr, "Deletion of linked brush!", "ZEK", PROMPT_OK | PROMPT_ICONWARNING);
    if (parent && parent->lookForBrush(this)) {
      parent->removeObject(this);
    } else if (next && prev) {
      prev->next = next;
      next->prev = prev;
    }
    next = prev = nullptr;
  }
  RemoveHitBrush(this);
  track(flagged.selected, &SetBrush::selected_slot, false);
  track(flagged.invalid, &SetBrush::invalid_slot, false);
  removeAllFaces();
}

SetBrush* SetBrush::copy() {
  SetBrush* b = new SetBrush;
  b->flags = flags;
  b->track(flagged.selected, &SetBrush::selected_slot, IsSelected());
  b->track(flagged.invalid, &SetBrush::invalid_slot, IsInvalid());
  b->parent = parent;
  VectorCopy(mins, b->mins);
  VectorCopy(maxs, b->maxs);
  b->group = group;
  b->entity_color = entity_color;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    face_s* c = NewFace();
    *c = *f;
    c->next = c->prev = nullptr;
    c->w = nullptr;
    c->qtexture = nullptr;
    b->addObject(c);
    if (f == current_face) b->current_face = c;
  }
  b->copied_from = this;
  b->copied_from_serial = serial;
  return b;
}

const texturedef_s* SetBrush::texturedef() const {
  static const texturedef_s none = {};
  return faces.next != &faces ? &faces.next->texdef : &none;
}

bool SetBrush::addObject(face_s* face) {
  return linkFace(face, faceRing());
}

bool SetBrush::appendObject(face_s* face) {
  return linkFace(face, faces.prev);
}

bool SetBrush::linkFace(face_s* face, face_s* after) {
  if (num_faces >= MAX_FACES_ON_BRUSH) {
    syserror("Brush with too many faces...");
    DeleteFace(face);
    return false;
  }
  face->next = after->next;
  face->prev = after;
  after->next->prev = face;
  after->next = face;
  num_faces++;
  return true;
}

void SetBrush::unlinkFace(face_s* face) {
  face->prev->next = face->next;
  face->next->prev = face->prev;
  face->next = face->prev = nullptr;
  num_faces--;
  if (current_face == face) current_face = faces.next != &faces ? faces.next : nullptr;
}

// A half-linked face is reported and left alone: unlinking it would follow a null link.
void SetBrush::removeObject(face_s* face) {
  if (face == &faces || (!face->next && !face->prev)) return;
  if (!face->next || !face->prev) {
    syserror("removeObject, face mislinked...");
    return;
  }
  unlinkFace(face);
}

void SetBrush::freeWindings(bool withTextures) {
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    FreeWinding(f->w);
    f->w = nullptr;
    if (withTextures) {
      delete f->qtexture;
      f->qtexture = nullptr;
    }
  }
}

void SetBrush::removeAllFaces() {
  freeWindings(true);
  while (faces.next != &faces) {
    face_s* f = faces.next;
    unlinkFace(f);
    DeleteFace(f);
  }
  current_face = nullptr;
}

void SetBrush::getMins(float* outMins, float* outMaxs) {
  VectorCopy(mins, outMins);
  VectorCopy(maxs, outMaxs);
}

// ==========================================================================
// State
// ==========================================================================

void SetBrush::setInvalid(bool on) {
  setFlag(SB_INVALID, on);
  if (!invalidHold.held) trackInvalid();
  setDrawable();
}

void SetBrush::trackInvalid() { track(flagged.invalid, &SetBrush::invalid_slot, IsInvalid()); }

void SetBrush::setRegioned(bool on) {
  setFlag(SB_REGIONED, on);
  setDrawable();
}

void SetBrush::setDrawable() {
  flags &= ~SB_DRAWABLE;
  if (flags & SB_FILTERED) return;
  if (group >= 0 && set.group_mode && parent && parent->owner && parent->owner->groups &&
      !parent->owner->groups->GetVisible(group))
    return;
  if (set.region_mode && IsRegioned()) return;
  flags |= SB_DRAWABLE;
}

// ==========================================================================
// Windings
// ==========================================================================

void SetBrush::EmitTextureCoordinates(float* point, face_s* face) {
  float s_axis[3], t_axis[3];
  TextureAxisFromPlane(&face->plane, s_axis, t_axis);
  TextureProjectPoint(point, s_axis, t_axis, &face->texdef);
}

brush_shape_t SetBrush::calcWindings() { return calcWindings(Settings_Game()); }


// Whether the solid has a thickness across every face: the farthest corner lies behind each
// face's plane. A solid without volume lies in a plane (or on a line), and some face holds it.
static bool HasVolume(SetBrush* b) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    if (!f->w) continue;
    double deepest = 0;
    for (face_s* g = b->faces.next; g != &b->faces; g = g->next)
      for (int k = 0; g->w && k < g->w->numpoints; k++) {
        double depth = f->dplane.dist - DotProduct(g->w->points[k], f->dplane.normal);
        if (depth > deepest) deepest = depth;
      }
    if (deepest < BRUSH_EPSILON) return false;
  }
  return true;
}

// Planes from the plane points, then each face cut out of its base square by every other face
// (the solid lies behind every plane). An earlier face wins over a later one on the same plane.
// A face whose winding has no width bounds nothing and keeps none, however its edges run.
brush_shape_t SetBrush::calcWindings(game_id_t game) {
  for (int i = 0; i < 3; i++) {
    mins[i] = WORLD_LIMIT;
    maxs[i] = -WORLD_LIMIT;
    center[i] = 0;
  }
  setInvalid(false);
  freeWindings(false);

  face_s* list[MAX_FACES_ON_BRUSH];
  bool planed[MAX_FACES_ON_BRUSH], duplicate[MAX_FACES_ON_BRUSH];
  int n = 0;
  for (face_s* f = faces.next; f != &faces && n < MAX_FACES_ON_BRUSH; f = f->next, n++) {
    list[n] = f;
    planed[n] = duplicate[n] = false;
    double a[3], b[3], normal[3];
    VectorSubtract(f->planepts[0], f->planepts[1], a);
    VectorSubtract(f->planepts[2], f->planepts[1], b);
    CrossProduct(a, b, normal);
    if (normal[0] == 0 && normal[1] == 0 && normal[2] == 0) continue;
    planed[n] = true;
    double length = VectorLength(normal);
    dplane_s& p = f->dplane;
    for (int k = 0; k < 3; k++) {
      p.normal[k] = normal[k] / length;
      f->plane.normal[k] = (float)p.normal[k];
    }
    p.dist = DotProduct(f->planepts[1], p.normal);
    f->plane.dist = (float)p.dist;
    for (int j = 0; j < n; j++) {
      if (!planed[j]) continue;
      // The distances first: they tell most planes apart without a square root.
      if (std::fabs(p.dist - list[j]->dplane.dist) >= PLANE_EPSILON) continue;
      double delta[3];
      VectorSubtract(p.normal, list[j]->dplane.normal, delta);
      if (VectorLength(delta) < PLANE_EPSILON) {
        duplicate[n] = true;
        break;
      }
    }
  }

  bool currentKept = false;
  float sum[3] = {0, 0, 0};
  int counted = 0;
  for (int i = 0; i < n; i++) {
    face_s* f = list[i];
    if (!planed[i] || duplicate[i]) continue;
    if (f == current_face) currentKept = true;
    work_winding_s work;
    bool left = BasePolyForPlane(f, &work);
    for (int j = 0; j < n && left; j++) {
      // A duplicate stands for the earlier face of its plane: cutting by it too would take away
      // that face when the two lie within the duplicate tolerance but beyond the cut's.
      if (j == i || !planed[j] || duplicate[j]) continue;
      const dplane_s& other = list[j]->dplane;
      dplane_s back = {{-other.normal[0], -other.normal[1], -other.normal[2]}, -other.dist};
      left = ClipWorkWinding(&work, &back, BRUSH_EPSILON);
    }
    if (!left) continue;
    winding_s* w = f->w = KeepWorkWinding(&work);
    face_check_t check = CheckFace(f);
    if (check == FACE_EMPTY) {
      FreeWinding(w);
      f->w = nullptr;
      continue;
    }
    if (check == FACE_BROKEN) {
      setInvalid(true);
      mins[0] = WORLD_LIMIT;
      break;
    }
    float centroid[3] = {0, 0, 0};
    for (int k = 0; k < w->numpoints; k++) {
      float* p = w->points[k];
      for (int j = 0; j < 3; j++) {
        float whole = (float)Q_rint(p[j]);
        float diff = p[j] - whole;
        if (std::fabs((double)diff) < SNAP_EPSILON) p[j] = whole;
        if (p[j] < mins[j]) mins[j] = p[j];
        if (p[j] > maxs[j]) maxs[j] = p[j];
      }
      VectorAdd(centroid, p, centroid);
    }
    VectorScale(centroid, 1.0f / w->numpoints, centroid);
    VectorAdd(sum, centroid, sum);
    counted++;
    ModelUI_UpdateTextureTransFlags(f);
    if (game == GAME_QUAKE2)
      for (int k = 0; k < w->numpoints; k++) EmitTextureCoordinates(w->points[k], f);
  }

  brush_shape_t shape = IsInvalid() ? BRUSH_OPEN : BRUSH_SOLID;
  for (int i = 0; i < 3; i++)
    if (mins[i] >= WORLD_LIMIT || maxs[i] <= -WORLD_LIMIT) shape = BRUSH_OPEN;
  if (shape == BRUSH_SOLID && !HasVolume(this)) shape = BRUSH_FLAT;
  if (shape != BRUSH_SOLID) {
    setInvalid(true);
    for (int j = 0; j < 3; j++) mins[j] = maxs[j] = 0;
  }
  if (!currentKept) current_face = faces.next != &faces ? faces.next : nullptr;
  if (!IsInvalid()) VectorScale(sum, 1.0f / counted, center);
  if (PickIndex* index = parent ? parent->linkedIndex() : nullptr) index->brushReshaped(this);
  return shape;
}

// ==========================================================================
// Boxes and texturing
// ==========================================================================

// The texture window's current definition; all zero while there is no texture window.
static void CurrentTextureDef(texturedef_s* td) {
  memset(td, 0, sizeof(*td));
  ModelUI_CurrentTextureDef(td);
}

void SetBrush::setMins(const float* boxMins, const float* boxMaxs) {
  freeWindings(true);
  removeAllFaces();
  for (int i = 0; i < 3; i++) {
    if (boxMaxs[i] - boxMins[i] <= 0) {
      VectorCopy(boxMins, mins);
      VectorCopy(boxMaxs, maxs);
      setInvalid(true);
      return;
    }
  }
  const float corners[4][2] = {{boxMins[0], boxMins[1]}, {boxMins[0], boxMaxs[1]},
                               {boxMaxs[0], boxMaxs[1]}, {boxMaxs[0], boxMins[1]}};
  auto point = [&](int c, bool top, double* out) {
    out[0] = corners[c][0];
    out[1] = corners[c][1];
    out[2] = top ? boxMaxs[2] : boxMins[2];
  };
  for (int k = 0; k < 4; k++) {
    int j = (k + 1) % 4;
    face_s* f = NewFace();
    point(j, true, f->planepts[0]);
    point(k, true, f->planepts[1]);
    point(k, false, f->planepts[2]);
    addObject(f);
  }
  face_s* top = NewFace();
  point(0, true, top->planepts[0]);
  point(1, true, top->planepts[1]);
  point(2, true, top->planepts[2]);
  addObject(top);
  face_s* bottom = NewFace();
  point(2, false, bottom->planepts[0]);
  point(1, false, bottom->planepts[1]);
  point(0, false, bottom->planepts[2]);
  addObject(bottom);

  texturedef_s td;
  CurrentTextureDef(&td);
  setTexturedef(&td);
}

void SetBrush::initOwner(Entity* e, const float* boxMins, const float* boxMaxs, texturedef_s* td) {
  parent = e;
  setMins(boxMins, boxMaxs);
  if (td) setTexturedef(td);
  if (e && entity_classes_i) {
    e->eclass = entity_classes_i->classForName(e->classname);
    if (e->eclass) entity_color = (uint32_t)e->eclass->drawColor();
  }
}

void SetBrush::setTexturedef(texturedef_s* td) {
  if (!td) return;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    f->texdef = *td;
    delete f->qtexture;
    f->qtexture = nullptr;
  }
  calcWindings();
}

void SetBrush::setTexturedef(texturedef_s* td, face_s* face) {
  if (!td || !face) return;
  face->texdef = *td;
  delete face->qtexture;
  face->qtexture = nullptr;
  calcWindings();
}

// ==========================================================================
// Snapping and clean-up
// ==========================================================================

void SetBrush::snapPlanes() {
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    if (!f->w || f->w->numpoints < 3) continue;
    for (int k = 0; k < 3; k++)
      for (int j = 0; j < 3; j++) f->planepts[k][j] = snapToGrid(f->w->points[k][j]);
  }
  calcWindings();
}

void SetBrush::snapSelf() {
  bool changed = false;
  for (face_s* f = faces.next; f != &faces; f = f->next) {
    for (int a = 0; a < 3; a++) {
      float n = f->plane.normal[a];
      if (std::fabs(std::fabs(n) - 1) >= 0.01) continue;
      double c = n > 0 ? 99999 : -99999;
      for (int k = 0; k < 3; k++) {
        double v = f->planepts[k][a];
        if (n > 0 ? v < c : v > c) c = v;
      }
      double snapped = snapToGrid(c);
      for (int k = 0; k < 3; k++) {
        if (f->planepts[k][a] != snapped) changed = true;
        f->planepts[k][a] = snapped;
      }
      break;
    }
  }
  if (changed) calcWindings();
}

void SetBrush::removeUnusedFaces() {
  for (face_s* f = faces.next; f != &faces;) {
    face_s* following = f->next;
    if (!f->w) {
      unlinkFace(f);
      DeleteFace(f);
    }
    f = following;
  }
  if (num_faces < 4) setInvalid(true);
}

// pick.cpp -- what lies under the pointer in a plan view, and the clicks that act on it: the
// hover probe, the brush to drag, selection by ray or centre, texture painting, entity links.
#include "model/pick.h"
#include "core/settings.h"
#include "model/hits.h"
#include "model/brushdrag.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/pickindex.h"
#include "model/vecmath.h"
#include <cmath>
#include <cstring>
#include <vector>

// A brush entered this far from the ray start, or farther, is no candidate of the hover probe,
// the selection or the painting.
static const float PICK_LIMIT = 32767;
// A drag may grab a brush anywhere along a plan-view ray.
static const float GRAB_LIMIT = 65530;

// The plan distance from the ray start to the centre of the brush's bounds.
static float CentreDistance(SetBrush* b, const float* p, int h, int v) {
  float lo[3], hi[3];
  b->getMins(lo, hi);
  float dh = p[h] - (lo[h] + hi[h]) * 0.5f, dv = p[v] - (lo[v] + hi[v]) * 0.5f;
  return std::sqrt(dh * dh + dv * dv);
}

// The brushes the ray may enter, in the order of the map's lists: the index's few for a ray
// along an axis (every plan-view ray), else every brush of the map.
static void RayCandidates(map* m, const float* p, const float* q, std::vector<pickcandidate_t>& out) {
  if (m->pickIndex()->alongRay(p, q, out)) return;
  out.clear();
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) out.push_back({e, b});
}

// Visits every drawable candidate that the ray enters, with its entity, its entry distance and
// the face entered (none when the ray starts inside).
template <typename Visit>
static void EachHit(const std::vector<pickcandidate_t>& candidates, const float* p, const float* q, Visit visit) {
  for (const pickcandidate_t& c : candidates) {
    if (!c.brush->IsDrawable()) continue;
    face_s* face = nullptr;
    float d;
    c.brush->hitByRay(p, q, &d, &face);
    if (d >= 0) visit(c.entity, c.brush, d, face);
  }
}

template <typename Visit>
static void EachHit(map* m, const float* p, const float* q, Visit visit) {
  std::vector<pickcandidate_t> candidates;
  RayCandidates(m, p, q, candidates);
  EachHit(candidates, p, q, visit);
}

// The nearest candidate so far; a later one at the same distance replaces it.
struct pickbest_t {
  float dist;
  SetBrush* brush;
  Entity* entity;
  face_s* face;

  void offer(float d, SetBrush* b, Entity* e, face_s* f) {
    if (d > dist) return;
    dist = d, brush = b, entity = e, face = f;
  }
};

// ==========================================================================
// Hover probe
// ==========================================================================

static bool WithinRadius(const float* plan, const float* point, int h, int v, float radius) {
  float dh = plan[0] - point[h], dv = plan[1] - point[v];
  return std::sqrt(dh * dh + dv * dv) <= radius;
}

// The flag of the first thing under the pointer that a drag can take: a clip point, a camera, a
// brush vertex; null when there is none.
static unsigned char* PointFlag(map* m, mouseobject_t* mo, float* plan, int viewType, int h, int v) {
  for (int i = 0; i < m->clipper.num_points; i++)
    if (WithinRadius(plan, m->clipper.points[i], h, v, 5 / set.scale)) return &mo->clip_point;
  if (set.show_cameras)
    for (int i = 0; i < MAP_CAMERAS; i++)
      if (WithinRadius(plan, m->cameras[i], h, v, set.camera_size * 0.5f / set.scale)) return &mo->camera;
  // The vertex test reads a world point by the view's axes; the depth plays no part in it.
  float pos[3] = {0, 0, 0};
  pos[h] = plan[0], pos[v] = plan[1];
  int across, up, depth;
  GetAxes(viewType, &across, &up, &depth);
  std::vector<pickcandidate_t> nearby;
  if (m->pickIndex()->nearPoint(pos, across, up, PickRadius(), nearby)) {
    for (const pickcandidate_t& c : nearby)
      if (c.brush->IsDrawable() && c.brush->vertexClicked(pos, viewType)) return &mo->vertex;
    return nullptr;
  }
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsDrawable() && b->vertexClicked(pos, viewType)) return &mo->vertex;
  return nullptr;
}

// The brush reported is the one under the pointer, also when the point found belongs to another.
void map::getMouseObject(mouseobject_t* mo, float* p, float* q, float* plan, int viewType, int h, int v) {
  memset(mo, 0, sizeof(*mo));
  if (entities.next == &entities) {
    mo->nothing = 1;
    return;
  }
  pickbest_t best = {PICK_LIMIT, nullptr, nullptr, nullptr};
  EachHit(this, p, q, [&](Entity* e, SetBrush* b, float d, face_s* face) {
    if (set.center_knobs_xy) {
      d = CentreDistance(b, p, h, v);
      if (d < 4.0f) mo->near_centre = 1;
    }
    best.offer(d, b, e, face);
  });
  if (best.dist == PICK_LIMIT) {
    mo->nothing = 1;
    return;
  }

  unsigned char* flag = PointFlag(this, mo, plan, viewType, h, v);
  if (!flag) {
    mo->nothing = 1;
    return;
  }
  *flag = 1;
  mo->brush = best.brush;
  mo->entity = best.entity;
  mo->selected = best.brush->IsSelected();
}

// ==========================================================================
// Grab and selection
// ==========================================================================

// The drag that follows saves its undo record and marks the map when it moves something.
SetBrush* map::grabRay(float* p, float* q) {
  pickbest_t best = {GRAB_LIMIT, nullptr, nullptr, nullptr};
  EachHit(this, p, q, [&](Entity* e, SetBrush* b, float d, face_s* face) {
    if (b->IsSelected()) best.offer(d, b, e, face);
  });
  return best.brush;
}

// Selecting changes no part of the level that is saved: the current entity follows the click
// without marking the map, or every click would bring a save question.
void map::makeCurrentBySelection(Entity* e) {
  Entity* old = current_entity;
  current_entity = e;
  if (e != old) ModelUI_CurrentEntityChanged();
}

static void DeselectAll(map* m) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(false);
}

// The entities' brushes are tried before the world's, so a world brush at the same distance
// wins; with entitiesFirst a hit entity brush keeps the world out of the test.
SetBrush* map::pickSelect(float* p, float* q, int h, int v, bool entitiesFirst, bool byCentre) {
  ClearHits();
  pickbest_t best = {PICK_LIMIT, nullptr, nullptr, nullptr};
  std::vector<pickcandidate_t> candidates;
  RayCandidates(this, p, q, candidates);
  auto pass = [&](bool ofWorld) {
    EachHit(candidates, p, q, [&](Entity* e, SetBrush* b, float d, face_s* face) {
      if ((e == world) != ofWorld) return;
      AddHitBrush(b);
      b->setSaveSelected(b->IsSelected());
      if (byCentre) d = CentreDistance(b, p, h, v);
      best.offer(d, b, e, face);
    });
  };
  pass(false);
  if (world && !(entitiesFirst && best.brush)) pass(true);
  if (best.dist == PICK_LIMIT) return nullptr;

  SetBrush* b = best.brush;
  b->current_face = best.face;
  if (best.entity != current_entity) {
    if (!set.multi_select) DeselectAll(this);
    makeCurrentBySelection(best.entity);
  }
  if (b->IsSelected()) {
    b->setSelected(false);
    return b;
  }
  // A ray that starts inside the brush enters no face: the brush's first face stands for it.
  if (numSelected() == 0 && b->faces.next != &b->faces)
    ModelUI_SetTextureDef(b->texturedefForFace(best.face ? best.face : b->faces.next));
  b->setSelected(true);
  return b;
}

SetBrush* map::selectRay(float* p, float* q, bool entitiesFirst) {
  return pickSelect(p, q, 0, 0, entitiesFirst, false);
}

SetBrush* map::selectKnob(float* p, float* q, int h, int v, bool entitiesFirst) {
  return pickSelect(p, q, h, v, entitiesFirst, true);
}

// ==========================================================================
// Texture painting, entity links, edges
// ==========================================================================

void map::setTextureRay(float* p, float* q, bool wholeBrush) {
  pickbest_t best = {PICK_LIMIT, nullptr, nullptr, nullptr};
  EachHit(this, p, q, [&](Entity* e, SetBrush* b, float d, face_s* face) { best.offer(d, b, e, face); });
  if (best.dist == PICK_LIMIT || !best.entity->isModifiable() || best.brush->IsRegioned()) return;
  // A ray from inside the brush names no face to paint.
  if (!wholeBrush && !best.face) return;
  texturedef_s td;
  if (!ModelUI_CurrentTextureDef(&td)) return;
  modified = 1;
  if (wholeBrush) best.brush->setTexturedef(&td);
  else best.brush->setTexturedef(&td, best.face);
}

bool map::entityConnect(float* p, float* q) {
  Entity* from = current_entity;
  if (!from || from == world) return false;
  selectRay(p, q, true);
  Entity* to = current_entity;
  if (to == from || to == world) return false;
  from->setKey("target", to->get_targetname());
  modified = 1;
  return true;
}

int map::countSelectedBrushesWithEdge(float* a, float* b) {
  int n = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* s = e->objects.next; s != &e->objects; s = s->next)
      if (s->IsDrawable() && s->IsSelected() && s->checkEdgeDragFaces(a, b)) n++;
  }
  return n;
}

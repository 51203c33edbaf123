// mapselection.cpp -- operations on the selection as a whole: copying it into a map of its own,
// turning the camera towards it, the current entity taken from it, the fixed turns and mirrors,
// the selection box and region brush, and one key set on many entities.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/modelui.h"
#include "model/map.h"
#include "model/turnlock.h"
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

static bool HasChosenBrush(Entity* e) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
    if (b->IsChosen()) return true;
  return false;
}

static void CopyChosenBrushes(Entity* from, Entity* to, bool withWindings) {
  for (SetBrush* b = from->objects.next; b != &from->objects; b = b->next) {
    if (!b->IsChosen()) continue;
    SetBrush* c = b->copy();
    c->setParent(to);
    to->addObject(c);
    if (withWindings) c->calcWindings();
  }
}

// ==========================================================================
// Link names of a copy
// ==========================================================================

// Whether some entity other than e has the targetname `name`, letters without case.
static bool TargetNamed(map* m, Entity* e, const char* name) {
  for (Entity* o = m->entities.next; o != &m->entities; o = o->next)
    if (o != e && !strcasecmp(o->targetname, name)) return true;
  return false;
}

// A target that no copied entity answers is dropped. The rest are renamed t0, t1, ... in
// descending order of their names; each entity's new names are worked out from the old ones
// before any is changed, so a link already called t0 can not merge with one renamed t0.
static void RenumberTargets(map* m) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    if (*e->target && !TargetNamed(m, e, e->target)) e->removeKeyPair("target");

  std::vector<std::string> slots;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (!*e->target) continue;
    std::string name(e->target);
    size_t k = 0;
    while (k < slots.size() && strcasecmp(slots[k].c_str(), name.c_str()) > 0) k++;
    if (k < slots.size() && !strcasecmp(slots[k].c_str(), name.c_str())) continue;
    slots.insert(slots.begin() + k, name);
  }
  if (slots.empty()) return;

  auto slotOf = [&](const char* value) {
    for (size_t k = 0; k < slots.size(); k++)
      if (!strcasecmp(slots[k].c_str(), value)) return (int)k;
    return -1;
  };
  struct rename_t {
    Entity* e;
    int target, targetname;
  };
  std::vector<rename_t> renames;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    renames.push_back({e, *e->target ? slotOf(e->target) : -1, *e->targetname ? slotOf(e->targetname) : -1});
  for (const rename_t& r : renames) {
    char name[32];
    if (r.target >= 0) {
      snprintf(name, sizeof(name), "t%i", r.target);
      r.e->setKey("target", name);
    }
    if (r.targetname >= 0) {
      snprintf(name, sizeof(name), "t%i", r.targetname);
      r.e->setKey("targetname", name);
    }
  }
}

// ==========================================================================
// Copy
// ==========================================================================

// The copy leaves this document as it was: it is not marked modified.
void map::copySelection(map** dest, bool withWindings) {
  delete *dest;
  map* c = new map;
  *dest = c;
  delete c->groups;
  c->groups = groups->copy();

  Entity* w = new Entity;
  w->setModifiable(true);
  c->addObject(w);
  c->world = w;

  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (e == world) {
      CopyChosenBrushes(e, w, withWindings);
    } else if (e->objects.next == &e->objects) {
      continue;
    } else if (e->isModifiable()) {
      if (!HasChosenBrush(e)) continue;
      Entity* copy = e->undoCopyNoBrushes();
      copy->source = nullptr;
      copy->source_serial = 0;
      c->addObject(copy);
      CopyChosenBrushes(e, copy, withWindings);
    } else if (e->objects.next->IsSelected()) {
      Entity* copy = e->copy();
      c->addObject(copy);
      if (withWindings)
        for (SetBrush* b = copy->objects.next; b != &copy->objects; b = b->next) b->calcWindings();
    }
  }
  c->makeGlobalPerform(PM_SELECT);
  c->current_entity = w;
  RenumberTargets(c);
}

// ==========================================================================
// Camera and current entity
// ==========================================================================

bool map::lookAtSelection(bool force) {
  if (!force && (!set.look_at_sel || numSelected() == 0)) return false;
  getSelectedCenter();
  const float* c = cameras[current_camera];
  float dx = c[0] - sb_ctr[0], dy = c[1] - sb_ctr[1];
  camera_angles[current_camera][2] = -(float)std::atan2(dx, dy);
  camera_angles[current_camera][1] = -(float)std::atan2(c[2] - sb_ctr[2], std::sqrt(dx * dx + dy * dy));
  return true;
}

// Follows a selection made by box or click, so the map is not marked modified.
void map::UpdateCurrent() {
  if (!set.map_open) return;
  Entity* chosen = world;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    if (e != world && HasChosenBrush(e)) {
      chosen = e;
      break;
    }
  makeCurrentBySelection(chosen);
}

// ==========================================================================
// Fixed turns and mirrors
// ==========================================================================

void map::swapvectors(float* a, float* b) {
  for (int i = 0; i < 3; i++) {
    float old = a[i];
    a[i] = b[i];
    b[i] = -old;
  }
}

// The locked brushes of a brush entity among those a turn by the selection matrix about the
// snapped selection centre will move, measured for texture lock.
static std::vector<TurnLock> LocksOfTurn(map* m) {
  std::vector<TurnLock> locks;
  if (set.disable_rotation_texlock) return locks;
  m->getSelectedCenter();
  float o[3], turn[4][4] = {};
  for (int i = 0; i < 3; i++) o[i] = (float)snapToGrid(sb_ctr[i]);
  const float* rows[3] = {sel_x, sel_y, sel_z};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) turn[r][c] = rows[r][c];
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (e->isModifiable() && b->IsDrawable() && b->IsSelected() && b->IsLocked() && !b->IsInvalid())
        locks.emplace_back(b, turn, o);
  return locks;
}

// The selection matrix starts as the identity; a and b are swapped for a turn, or the matrix
// mirrors mirrorAxis. Only a brush entity's brushes move, a mirror also turning their faces round;
// a turn keeps the textures of locked brushes in place. The document counts as changed either way.
void map::fixedTurn(float* a, float* b, int mirrorAxis) {
  float* rows[3] = {sel_x, sel_y, sel_z};
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 3; c++) rows[r][c] = r == c ? 1.0f : 0.0f;
  if (a) swapvectors(a, b);
  else rows[mirrorAxis][mirrorAxis] = -1;
  ensureCurrent();
  if (current_entity && current_entity->isModifiable()) {
    std::vector<TurnLock> locks;
    if (a) locks = LocksOfTurn(this);
    transformSelection();
    if (!a) makeSelectedPerform(PM_FLIPNORMALS);
    for (TurnLock& l : locks) l.apply();
  }
  modified = 1;
}

void map::rotate_x() { fixedTurn(sel_y, sel_z, 0); }
void map::rotate_y() { fixedTurn(sel_x, sel_z, 0); }
void map::rotate_z() { fixedTurn(sel_x, sel_y, 0); }
void map::flip_x() { fixedTurn(nullptr, nullptr, 0); }
void map::flip_y() { fixedTurn(nullptr, nullptr, 1); }
void map::flip_z() { fixedTurn(nullptr, nullptr, 2); }

// ==========================================================================
// Selection box and region
// ==========================================================================

void map::selbox(int code) {
  if (numSelected() != 1) return;
  SetBrush* box = selectedBrush();
  for (int i = 0; i < 3; i++) select_min[i] = box->mins[i], select_max[i] = box->maxs[i];
  box->remove();
  delete box;
  modified = 1;
  makeUnselectedPerform(code);
}

void map::selectCompletelyInside() {
  modified = 1;
  selbox(PM_SELECTCOMPLETE);
}

void map::selectPartiallyInside() {
  modified = 1;
  selbox(PM_SELECTPARTIAL);
}

void map::makeRegion(int code, const char* label) {
  if (numSelected() != 1) return;
  saveForUndo(label, UNDO_MODE_SELECTION);
  SetBrush* b = selectedBrush();
  float lo[3], hi[3];
  for (int i = 0; i < 3; i++) lo[i] = b->mins[i], hi[i] = b->maxs[i];
  b->remove();
  delete region_brush;
  region_brush = b;
  bool widen = set.region_ignore == 1 ||
               (set.region_ignore == 0 &&
                Prompt_MessageBox(nullptr, "Ignore Region Brush Height ? ", "ZEK Region",
                                  PROMPT_YESNO | PROMPT_ICONWARNING) == PROMPT_IDYES);
  int axis = ModelUI_PlanDepthAxis();
  if (widen && axis >= 0) {
    lo[axis] = -set.world_minmax;
    hi[axis] = set.world_minmax;
    region_brush->setMins(lo, hi);
  }
  modified = 1;
  region = 1;
  makeGlobalPerform(code);
}

void map::makeRegionBrush() { makeRegion(PM_REGION, "Make Region"); }
void map::makeRegionBrushPartial() { makeRegion(PM_REGIONPARTIAL, "Make Region Partial"); }

// ==========================================================================
// Keys of many entities and classes after a reload
// ==========================================================================

void map::GlobalSetKey(const char* key, const char* value) {
  if (!key || !*key || !value || !*value) return;
  const char* question = nullptr;
  if (!strcasecmp(key, "classname")) question = "Are you sure you want to set 'classname' globally?";
  else if (!strncasecmp(key, "target", 6)) question = "Are you sure you want to set 'target' or 'targetname' globally?";
  if (question && Prompt_MessageBox(nullptr, question, "ZEK Set Key Pair", PROMPT_YESNO) != PROMPT_IDYES) return;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    if (e != world && HasChosenBrush(e)) e->editKey(key, value);
}

void map::lookUpClasses() {
  for (Entity* e = entities.next; e != &entities; e = e->next)
    e->eclass = entity_classes_i ? entity_classes_i->classForName(e->classname) : nullptr;
}

// undo.cpp -- the map's one undo record: taking it before a change, restoring it, freeing it.
#include "core/settings.h"
#include "core/sysui.h"
#include "model/group.h"
#include "model/map.h"
#include "model/modelui.h"
#include "model/pickindex.h"
#include <cstdio>
#include <cstring>

// ==========================================================================
// Matching copies with their sources
// ==========================================================================

// The copy's source entity while it is still in m: the same address and the same serial, so an
// entity made later at a freed entity's address is never taken for it.
static Entity* LiveSource(map* m, Entity* copy) {
  Entity* o = copy->source;
  if (!o || !m->lookForEntity(o) || o->serial != copy->source_serial) return nullptr;
  return o;
}

// Only a brush that o's list holds is read: any other may be freed already.
static SetBrush* LiveSourceBrush(map* m, Entity* o, SetBrush* copy) {
  SetBrush* b = copy->copied_from;
  if (!b || m->pickIndex()->holder(b) != o || b->serial != copy->copied_from_serial) return nullptr;
  return b;
}

// The brush of m at that address, or null: the 3D view's pick may name a brush freed since.
static SetBrush* BrushOfMap(map* m, SetBrush* b) {
  return b && m->pickIndex()->holder(b) ? b : nullptr;
}

// ==========================================================================
// Taking a record
// ==========================================================================

// Copies link at the head of their lists, so each list comes out reversed; an undo record turns
// them back, so that undoing gives the document, and the file saved from it, its old order.
template <class T> static void ReverseRing(T* sentinel) {
  T* n = sentinel;
  do {
    T* next = n->next;
    n->next = n->prev;
    n->prev = next;
    n = next;
  } while (n != sentinel);
}

static void InSourceOrder(Entity* copy) {
  copy->reversePairs();
  ReverseRing(&copy->objects);
  for (SetBrush* b = copy->objects.next; b != &copy->objects; b = b->next) ReverseRing(b->faceRing());
}

// A copy of b joins its entity's copy, its faces in b's order.
static void CopyBrushInto(Entity* copy, SetBrush* b) {
  SetBrush* c = b->copy();
  c->brush_number = b->brush_number;
  ReverseRing(c->faceRing());
  c->setParent(copy);
  copy->addObject(c);
}

// Kind 1: the brush's entity without brushes, holding a copy of the brush; false for a brush
// without an owner entity.
static bool TakeBrush(undoinfo_s* u, SetBrush* b) {
  if (!b || !b->parent) return false;
  u->kind = UNDO_BRUSH;
  u->entity_copy = b->parent->undoCopyNoBrushes();
  CopyBrushInto(u->entity_copy, b);
  return true;
}

static void FreeEntityCopy(Entity* e) {
  e->freeObjects(1);
  delete e;
}

// Kind 3: one entity copy per entity holding selected brushes (drawable or not), with copies of
// those brushes. The array is sized from the entities met, not from the threshold, since hidden
// selected brushes are copied too. False for a brush without an owner entity.
static bool TakeSelection(map* m, undoinfo_s* u) {
  int holders = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsSelected()) {
        if (!b->parent) return false;
        holders++;
        break;
      }
  u->kind = UNDO_SELECTION;
  u->entity_copies = new Entity*[holders > 0 ? holders : 1];
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    Entity* copy = nullptr;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsSelected()) continue;
      if (!b->parent) return false;
      if (!copy) copy = u->entity_copies[u->entity_copy_count++] = e->undoCopyNoBrushes();
      CopyBrushInto(copy, b);
    }
  }
  return true;
}

// Above the threshold with nothresholdundo set the user chose no whole-map copy: no record is
// taken, and the status line says so before the change. An older whole-map record (a kept
// checkpoint) still restores a map as it was and stays; a partial one would not, and goes.
static void RefuseLargeRecord(map* m, int selected) {
  if (m->undo && m->undo->kind != UNDO_MAP) m->RemoveUndo();
  char text[160];
  snprintf(text, sizeof text, "No undo step for %d selected brushes (nothresholdundo is set)%s", selected,
           m->undo ? "; Undo goes back to the earlier copy of the map" : "");
  SysUI_StatusText(text, STATUS_DRAW_PROGRESS);
}

bool map::refusesRecord(undo_mode_t mode) {
  return mode == UNDO_MODE_SELECTION && set.nothresholdundo && numSelectedTotal() > set.undo_threshold;
}

void map::saveForUndo(const char* label, undo_mode_t mode) {
  int n = numSelectedTotal();
  if (refusesRecord(mode)) {
    RefuseLargeRecord(this, n);
    return;
  }
  RemoveUndo();
  if (mode == UNDO_MODE_DROP) return;
  undoinfo_s* u = new undoinfo_s();
  snprintf(u->label, sizeof(u->label), "%s", label ? label : "");
  undo = u;

  bool taken = false;
  if (mode == UNDO_MODE_PICKED) {
    taken = TakeBrush(u, BrushOfMap(this, ModelUI_PickedBrush()));
  } else if (mode == UNDO_MODE_GROUPS) {
    u->kind = UNDO_GROUPS;
    u->group_copy = groups->copy();
    taken = true;
  } else if (mode == UNDO_MODE_SELECTION) {
    if (n == 1) {
      taken = TakeBrush(u, selectedBrush());
    } else if (n > 1 && n <= set.undo_threshold) {
      taken = TakeSelection(this, u);
    }
  }
  if (taken) return;

  // Whatever a partial record holds goes; the whole map is taken instead.
  char kept[64];
  memcpy(kept, u->label, sizeof(kept));
  keepUndoCopy(undoCopy(), kept);
}

void map::keepUndoCopy(map* copy, const char* label) {
  RemoveUndo();
  undoinfo_s* u = new undoinfo_s();
  snprintf(u->label, sizeof(u->label), "%s", label ? label : "");
  u->kind = UNDO_MAP;
  u->map_copy = copy;
  undo = u;
}

map* map::undoCopy() {
  map* c = new map;
  delete c->groups;
  c->groups = groups->copy();
  c->clipper = clipper;
  delete[] c->wads;
  c->wads = nullptr;
  // From the last entity back, since each copy links at the head.
  for (Entity* e = entities.prev; e != &entities; e = e->prev) {
    Entity* copy = e->undoCopy();
    InSourceOrder(copy);
    c->addObject(copy);
    if (e == world) c->world = copy;
    if (e == current_entity) c->current_entity = copy;
  }
  c->numentities = numentities;
  c->modified = modified;
  memcpy(c->new_mins, new_mins, sizeof(new_mins));
  memcpy(c->new_maxs, new_maxs, sizeof(new_maxs));
  memcpy(c->cameras, cameras, sizeof(cameras));
  memcpy(c->camera_angles, camera_angles, sizeof(camera_angles));
  c->current_camera = current_camera;
  c->region = region;
  c->region_brush = region_brush ? region_brush->copy() : nullptr;
  c->map_type = map_type;
  return c;
}

// ==========================================================================
// Restoring
// ==========================================================================

void map::undoGetRest(map* copy) {
  snprintf(copy->name, sizeof(copy->name), "%s", name);
  snprintf(copy->current_texture, sizeof(copy->current_texture), "%s", current_texture);
  snprintf(copy->current_texdir, sizeof(copy->current_texdir), "%s", current_texdir);
  delete[] copy->favorites;
  delete[] copy->frequents;
  delete[] copy->wads;
  copy->favorites = favorites, favorites = nullptr;
  copy->frequents = frequents, frequents = nullptr;
  copy->favorite_names = favorite_names, favorite_names = nullptr;
  copy->favorite_count = favorite_count, favorite_count = 0;
  copy->texture_list = texture_list, texture_list = nullptr;
  copy->texture_count = texture_count, texture_count = 0;
  copy->wads = wads, wads = nullptr;
  copy->numwads = numwads, numwads = 0;

  modified = 0;
  current_entity = nullptr;
  while (entities.next != &entities) {
    Entity* e = entities.next;
    removeObject(e);
    e->freeObjects(1);
    delete e;
  }
  world = nullptr;
  numentities = 0;
  delete groups;
  groups = nullptr;
  clipper = Clipper();
}

static void RecalcAll(Entity* e) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->calcWindings();
}

// Brush copy b goes into o in place of its source, when that still exists; true when both are
// selected (or there is no source).
static bool PutBack(map* m, Entity* o, Entity* from, SetBrush* b) {
  SetBrush* src = LiveSourceBrush(m, o, b);
  bool selected = b->IsSelected() && (!src || src->IsSelected());
  from->removeObject(b);
  b->copied_from = nullptr;
  b->copied_from_serial = 0;
  b->setParent(o);
  if (src) {
    o->addObjectBefore(b, src);
    o->removeObject(src);
    delete src;
  } else {
    o->addObject(b);
  }
  b->calcWindings();
  return selected;
}

// An entity copy whose source is gone comes back as a new entity of m; true when all its brushes
// are selected.
static bool Readmit(map* m, Entity* e) {
  e->source = nullptr;
  e->source_serial = 0;
  m->addObject(e);
  RecalcAll(e);
  bool selected = true;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) selected = selected && b->IsSelected();
  return selected;
}

// Puts every brush of entity copy e back into its source in m, or e itself when that is gone;
// true when only selected brushes changed.
static bool RestoreEntity(map* m, Entity* e) {
  Entity* o = LiveSource(m, e);
  if (!o) return Readmit(m, e);
  bool selected = true;
  while (e->objects.next != &e->objects) selected = PutBack(m, o, e, e->objects.next) && selected;
  delete e;
  return selected;
}

bool map::Undo(map* m, map** replacement) {
  if (replacement) *replacement = nullptr;
  undoinfo_s* u = m->undo;
  // A whole-map record can only be restored into a new document that the caller takes.
  if (!u || (u->kind == UNDO_MAP && !replacement)) return false;
  m->undo = nullptr;
  bool selectionOnly = false;
  switch (u->kind) {
  case UNDO_MAP: {
    map* c = u->map_copy;
    m->undoGetRest(c);
    // The sources were freed with m's entities: the restored document keeps no link to them.
    for (Entity* e = c->entities.next; e != &c->entities; e = e->next) {
      e->source = nullptr;
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->copied_from = nullptr;
      RecalcAll(e);
    }
    if (c->region_brush) c->region_brush->calcWindings();
    // The document now differs from what the file may hold since the record was taken.
    c->modified = 1;
    *replacement = c;
    break;
  }
  case UNDO_BRUSH:
    selectionOnly = RestoreEntity(m, u->entity_copy);
    m->modified = 1;
    break;
  case UNDO_GROUPS:
    delete m->groups;
    m->groups = u->group_copy;
    m->modified = 1;
    ModelUI_GroupsChanged();
    break;
  case UNDO_SELECTION:
    selectionOnly = true;
    for (int i = 0; i < u->entity_copy_count; i++)
      selectionOnly = RestoreEntity(m, u->entity_copies[i]) && selectionOnly;
    delete[] u->entity_copies;
    m->modified = 1;
    break;
  }
  delete u;
  return selectionOnly;
}

// ==========================================================================
// Freeing
// ==========================================================================

void map::RemoveUndo() {
  undoinfo_s* u = undo;
  if (!u) return;
  undo = nullptr;
  delete u->map_copy;
  if (u->entity_copy) FreeEntityCopy(u->entity_copy);
  delete u->group_copy;
  for (int i = 0; i < u->entity_copy_count; i++) FreeEntityCopy(u->entity_copies[i]);
  delete[] u->entity_copies;
  delete u;
}

// map.cpp -- the map document: entity list, clean-up, selection queries and the new-brush box.
#include "model/map.h"
#include "model/pickindex.h"
#include "core/parse.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/group.h"
#include "model/maplist.h"
#include "model/modelui.h"
#include <cmath>
#include <cstdio>
#include <cstring>

// Keeps a map's entities in a circular list whose head is a member of the map, and answers
// questions about the brushes chosen in it. linkEntity and removeObject keep the entity count, the
// modified flag and the pick index in step, so entities should enter and leave the list through
// them. Queries for chosen brushes go through the pick index, which is built on first use, while
// the box and centre calculations walk the lists. The globals below carry values between map and
// brush methods, so they must be set just before the call that reads them.
float sb_ctr[3];
int BBoxCount;
float sb_translate[3];
float sel_x[3], sel_y[3], sel_z[3];
float sb_mins[3], sb_maxs[3];
Entity* sb_newowner;
float select_min[3], select_max[3];
int select_deselect;
float sb_floor_dir;
float sb_floor_dist;
bool splitSelect = true;

int snapToGrid(float v) {
  int grid = set.gridsize;
  // With a grid of 16, 30 / 16 = 1.875 rounds to 2 and gives 32.
  return grid * Q_rint(v / grid);
}

map* CurrentMap() {
  return set.map_open ? map_i[set.map_current] : nullptr;
}

map* OpenMap() { return set.map_open ? CurrentMap() : nullptr; }

// The entity window follows the current entity of the map it shows.
static void TellEntityWindow() {
  ModelUI_CurrentEntityChanged();
}

// ==========================================================================
// Construction
// ==========================================================================

map::map()
    : numentities(0), modified(0), name{}, world(nullptr), current_entity(nullptr),
      new_mins{0, 0, 0}, new_maxs{80, 80, 80}, groups(new Group), current_camera(0), region(0),
      region_brush(nullptr), wads(new texWad*[MAP_TEXTURE_SLOTS]()), numwads(0), texture_list(nullptr), texture_count(0),
      favorites(nullptr), frequents(nullptr), favorite_names(nullptr), favorite_count(0), map_type(0), undo(nullptr) {
  // An empty list is the head linked to itself, which is what every walk tests for to stop.
  entities.next = entities.prev = &entities;
  for (int i = 0; i < MAP_CAMERAS; i++) {
    cameras[i][0] = 0, cameras[i][1] = -128, cameras[i][2] = 128;
    camera_angles[i][0] = 0, camera_angles[i][1] = 0, camera_angles[i][2] = (float)3.14159265358979;
  }
}

map::~map() {
  // The index goes first and its pointer is cleared, so that the removals below do not update it
  // entity by entity.
  delete pick_index;
  pick_index = nullptr;
  RemoveUndo();
  while (entities.next != &entities) {
    Entity* e = entities.next;
    // Unlinking before the delete moves the head on to the next entity, which is how the loop
    // advances.
    removeObject(e);
    e->freeObjects(1);
    delete e;
  }
  // Both would otherwise still point at deleted entities.
  world = current_entity = nullptr;
  delete groups;
  delete[] frequents;
  delete[] favorites;
  for (int i = 0; i < favorite_count; i++) delete[] favorite_names[i];
  delete[] favorite_names;
  // The animation chains the texture store attached for this map's set go with it.
  for (int i = 0; i < texture_count; i++) ModelUI_ReleaseAnimationChain(texture_list[i]);
  delete[] texture_list;
  // Only the pointer array is freed here, not the texture sources it points to.
  delete[] wads;
  delete region_brush;
}

void map::UnloadTextures() {
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        delete f->qtexture;
        // Each face owns its cached record, so the pointer must be cleared or a later delete would
        // free it twice.
        f->qtexture = nullptr;
      }
}

game_id_t map::game() const { return Settings_Game(); }

void map::newMap(game_id_t game) {
  groups->ClearGroups();
  Entity* w = new Entity;
  w->initClass("worldspawn");

  const char* list = set.default_wad;
  numwads = 0;
  // The default list is split at semicolons: "a.wad;b.wad" takes two passes and fills two slots.
  // Entries beyond MAP_TEXTURE_SLOTS are ignored.
  for (const char* entry = list; numwads < MAP_TEXTURE_SLOTS;) {
    const char* end = strchr(entry, ';');
    size_t length = end ? (size_t)(end - entry) : strlen(entry);
    char path[128];
    // The precision limits the copy to this entry, since the text runs on past its semicolon. A
    // path over 127 characters is cut.
    snprintf(path, sizeof(path), "%.*s", (int)length, entry);
    char base[128];
    ExtractFileBase(path, base, 0);
    wads[numwads++] = ModelUI_TextureSource(base, path, game);
    if (!end) break;
    entry = end + 1;
  }
  if (!Game_Profile(game).texture_dirs) w->setKey("wad", set.default_wad);

  addObject(w);
  world = w;
  current_entity = w;
  TellEntityWindow();
  ModelUI_GroupsChanged();
  ModelUI_SetUpMap(this);
  // This has to come after addObject, which marks the map as modified.
  modified = 0;
  map_type = game;
}

// ==========================================================================
// Entity list
// ==========================================================================

// A linked entity may belong to another list: deleting it here would leave that list dangling,
// so it is reported and left where it is.
void map::addObject(Entity* e) {
  // Linking after the head makes the entity the first of the list.
  linkEntity(e, &entities);
}

void map::appendObject(Entity* e) {
  // The head's prev is the last entity, or the head itself in an empty list, so both cases append
  // correctly.
  linkEntity(e, entities.prev);
}

void map::linkEntity(Entity* e, Entity* after) {
  if (e->next || e->prev) {
    syserror("addObject, already in a list");
    return;
  }
  e->next = after->next;
  e->prev = after;
  // The old successor is reached through after->next, so it must be relinked before the next line
  // overwrites that pointer.
  after->next->prev = e;
  after->next = e;
  e->owner = this;
  numentities++;
  modified = 1;
  // An index that does not exist yet needs no update; it is created from the map when first asked
  // for.
  if (pick_index) pick_index->entityLinked(e);
}

PickIndex* map::pickIndex() {
  if (!pick_index) pick_index = new PickIndex(this);
  return pick_index;
}

void map::removeObject(Entity* e) {
  // The list head and an entity that is in no list are passed over silently, so removing an entity
  // twice does no harm.
  if (e == &entities || (!e->next && !e->prev)) return;
  if (!e->next || !e->prev) {
    syserror("removeObject, object mislinked...");
    return;
  }
  e->prev->next = e->next;
  e->next->prev = e->prev;
  // Two null links mark the entity as unlinked, which linkEntity requires before it accepts it
  // again.
  e->next = e->prev = nullptr;
  numentities--;
  modified = 1;
  if (pick_index) pick_index->entityUnlinked(e);
  if (current_entity == e) {
    // The world takes over as current entity. When the world itself is removed, both pointers
    // still name it and the window is not told, so the caller must reset them.
    current_entity = world;
    if (world != e) TellEntityWindow();
  }
}

bool map::lookForEntity(Entity* e) {
  // Only addresses are compared and e is never read, so a pointer to an entity that may already be
  // deleted can be tested.
  for (Entity* x = entities.next; x != &entities; x = x->next)
    if (x == e) return true;
  return false;
}

void map::cleanUpInvalidObjects() {
  std::vector<pickcandidate_t> invalid;
  // The brushes are gathered in a separate vector first, so that deleting them does not disturb
  // the sequence being walked.
  if (!InvalidBrushes().empty()) pickIndex()->held(InvalidBrushes(), invalid);
  for (const pickcandidate_t& c : invalid) {
    c.entity->removeObject(c.brush);
    delete c.brush;
  }
  for (Entity* e = entities.next; e != &entities;) {
    // The successor is taken now because e may be deleted below.
    Entity* following = e->next;
    if (e->empty_flag) {
      if (e == world) {
        // The world entity must stay even when flagged empty, so only its flag is reset.
        e->empty_flag = false;
      } else {
        removeObject(e);
        delete e;
      }
    }
    e = following;
  }
}

// ==========================================================================
// Selection queries
// ==========================================================================

void map::ensureCurrent() {
  if (!current_entity) current_entity = world;
}

// With nothing selected this gives null, which callers read as no brushes, and the index is not
// built needlessly.
PickIndex* map::selectionIndex() { return SelectedBrushes().empty() ? nullptr : pickIndex(); }

SetBrush* map::selectedBrush() {
  if (entities.next == &entities) return nullptr;
  ensureCurrent();
  PickIndex* index = selectionIndex();
  return index ? index->firstChosen(current_entity, world) : nullptr;
}

int map::numSelected() {
  if (entities.next == &entities) return 0;
  ensureCurrent();
  PickIndex* index = current_entity ? selectionIndex() : nullptr;
  // Only brushes of the current entity are counted here; numSelectedTotal covers the whole index.
  return index ? index->countChosen(current_entity) : 0;
}

int map::numSelectedTotal() {
  PickIndex* index = selectionIndex();
  return index ? index->countChosen() : 0;
}

void map::chosenBrushes(std::vector<pickcandidate_t>& out) {
  out.clear();
  if (PickIndex* index = selectionIndex()) index->chosen(out);
}

int map::numBrushes() {
  int n = 0;
  // The entities' own counters are summed, so brushes that are not drawable count too.
  for (Entity* e = entities.next; e != &entities; e = e->next) n += e->numobjects;
  return n;
}

void map::getSelectedCenter() {
  sb_ctr[0] = sb_ctr[1] = sb_ctr[2] = 0;
  BBoxCount = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsChosen()) b->addToBBoxCtr();
  // One brush needs no division, and with none the centre stays at the origin.
  if (BBoxCount > 1)
    for (int i = 0; i < 3; i++) sb_ctr[i] /= BBoxCount;
}

void map::getCenter(float* out) {
  out[0] = out[1] = out[2] = 0;
  if (entities.next == &entities) return;
  // If the current entity has a chosen brush, only selected brushes shape the box; otherwise all
  // drawable ones do.
  bool selectedOnly = numSelected() != 0;
  // The box starts inside out, so the first brush sets both corners. If no brush counts, the
  // limits cancel out and the result is the origin.
  float lo[3] = {WORLD_LIMIT, WORLD_LIMIT, WORLD_LIMIT};
  float hi[3] = {-WORLD_LIMIT, -WORLD_LIMIT, -WORLD_LIMIT};
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsDrawable() || (selectedOnly && !b->IsSelected())) continue;
      for (int i = 0; i < 3; i++) {
        if (b->mins[i] < lo[i]) lo[i] = b->mins[i];
        if (b->maxs[i] > hi[i]) hi[i] = b->maxs[i];
      }
    }
  for (int i = 0; i < 3; i++) out[i] = (lo[i] + hi[i]) * 0.5f;
}

void map::snapSelected(int mode) {
  modified = 1;
  int answer = 0;  // 0 not asked yet
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsChosen()) continue;
      if (!e->isModifiable()) {
        // The question comes up at the first brush that needs it, and the answer then holds for
        // the rest.
        if (!answer)
          answer = Prompt_MessageBox(nullptr, "Snap Entities to Their Centers?",
                                     "ZEK - Snap Selected", PROMPT_YESNO);
        if (answer != PROMPT_IDYES) continue;
        int grid = set.gridsize;
        for (int i = 0; i < 3; i++) {
          float centre = (b->mins[i] + b->maxs[i]) * 0.5f;
          // translate works from this offset, not from a target position. With a grid of 16 and a
          // brush from 10 to 30, the centre 20 snaps to 16 and the offset is -4.
          sb_translate[i] = grid * Q_rint(centre / grid) - centre;
        }
        b->translate();
      } else if (mode == 0) {
        b->snapSelf();
      } else if (mode == 1) {
        b->snapPlanes();
      }
    }
  // Clean-up deletes brushes, so it has to wait until the walk over them is finished.
  cleanUpInvalidObjects();
}

void map::groupSwap(int a, int b) {
  // Group 0 and numbers outside the table are never swapped.
  if (!set.map_open || a < 1 || b < 1 || a >= groups->count || b >= groups->count) return;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* s = e->objects.next; s != &e->objects; s = s->next) {
      if (s->group == a) s->group = b;
      else if (s->group == b) s->group = a;
    }
}

// ==========================================================================
// Current entity, new-brush box and eye
// ==========================================================================

void map::setCurrentEntity(Entity* e) {
  modified = 1;
  Entity* old = current_entity;
  current_entity = e;
  // The window is told only about a real change, although the map is marked modified either way.
  if (e != old) TellEntityWindow();
}

// Values at or beyond the limit leave that axis as it was.
void map::setCurrentMinZ(const float* v) {
  modified = 1;
  // All three axes are handled, and the limit is tested before snapping. With a grid of 16, the
  // point (-5000, 10, 30) leaves x alone and sets y to 16 and z to 32.
  for (int i = 0; i < 3; i++)
    if (v[i] > -4032) new_mins[i] = (float)snapToGrid(v[i]);
  ModelUI_ShowNewBrushBox(new_mins, new_maxs);
}

void map::setCurrentMaxZ(const float* v) {
  modified = 1;
  for (int i = 0; i < 3; i++)
    if (v[i] < 4032) new_maxs[i] = (float)snapToGrid(v[i]);
  ModelUI_ShowNewBrushBox(new_mins, new_maxs);
}

void map::MoveEyePosition(const float* point, int flag) {
  if (!flag || !set.map_open) return;
  float eye[3];
  // The eye keeps its stored offset from the point: 100 with an offset of 20 puts it at 80.
  for (int i = 0; i < 3; i++) eye[i] = point[i] - set.lock_camera_offset[i];
  ModelUI_SetEye(eye);
  set.redraw_xy = 1;
}

void map::UpdateMapVisibility() {
  if (!set.map_open) return;
  modified = 1;
  // Each brush works out its own drawable state, so this is needed after a change that affects
  // many brushes at once.
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setDrawable();
}

// mappaste.cpp -- the clipboard map pasted into a document, the selection cloned in place, and the
// selection made into a new entity.
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/editui.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/modelui.h"
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

map* copymap = nullptr;


// ==========================================================================
// The group new brushes join
// ==========================================================================

// The chosen row of the group window; with group mode on and that group hidden, the user may
// show it first. Either answer brings every brush's visibility up to date.
static int NewBrushGroup(map* m, const char* question, const char* caption) {
  int g = EditUI_ChosenGroup(m->groups->count);
  if (!EditUI_HasGroupWindow() || !set.group_mode || m->groups->GetVisible(g)) return g;
  if (Prompt_MessageBox(nullptr, question, caption, PROMPT_YESNO | PROMPT_ICONQUESTION) == PROMPT_IDYES) {
    m->groups->SetVisible(g, 1);
    ModelUI_GroupsChanged();
  }
  m->UpdateMapVisibility();
  return g;
}

// ==========================================================================
// Paste
// ==========================================================================

// The number of a link name made by a copy: "t" and decimal digits only, at most nine of them so
// that adding the paste offset stays within an int. Other names ("tower") are not numbered.
static bool LinkNumber(const char* name, int* n) {
  if (name[0] != 't' || !name[1] || strlen(name + 1) > 9) return false;
  for (const char* c = name + 1; *c; c++)
    if (!isdigit((unsigned char)*c)) return false;
  *n = atoi(name + 1);
  return true;
}

static void Renumber(Entity* e, const char* key, const char* value, int offset) {
  int n;
  if (!LinkNumber(value, &n)) return;
  char name[32];
  snprintf(name, sizeof(name), "t%i", n + offset);
  e->setKey(key, name);
}

// Pasted links are renumbered above every numbered link of the document, so they never join an
// existing chain; named links keep their names.
void map::pasteSelection() {
  if (!copymap) return;
  modified = 1;
  int group = NewBrushGroup(this, "Pasting to an invisible group, make group visible?", "ZEK - Paste");
  makeGlobalPerform(PM_DESELECT);
  sb_translate[0] = (float)set.clone_delta_x;
  sb_translate[1] = (float)set.clone_delta_y;
  sb_translate[2] = 0;

  int highest = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    int n;
    if (e != world && LinkNumber(e->targetname, &n) && n > highest) highest = n;
  }
  int offset = highest + 1;

  auto place = [&](SetBrush* b) {
    b->translate();
    b->setSelected(true);
    b->group = group;
  };
  // As after a clone, the pasted entity is current (the entity window shows what was just added),
  // the world when world brushes came along.
  Entity* last = nullptr;
  bool worldPasted = false;
  for (Entity* e = copymap->entities.next; e != &copymap->entities; e = e->next) {
    if (e == copymap->world) {
      worldPasted = worldPasted || e->objects.next != &e->objects;
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
        SetBrush* c = b->copy();
        c->setParent(world);
        place(c);
        world->addObject(c);
        c->setDrawable();
      }
      continue;
    }
    Entity* c = e->copy();
    Renumber(c, "targetname", c->targetname, offset);
    Renumber(c, "target", c->target, offset);
    addObject(c);
    for (SetBrush* b = c->objects.next; b != &c->objects; b = b->next) {
      place(b);
      b->setDrawable();
    }
    last = c;
  }
  setCurrentEntity(last && !worldPasted ? last : world);
}

// ==========================================================================
// Clone
// ==========================================================================

void map::cloneSelection() {
  modified = 1;
  if (set.clone_delta_disable) {
    sb_translate[0] = sb_translate[1] = 0;
  } else {
    sb_translate[0] = (float)(set.clone_delta_x ? set.clone_delta_x : set.gridsize);
    sb_translate[1] = (float)(set.clone_delta_y ? set.clone_delta_y : set.gridsize);
  }
  sb_translate[2] = 0;

  bool worldCloned = false;
  if (world) {
    // Copies link at the head of the list, so the walk never meets them.
    for (SetBrush* b = world->objects.next; b != &world->objects; b = b->next) {
      if (!b->IsChosen()) continue;
      SetBrush* c = b->copy();
      c->setSelected(true);
      c->translate();
      world->addObject(c);
      b->setSelected(false);
      worldCloned = true;
    }
  }

  // Copies link at the head of the list, so the walk never meets them.
  Entity* last = nullptr;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (e == world || !e->numobjects) continue;
    bool any = false;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) any = any || b->IsChosen();
    if (!any) continue;
    Entity* c = e->copy();
    addObject(c);
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(false);
    for (SetBrush* b = c->objects.next; b != &c->objects; b = b->next) {
      b->translate();
      b->setSelected(true);
    }
    last = c;
  }
  setCurrentEntity(last && !worldCloned ? last : world);
}

// ==========================================================================
// Make entity
// ==========================================================================

void map::makeEntity() {
  ensureCurrent();
  if (current_entity != world) {
    SysUI_Help("Make Entity...", "Can't make an entity inside another entity");
    return;
  }
  const char* name = EditUI_SpawnName();
  if (!strcasecmp(name, "worldspawn")) {
    SysUI_Help("Make Entity", "Can't make another world entity!");
    return;
  }
  int group = NewBrushGroup(this, "Creating entity in an invisible group, make group visible?",
                            "ZEK - Make Entity");
  EntityClass* ec = entity_classes_i ? entity_classes_i->classForName(name) : nullptr;
  bool known = ec && ec != entity_classes_i->default_class;
  bool seeded = numSelected() == 0;
  if (seeded && (!known || ec->getesize() != 1)) {
    Prompt_MessageBox(nullptr, "Cannot create variable sized entities without seed brush(es)...",
                      "ZEK - Make Entity", PROMPT_OK | PROMPT_ICONWARNING);
    return;
  }
  // The record comes before the seed, so undo gives back the brushes the entity was made from.
  saveForUndo("Make Entity", UNDO_MODE_WHOLE_MAP);
  if (seeded) {
    const float* p = cameras[current_camera];
    float lo[3], hi[3];
    for (int i = 0; i < 3; i++) lo[i] = p[i], hi[i] = p[i] + 8;
    SetBrush* seed = new SetBrush;
    seed->setMins(lo, hi);
    seed->setParent(world);
    world->addObject(seed);
    seed->setDrawable();
    seed->setSelected(true);
  }

  Entity* e = new Entity;
  sb_newowner = e;
  e->initClass(name);
  modified = 1;
  if (e->isModifiable()) {
    makeSelectedPerform(PM_MOVETOENTITY);
  } else {
    makeSelectedPerform(PM_DELETE);
    if (e->objects.next != &e->objects) {
      SetBrush* b = e->objects.next;
      b->setSelected(true);
      b->group = group;
      b->setDrawable();
    }
  }
  sb_newowner = nullptr;
  addObject(e);
  setCurrentEntity(e);
  set.redraw_xy = set.redraw_3d = 1;
  SysUI_ShowFrame("Entity made from brush", true);
}

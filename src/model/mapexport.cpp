// mapexport.cpp -- export maps for the compile tools: a group, the selection or the region as a
// plain map without the editor's comments, optionally sealed by six walls, with a player start.
#include "map.h"
#include "core/parse.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/group.h"
#include <cstdio>
#include <cstring>

Entity* map::findPlayerStart() {
  for (Entity* e = entities.next; e != &entities; e = e->next)
    if (strcmp(e->classname, "info_player_start") == 0) return e;
  return nullptr;
}

Entity* map::findWorldSpawn() {
  for (Entity* e = entities.next; e != &entities; e = e->next)
    if (strcmp(e->classname, "worldspawn") == 0) return e;
  return nullptr;
}

static bool HiddenByRegion(const SetBrush* b) { return set.region_mode && b->IsRegioned(); }

static void WritePairs(FILE* f, Entity* e) {
  for (keypair_s* p = e->pairs; p; p = p->next) fprintf(f, "\"%s\"\t\"%s\"\n", p->key, p->value);
}

// ==========================================================================
// Group export
// ==========================================================================

static bool InGroup(map* m, const SetBrush* b, int group) {
  return group == -1 ? m->groups && m->groups->GetVisible(b->group) : b->group == group;
}

static bool HoldsGroup(map* m, Entity* e, int group) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
    if (!b->IsInvalid() && InGroup(m, b, group)) return true;
  return false;
}

void map::groupExportWrite(FILE* f, Entity* e, int group) {
  fprintf(f, "{\n");
  e->setOriginKey();
  WritePairs(f, e);
  if (e->isModifiable())
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (!b->IsInvalid() && !HiddenByRegion(b) && InGroup(this, b, group)) b->writeToFILE(f, 0, game());
  fprintf(f, "}\n");
}

void map::groupExport(int group) {
  char path[256] = "";
  prompt_file_t ask = {SysUI_BoxOwner(), "Export to Map File", "Map Files (*.map)\0*.map\0", "map",
                       set.map_directory, true, false};
  if (!Prompt_FileName(ask, path, sizeof path)) return;
  FILE* f = fopen(path, "w");
  if (!f) {
    syserror("Couldn't open %s for writing", path);
    Msgbox("Couldn't open %s for writing", path);
    return;
  }
  bool start = false;
  if (world && HoldsGroup(this, world, group)) groupExportWrite(f, world, group);
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (e == world || !HoldsGroup(this, e, group)) continue;
    groupExportWrite(f, e, group);
    start = start || strcmp(e->classname, "info_player_start") == 0;
  }
  Entity* player = start ? nullptr : findPlayerStart();
  if (player) player->writeToFILE(f, 0, 0, this);
  fclose(f);
}

// ==========================================================================
// Selection and region export
// ==========================================================================

int map::getVisibility(Entity* e, int walls, int mode) {
  if (walls && e == world) return 1;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
    if (mode == EXPORT_SELECTION ? b->IsDrawable() && b->IsSelected() : mode == EXPORT_REGION ? !HiddenByRegion(b) : true)
      return 1;
  }
  return 0;
}

void map::writeSelected(FILE* f, Entity* e) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
    if (b->IsDrawable() && b->IsSelected()) b->writeToFILE(f, 0, game());
}

// A wall texture: zero but for the name (Quake 2: the directory up to its first separator, and
// the name) and the scales 1 and 1.
static texturedef_s WallTexture(const char* chosen, game_id_t game) {
  texturedef_s td = {};
  td.scale[0] = td.scale[1] = 1;
  const char* cut = Game_Profile(game).texture_dirs ? strpbrk(chosen, "/\\") : nullptr;
  if (!cut) {
    snprintf(td.name, sizeof td.name, "%s", chosen);
    return td;
  }
  int dirLength = (int)(cut - chosen) + 1;
  snprintf(td.dir, sizeof td.dir, "%.*s", dirLength < 31 ? dirLength : 31, chosen);
  snprintf(td.name, sizeof td.name, "%s", cut + 1);
  return td;
}

void map::writeBox(FILE* f, const char* wallTexture, const char* topTexture, const char* bottomTexture) {
  const float g = (float)set.gridsize;
  const float* lo = sb_mins;
  const float* hi = sb_maxs;
  const struct {
    float lower[3], upper[3];
    const char* texture;
  } walls[6] = {
      {{lo[0] - g, lo[1], lo[2]}, {lo[0], hi[1], hi[2]}, wallTexture},
      {{hi[0], lo[1], lo[2]}, {hi[0] + g, hi[1], hi[2]}, wallTexture},
      {{lo[0], lo[1] - g, lo[2]}, {hi[0], lo[1], hi[2]}, wallTexture},
      {{lo[0], hi[1], lo[2]}, {hi[0], hi[1] + g, hi[2]}, wallTexture},
      {{lo[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2] + g}, topTexture},
      {{lo[0], lo[1], lo[2] - g}, {hi[0], hi[1], lo[2]}, bottomTexture},
  };
  for (const auto& w : walls) {
    SetBrush* b = new SetBrush;
    b->setMins(w.lower, w.upper);
    b->group = 0;
    texturedef_s td = WallTexture(w.texture, game());
    b->setTexturedef(&td);
    // Round an empty export the box is inside out: such a wall would be an empty brush block.
    if (!b->IsInvalid()) b->writeToFILE(f, 0, game());
    delete b;
  }
}

// Whether a brush is part of the export of this mode, and whether it grows the walls' box.
static bool Exported(const SetBrush* b, int mode) {
  if (b->IsInvalid()) return false;
  return mode == EXPORT_SELECTION ? b->IsDrawable() && b->IsSelected() : !HiddenByRegion(b);
}
static bool GrowsBox(map* m, const SetBrush* b, int mode) {
  if (mode == EXPORT_SELECTION) return Exported(b, mode);
  return set.group_mode && m->groups && m->groups->GetVisible(b->group) && !HiddenByRegion(b);
}

// A point entity's box is written as its origin, not as a brush.
int map::exportedBrushCount(int mode) {
  int n = 0;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    if (e->isModifiable())
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) n += Exported(b, mode);
  return n;
}

// A selection compiled on its own needs its player start inside the walls, or every test compile
// leaks: the map's start (its other keys kept), or a new one, at the centre of the export box.
static void WriteStartAtCentre(FILE* f, Entity* player) {
  fprintf(f, "{\n\"origin\"\t\"%i %i %i\"\n", Q_rint((sb_mins[0] + sb_maxs[0]) / 2),
          Q_rint((sb_mins[1] + sb_maxs[1]) / 2), Q_rint((sb_mins[2] + sb_maxs[2]) / 2));
  for (keypair_s* p = player ? player->pairs : nullptr; p; p = p->next)
    if (strcmp(p->key, "origin") && strcmp(p->key, "classname")) fprintf(f, "\"%s\"\t\"%s\"\n", p->key, p->value);
  fprintf(f, "\"classname\"\t\"info_player_start\"\n}\n");
}

void map::exportWrite(FILE* f, const exportopts_s& o) {
  for (int k = 0; k < 3; k++) sb_mins[k] = 32767, sb_maxs[k] = -32767;
  for (Entity* e = entities.next; e != &entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (GrowsBox(this, b, o.mode)) b->addToBBox();
  for (int k = 0; k < 3; k++) sb_mins[k] -= set.gridsize, sb_maxs[k] += set.gridsize;

  auto writeBrushes = [&](Entity* e) {
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (Exported(b, o.mode)) b->writeToFILE(f, 0, game());
  };
  if (world && getVisibility(world, o.walls, o.mode)) {
    fprintf(f, "{\n");
    if (o.mode == EXPORT_REGION) world->setOriginKey();
    WritePairs(f, world);
    if (o.walls) writeBox(f, o.wall, o.sky, o.floor);
    writeBrushes(world);
    fprintf(f, "}\n");
  }
  bool start = false;
  for (Entity* e = entities.next; e != &entities; e = e->next) {
    if (e == world || !getVisibility(e, 0, o.mode)) continue;
    fprintf(f, "{\n");
    e->setOriginKey();
    WritePairs(f, e);
    if (e->isModifiable()) writeBrushes(e);
    fprintf(f, "}\n");
    start = start || strcmp(e->classname, "info_player_start") == 0;
  }
  if (start) return;
  Entity* player = findPlayerStart();
  if (o.mode == EXPORT_SELECTION && sb_mins[0] <= sb_maxs[0]) WriteStartAtCentre(f, player);
  else if (player) player->writeToFILE(f, 0, 0, this);
}

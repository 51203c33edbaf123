// mapexport.cpp -- export maps for the compile tools: a group, the selection or the region as a
// plain map without the editor's comments, optionally sealed by six walls, with a player start.
#include "map.h"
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

// ===================================================================  return false;
}

void map::groupExportWrite(FILE* f, Entity* e, int group) {
  fprintf(f, "{\n");
  e->setOriginKey();
  WritePairs(f, e);
  if (e->isModifiable())
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (!b->IsInvalid() && !HiddenByRegion(b) && InGroup(this, b, group)) b->writeToFILE(f, 0);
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

// ===================================================================
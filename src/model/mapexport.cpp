// mapexport.cpp -- export maps for the compile tools: a group, the selection or the region as a
// plain map without the editor's comments, optionally sealed by six walls, with a player start.
#include "map.h"
#include "core/parse.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "model/group.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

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
      if (!b->IsInvalid() && !HiddenByRegion(b) && InGroup(this, b, group)) b->writeToFILE(f, MAP_NO_HEADER, game());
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
  if (player) player->writeToFILE(f, MAP_NO_HEADER, MAP_EVERY_BRUSH, this);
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
    if (b->IsDrawable() && b->IsSelected()) b->writeToFILE(f, MAP_NO_HEADER, game());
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
    if (!b->IsInvalid()) b->writeToFILE(f, MAP_NO_HEADER, game());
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

// Whether a point lies inside a brush or within a unit of it: on a face shared by two touching
// brushes is inside their solid.
static bool NearOrInside(SetBrush* b, const double* p) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    const dplane_s& pl = f->dplane;
    if (pl.normal[0] * p[0] + pl.normal[1] * p[1] + pl.normal[2] * p[2] - pl.dist > 1) return false;
  }
  return true;
}

// The candidate coordinates of one axis: the box's centre and the middles of the gaps between the
// exported brushes' extents, the nearest the centre first (the higher of two as near), at most
// CANDIDATES of them, and always the two gaps at the box's ends: the box stands a grid step out
// from every exported brush, so a point there is in none of them.
enum { CANDIDATES = 24 };
static std::vector<double> Candidates(map* m, int mode, int axis) {
  std::vector<double> edges;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    if (e->isModifiable())
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
        if (Exported(b, mode)) edges.push_back(b->mins[axis]), edges.push_back(b->maxs[axis]);
  const double lo = sb_mins[axis], hi = sb_maxs[axis], centre = (lo + hi) / 2;
  std::vector<double> out = {centre};
  std::sort(edges.begin(), edges.end());
  for (size_t i = 1; i < edges.size(); i++)
    if (edges[i] - edges[i - 1] > 2) out.push_back((edges[i] + edges[i - 1]) / 2);
  std::sort(out.begin(), out.end(), [&](double a, double b) {
    double da = std::fabs(a - centre), db = std::fabs(b - centre);
    return da != db ? da < db : a > b;
  });
  if (out.size() > CANDIDATES) out.resize(CANDIDATES);
  if (!edges.empty()) {
    if (edges.back() + 2 < hi) out.push_back((edges.back() + hi) / 2);
    if (edges.front() - 2 > lo) out.push_back((edges.front() + lo) / 2);
  }
  return out;
}

// A point of the export box in empty space (in no exported brush), the nearest to the box's
// centre of the candidates tried; false when every candidate is inside a brush.
static bool EmptyPoint(map* m, int mode, int at[3]) {
  std::vector<double> axes[3] = {Candidates(m, mode, 0), Candidates(m, mode, 1), Candidates(m, mode, 2)};
  double best[3] = {}, bestDistance = -1;
  const double centre[3] = {(sb_mins[0] + sb_maxs[0]) / 2, (sb_mins[1] + sb_maxs[1]) / 2,
                            (sb_mins[2] + sb_maxs[2]) / 2};
  for (double x : axes[0])
    for (double y : axes[1])
      for (double z : axes[2]) {
        const double p[3] = {std::floor(x), std::floor(y), std::floor(z)};
        double d = 0;
        for (int k = 0; k < 3; k++) d += (p[k] - centre[k]) * (p[k] - centre[k]);
        if (bestDistance >= 0 && d >= bestDistance) continue;
        bool empty = true;
        for (Entity* e = m->entities.next; empty && e != &m->entities; e = e->next)
          if (e->isModifiable())
            for (SetBrush* b = e->objects.next; empty && b != &e->objects; b = b->next)
              empty = !(Exported(b, mode) && NearOrInside(b, p));
        if (empty) memcpy(best, p, sizeof best), bestDistance = d;
      }
  for (int k = 0; k < 3; k++) at[k] = (int)best[k];
  return bestDistance >= 0;
}

// A selection compiled on its own needs its player start inside the walls and out of every
// solid, or the compile finds no entity in empty space: the map's start (its other keys kept),
// or a new one, at the empty point nearest the export box's centre.
static void WriteStartInEmptySpace(FILE* f, Entity* player, const int at[3]) {
  fprintf(f, "{\n\"origin\"\t\"%i %i %i\"\n", at[0], at[1], at[2]);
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
      if (Exported(b, o.mode)) b->writeToFILE(f, MAP_NO_HEADER, game());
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
  int at[3];
  if (o.mode == EXPORT_SELECTION && sb_mins[0] <= sb_maxs[0] && EmptyPoint(this, o.mode, at))
    WriteStartInEmptySpace(f, player, at);
  else if (player)
    player->writeToFILE(f, MAP_NO_HEADER, MAP_EVERY_BRUSH, this);
}

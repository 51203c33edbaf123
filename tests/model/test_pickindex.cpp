// test_pickindex.cpp -- the picks' grids of brush bounds: after each way of adding, moving,
// removing and putting back brushes, a pick meets the brushes a walk of the whole map meets, in
// the same order, and chooses the same one; and the selection found from the selected brushes is
// the one a walk finds.
#include "core/settings.h"
#include "model/brushdrag.h"
#include "model/pickindex.h"
#include "model/vecmath.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using hits_t = std::vector<std::pair<SetBrush*, float>>;

void AddHit(hits_t& hits, SetBrush* b, const float* p, const float* q) {
  if (!b->IsDrawable()) return;
  face_s* face;
  float d;
  b->hitByRay(p, q, &d, &face);
  if (d >= 0) hits.push_back({b, d});
}

// Every brush the ray enters, as a walk of the map's lists meets them.
hits_t ScanHits(map& m, const float* p, const float* q) {
  hits_t hits;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) AddHit(hits, b, p, q);
  return hits;
}

hits_t IndexHits(map& m, const float* p, const float* q) {
  std::vector<pickcandidate_t> candidates;
  EXPECT_TRUE(m.pickIndex()->alongRay(p, q, candidates));
  hits_t hits;
  for (const pickcandidate_t& c : candidates) AddHit(hits, c.brush, p, q);
  return hits;
}

// The brush the ray selection takes by a walk: the entities' nearest, then the world's at the
// same distance or nearer, the later of equals.
SetBrush* ScanChoice(map& m, const hits_t& hits) {
  SetBrush* best = nullptr;
  float bestDistance = 32767;
  for (int world = 0; world < 2; world++)
    for (const auto& h : hits)
      if ((h.first->parent == m.world) == (world == 1) && h.second <= bestDistance)
        best = h.first, bestDistance = h.second;
  return bestDistance < 32767 ? best : nullptr;
}

SetBrush* ScanVertex(map& m, float* pos, int type) {
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsDrawable() && b->vertexClicked(pos, type)) return b;
  return nullptr;
}

SetBrush* IndexVertex(map& m, float* pos, int type) {
  int h, v, d;
  GetAxes(type, &h, &v, &d);
  std::vector<pickcandidate_t> nearby;
  EXPECT_TRUE(m.pickIndex()->nearPoint(pos, h, v, PickRadius(), nearby));
  for (const pickcandidate_t& c : nearby)
    if (c.brush->IsDrawable() && c.brush->vertexClicked(pos, type)) return c.brush;
  return nullptr;
}

// The map's selection as its lists hold it: the selected drawn brushes in order, how many of them
// the current entity holds, and the brush the map calls selected.
void ExpectSelectionMatchesScan(map& m, const std::string& step) {
  std::vector<SetBrush*> scan, found;
  SetBrush* current = nullptr;
  SetBrush* other = nullptr;
  int ofCurrent = 0;
  Entity* currentEntity = m.current_entity ? m.current_entity : m.world;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsChosen()) continue;
      scan.push_back(b);
      ofCurrent += e == currentEntity;
      if (e == currentEntity && !current) current = b;
      if (e != currentEntity && e != m.world && !other) other = b;
    }
  std::vector<pickcandidate_t> chosen;
  m.pickIndex()->chosen(chosen);
  for (const pickcandidate_t& c : chosen) found.push_back(c.brush);
  EXPECT_EQ(found, scan) << step;
  EXPECT_EQ(m.numSelectedTotal(), (int)scan.size()) << step;
  EXPECT_EQ(m.numSelected(), ofCurrent) << step;
  EXPECT_EQ(m.selectedBrush(), current ? current : other) << step;
}

// Rays along each of the three axes through a grid of points over the level, and the vertex
// search about each point in each plan view.
void ExpectPicksMatchScan(map& m, const std::string& step) {
  int mismatches = 0;
  for (int type = 0; type < 3 && mismatches < 5; type++) {
    int h, v, d;
    GetAxes(type, &h, &v, &d);
    for (float a = -200; a <= 520 && mismatches < 5; a += 24)
      for (float b = -200; b <= 520 && mismatches < 5; b += 24) {
        float p[3], q[3];
        p[h] = q[h] = a, p[v] = q[v] = b, p[d] = 32765, q[d] = -32765;
        hits_t scan = ScanHits(m, p, q), index = IndexHits(m, p, q);
        SetBrush* chosen = m.selectRay(p, q, false);
        float pos[3] = {0, 0, 0};
        pos[h] = a, pos[v] = b;
        SetBrush* vertex = IndexVertex(m, pos, type);
        bool same = scan == index && chosen == ScanChoice(m, scan) && vertex == ScanVertex(m, pos, type);
        EXPECT_TRUE(same) << step << ": view " << type << " at " << a << ", " << b;
        if (!same) mismatches++;
      }
  }
  ExpectSelectionMatchesScan(m, step);
}

void Deselect(map& m) {
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(false);
}

void Move(SetBrush* b, float x, float y, float z) {
  sb_translate[0] = x, sb_translate[1] = y, sb_translate[2] = z;
  b->translate();
}

// A level of overlapping boxes of many sizes in the world and a door, two of them the same box
// (a tie), one floor wider than the grid lets a brush be placed in its cells, and one brush
// without faces, which every ray enters.
struct Level : PickMap {
  Level() {
    door = Add("func_door", true);
    for (int i = 0; i < 14; i++) {
      float x = (float)(i * 56 % 320) - 64, y = (float)(i * 88 % 288) - 32, z = (float)(i * 24 % 160);
      float size = 16 + (float)(i % 5) * 72;
      world.push_back(Box(i % 4 == 3 ? door : m.world, x, y, z, x + size, y + size * 0.75f, z + 40 + size / 2));
    }
    tie[0] = Box(m.world, 0, 0, 0, 64, 64, 64);
    tie[1] = Box(m.world, 0, 0, 0, 64, 64, 64);
    Box(m.world, -8192, -8192, -64, 8192, 8192, -48);
    SetBrush* empty = new SetBrush;
    empty->calcWindings();
    empty->setParent(door);
    door->addObject(empty);
    empty->setDrawable();
  }
  Entity* door;
  std::vector<SetBrush*> world;
  SetBrush* tie[2];
};

}  // namespace

TEST(PickIndex, EveryListOperationKeepsThePicksOfAWalk) {
  SettingScope<float> scale(set.scale, 1.0f);
  SettingScope<int> multi(set.multi_select, 1);
  Level l;
  map& m = l.m;
  // Built now, so each step below goes through the index's own bookkeeping.
  ASSERT_GT(m.pickIndex()->size(), 0u);
  ExpectPicksMatchScan(m, "built");

  struct Step {
    const char* name;
    std::function<void()> run;
  } steps[] = {
      {"add at a list's head", [&] { l.Box(m.world, 100, 100, 8, 180, 164, 96); }},
      {"add before a brush it overlaps",
       [&] {
         float lo[3] = {8, 8, 8}, hi[3] = {40, 40, 64};
         SetBrush* b = new SetBrush;
         b->setMins(lo, hi);
         b->setParent(m.world);
         m.world->addObjectBefore(b, l.tie[1]);
         b->setDrawable();
       }},
      {"add an entity holding brushes",
       [&] {
         Entity* e = new Entity;
         e->setKey("classname", "func_wall");
         e->setModifiable(true);
         float lo[3] = {-40, 200, 0}, hi[3] = {300, 260, 48};
         AddBox(e, lo, hi);
         m.addObject(e);
       }},
      {"move within its cells", [&] { Move(l.world[2], 8, -8, 16); }},
      {"move across cells", [&] { Move(l.world[7], 280, 200, -64); }},
      {"reshape wider than the cells and back",
       [&] {
         float lo[3] = {-3000, -3000, 0}, hi[3] = {3000, 3000, 8};
         l.world[9]->setMins(lo, hi);
         ExpectPicksMatchScan(m, "reshape wide");
         float lo2[3] = {200, 0, 0}, hi2[3] = {232, 32, 32};
         l.world[9]->setMins(lo2, hi2);
       }},
      {"remove", [&] {
         SetBrush* b = l.world[4];
         b->parent->removeObject(b);
         delete b;
         l.world[4] = nullptr;
       }},
      {"undo of a nudge",
       [&] {
         Deselect(m);
         l.world[1]->setSelected(true);
         m.saveForUndo("Move", UNDO_MODE_SELECTION);
         Move(l.world[1], 64, 0, 0);
         ExpectPicksMatchScan(m, "nudged");
         m.Undo(&m, nullptr);
       }},
      {"undo of a move of several",
       [&] {
         Deselect(m);
         for (int i : {0, 3, 6, 11}) l.world[i]->setSelected(true);
         m.saveForUndo("Move", UNDO_MODE_SELECTION);
         for (int i : {0, 3, 6, 11}) Move(l.world[i], -32, 48, 8);
         m.Undo(&m, nullptr);
       }},
      {"undo of a delete",
       [&] {
         Deselect(m);
         SetBrush* b = l.world[12];
         b->setSelected(true);
         m.saveForUndo("Delete", UNDO_MODE_SELECTION);
         b->parent->removeObject(b);
         delete b;
         ExpectPicksMatchScan(m, "deleted");
         m.Undo(&m, nullptr);
       }},
      {"a selected copy that no list holds",
       [&] {
         l.world[5]->setSelected(true);
         SetBrush* copy = l.world[5]->copy();
         ExpectSelectionMatchesScan(m, "copied");
         delete copy;
       }},
      {"delete by the clean-up",
       [&] {
         l.world[8]->setSelected(true);
         l.world[8]->setInvalid(true);
         l.world[10]->setInvalid(true);
         m.cleanUpInvalidObjects();
         l.world[8] = l.world[10] = nullptr;
       }},
      {"deselect everything by the walk",
       [&] {
         m.makeGlobalPerform(PM_DESELECT);
         ExpectSelectionMatchesScan(m, "none selected");
         m.makeAllPerform(PM_SELECT);
       }},
      {"remove an entity",
       [&] {
         m.removeObject(l.door);
         l.door->freeObjects(1);
         delete l.door;
       }},
  };
  for (const Step& s : steps) {
    s.run();
    ExpectPicksMatchScan(m, s.name);
  }
}

// A ray not along an axis is left to the walk; a neighbourhood of too many cells too.
TEST(PickIndex, DeclinesWhatItCannotNarrow) {
  Level l;
  std::vector<pickcandidate_t> out;
  float p[3] = {0, 0, 100}, q[3] = {10, 0, -100}, pos[3] = {0, 0, 0};
  EXPECT_FALSE(l.m.pickIndex()->alongRay(p, q, out));
  EXPECT_FALSE(l.m.pickIndex()->alongRay(p, p, out));
  EXPECT_FALSE(l.m.pickIndex()->nearPoint(pos, 0, 1, 100000, out));
  EXPECT_TRUE(l.m.pickIndex()->nearPoint(pos, 0, 1, 4, out));
}

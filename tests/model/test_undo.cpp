// test_undo.cpp -- the undo record: each kind puts the document back, its label, dropping it, and no leaks.
#include "core/settings.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/map.h"
#include "modeltest.h"
#ifdef _WIN32
#include "views/render.h"
#endif
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Outstanding allocations of the whole test program: a record that is replaced must give back
// everything it took.
static std::atomic<long> live_blocks{0};
// Counts blocks, not bytes. malloc(0) may return null, so a zero size asks for one byte and null
// always means failure. The count rises only after the allocation has succeeded, so a throw leaves
// it unchanged.
void* operator new(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  live_blocks++;
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
// The array and sized forms end here, so each block is subtracted once. Null returns early because
// no allocation was counted for it.
void operator delete(void* p) noexcept {
  if (!p) return;
  live_blocks--;
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

// Makes a cube with its lowest corner at (x, 0, 0): x 64 with the default size spans 64 to 96. The
// brush is left unselected.
static SetBrush* AddBox(Entity* e, float x, float size = 32) {
  SetBrush* b = BoxBrush(x, 0, 0, x + size, size, size);
  b->setParent(e);
  e->addObject(b);
  b->setDrawable();
  return b;
}

static Entity* AddEntity(map& m, const char* classname) {
  Entity* e = new Entity;
  e->setKey("classname", classname);
  e->setModifiable(true);
  m.addObject(e);
  return e;
}

// A world with three brushes and two brush entities with two brushes each.
static void Build(map& m) {
  // The world's boxes start at x 0, 64 and 128, the wall's at 512 and 576, the door's at 640 and
  // 704. Each is 32 wide, so none overlap and every box has its own line in a snapshot.
  m.world = AddEntity(m, "worldspawn");
  for (int i = 0; i < 3; i++) AddBox(m.world, 64.0f * i);
  for (int k = 0; k < 2; k++) {
    Entity* e = AddEntity(m, k ? "func_door" : "func_wall");
    e->setKey("targetname", k ? "door" : "wall");
    AddBox(e, 512.0f + 128 * k);
    AddBox(e, 576.0f + 128 * k);
  }
  m.current_entity = m.world;
  m.groups->AddGroup("pillars");
}

// The document in an order-free text: entities by their pairs, each with its brushes' boxes,
// faces, selection and group, all sorted, and the group table.
static std::string Snapshot(map& m) {
  // Sorting at each level makes two documents equal when only their list positions differ, as
  // after a deleted brush is linked in again elsewhere.
  std::vector<std::string> entities;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) {
    std::vector<std::string> pairs, brushes;
    for (keypair_s* p = e->pairs; p; p = p->next) pairs.push_back(std::string(p->key) + "=" + p->value);
    std::sort(pairs.begin(), pairs.end());
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      // The text does not show the parent pointer, so it is checked here: a restored brush must
      // point to the entity that lists it.
      EXPECT_EQ(b->parent, e);
      char text[256];
      snprintf(text, sizeof(text), "sel %d group %d box %g %g %g %g %g %g faces %d windings:", b->IsSelected(),
               b->group, b->mins[0], b->mins[1], b->mins[2], b->maxs[0], b->maxs[1], b->maxs[2], b->num_faces);
      std::string s = text;
      std::vector<std::string> faces;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        snprintf(text, sizeof(text), " (%g %g %g %g %d)", f->plane.normal[0], f->plane.normal[1], f->plane.normal[2],
                 f->plane.dist, f->w ? f->w->numpoints : 0);
        faces.push_back(text);
      }
      std::sort(faces.begin(), faces.end());
      for (auto& f : faces) s += f;
      brushes.push_back(s);
    }
    std::sort(brushes.begin(), brushes.end());
    std::string s;
    for (auto& p : pairs) s += p + ";";
    for (auto& b : brushes) s += "\n  " + b;
    // The mark follows the map's world pointer, not the classname, so a restored map whose pointer
    // names another entity gives a different text.
    entities.push_back(s + (e == m.world ? " [world]" : ""));
  }
  std::sort(entities.begin(), entities.end());
  std::string s;
  for (auto& e : entities) s += e + "\n";
  for (int i = 0; i < m.groups->count; i++) s += std::string("group ") + m.groups->entries[i].name + "\n";
  return s;
}

// The document in its list order: what the map file is written from.
static std::string Ordered(map& m) {
  // Nothing is sorted here, so a changed order of entities, pairs, brushes or faces shows. One
  // plane point per face is enough to tell the boxes apart.
  std::string s;
  char text[160];
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) {
    for (keypair_s* p = e->pairs; p; p = p->next) s += std::string(p->key) + "=" + p->value + ";";
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        snprintf(text, sizeof(text), " (%g %g %g)", f->planepts[0][0], f->planepts[0][1], f->planepts[0][2]);
        s += text;
      }
    s += "\n";
  }
  return s;
}

// Gives the first entity of that classname in list order, or null when there is none. The callers
// use the result unchecked, so the entity must still be in the map.
static Entity* Nth(map& m, const char* classname) {
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    if (!strcmp(e->classname, classname)) return e;
  return nullptr;
}

static void SelectAll(Entity* e) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setSelected(true);
}

// Shifts along x by setting new bounds, which suits the plain boxes these tests build.
static void Move(SetBrush* b, float dx) {
  float mins[3] = {b->mins[0] + dx, b->mins[1], b->mins[2]}, maxs[3] = {b->maxs[0] + dx, b->maxs[1], b->maxs[2]};
  b->setMins(mins, maxs);
}

// The entity is unlinked while its neighbours can still be reached through it, then its brushes
// go, and the entity itself last.
static void DeleteEntity(map& m, Entity* e) {
  m.removeObject(e);
  e->freeObjects(1);
  delete e;
}

static void DeleteBrush(SetBrush* b) {
  b->parent->removeObject(b);
  delete b;
}

struct UndoCase {
  const char* name;
  // What the caller asks for, which can differ from the kind of record made: UNDO_MODE_SELECTION
  // with nothing selected gives UNDO_MAP.
  undo_mode_t mode;
  int kind;                      // the record's kind
  void (*select)(map& m);        // before the record
  void (*edit)(map& m);          // after it
  bool same_order;               // every source is still there: the restored lists keep their order
};

// The edits find their brushes and entities again through the map instead of keeping pointers, so
// each case works on a freshly built map.
static const UndoCase cases[] = {
    {"one selected brush moved", UNDO_MODE_SELECTION, UNDO_BRUSH, [](map& m) { m.world->objects.next->next->setSelected(true); },
     [](map& m) { Move(m.world->objects.next->next, 100); }, true},
    {"one selected brush deleted", UNDO_MODE_SELECTION, UNDO_BRUSH, [](map& m) { m.world->objects.next->setSelected(true); },
     [](map& m) { DeleteBrush(m.world->objects.next); }, false},
    {"selection in two entities moved and deleted", UNDO_MODE_SELECTION, UNDO_SELECTION,
     [](map& m) {
       SelectAll(Nth(m, "func_wall"));
       m.world->objects.next->setSelected(true);
     },
     [](map& m) {
       // One record must cope with both fates of a source: the world's brush is moved, one wall
       // brush is gone. After the deletion the wall's first brush is the one that began at 576,
       // and it moves to 536.
       Move(m.world->objects.next, 8);
       DeleteBrush(Nth(m, "func_wall")->objects.next);
       Move(Nth(m, "func_wall")->objects.next, -40);
     }, false},
    {"selected entity deleted", UNDO_MODE_SELECTION, UNDO_SELECTION, [](map& m) { SelectAll(Nth(m, "func_door")); },
     [](map& m) { DeleteEntity(m, Nth(m, "func_door")); }, false},
    {"no selection: whole map", UNDO_MODE_SELECTION, UNDO_MAP, [](map&) {},
     [](map& m) {
       DeleteEntity(m, Nth(m, "func_wall"));
       Nth(m, "func_door")->setKey("targetname", "gate");
       AddBox(m.world, -300);
     }, true},
    {"carve-style whole map", UNDO_MODE_WHOLE_MAP, UNDO_MAP, [](map& m) { SelectAll(m.world); },
     [](map& m) {
       // Brushes are selected here, yet the mode alone decides that the whole map is recorded. The
       // group rename shows that the group table comes back with it.
       DeleteBrush(m.world->objects.next);
       m.groups->Rename(1, "columns");
     }, true},
    {"group table", UNDO_MODE_GROUPS, UNDO_GROUPS, [](map&) {},
     [](map& m) {
       m.groups->Rename(1, "columns");
       m.groups->AddGroup("extra");
     }, true},
};

TEST(Undo, EachKindRestoresTheDocument) {
  ModelLog log;
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // On the heap, because undoing a whole-map record hands back another map and this one is then
    // deleted.
    map* m = new map;
    Build(*m);
    snprintf(m->name, sizeof(m->name), "room.map");
    snprintf(m->current_texture, sizeof(m->current_texture), "brick");
    c.select(*m);
    // Taken after the selection is made, so the selected flags are part of what must come back.
    std::string before = Snapshot(*m), order = Ordered(*m);
    m->saveForUndo("Edit", c.mode);
    ASSERT_NE(m->undo, nullptr);
    EXPECT_EQ(m->undo->kind, c.kind);
    c.edit(*m);
    // An edit that changed nothing would let the comparison after the undo pass without proving
    // anything.
    ASSERT_NE(Snapshot(*m), before);
    map* replacement = nullptr;
    m->Undo(m, &replacement);
    // A whole-map record leaves the old map to the caller, who deletes it and goes on with the
    // replacement. The other kinds change the map in place and set the replacement to null.
    if (c.kind == UNDO_MAP) {
      ASSERT_NE(replacement, nullptr);
      EXPECT_STREQ(replacement->name, "room.map");
      EXPECT_STREQ(replacement->current_texture, "brick");
      delete m;
      m = replacement;
      EXPECT_NE(m->world, nullptr);
    } else {
      EXPECT_EQ(replacement, nullptr);
    }
    EXPECT_EQ(Snapshot(*m), before);
    // A deleted source leaves no place in the list to return to, so those cases are compared by
    // content only.
    if (c.same_order) {
      EXPECT_EQ(Ordered(*m), order);
    }
    // Undoing uses the record up, and the map counts as modified even though its content is back.
    EXPECT_EQ(m->undo, nullptr);
    EXPECT_EQ(m->modified, 1);
    delete m;
  }
}

// A brush made at the address of a deleted one is not its source: the saved brush comes back
// and the new brush stays.
TEST(Undo, ReusedAddressIsNotTheSource) {
  ModelLog log;
  map m;
  Build(m);
  SetBrush* b = m.world->objects.next;
  b->setSelected(true);
  m.saveForUndo("Move", UNDO_MODE_SELECTION);
  DeleteBrush(b);
  SetBrush* later = nullptr;
  // Tries up to 64 times to get the freed address back. Each failed attempt is deleted before the
  // next, so just one extra brush remains.
  for (int i = 0; i < 64 && later != b; i++) {
    if (later) DeleteBrush(later);
    later = AddBox(m.world, 4000);
  }
  if (later != b) GTEST_SKIP() << "the allocator gave no freed address back";
  // The world holds three brushes here: three built, one deleted, one added. The saved brush must
  // come back beside the new one and make four.
  int count = m.world->numobjects;
  m.Undo(&m, nullptr);
  EXPECT_EQ(m.world->numobjects, count + 1);
  EXPECT_TRUE(m.world->lookForBrush(later));
}

TEST(Undo, LabelAndThreshold) {
  ModelLog log;
  map m;
  Build(m);
  std::string longer(100, 'x');
  m.saveForUndo(longer.c_str(), UNDO_MODE_GROUPS);
  // Of the 100 characters the label keeps 63.
  EXPECT_EQ(std::string(m.undo->label), longer.substr(0, 63));

  SelectAll(m.world);  // three drawable selected brushes
  int threshold = set.undo_threshold, none = set.nothresholdundo;
  // Three selected brushes exceed a threshold of two. With nothresholdundo set no record is made,
  // and the group record from before is gone as well; with it clear the whole map is recorded
  // instead.
  set.undo_threshold = 2;
  set.nothresholdundo = 1;
  m.saveForUndo("Many", UNDO_MODE_SELECTION);
  EXPECT_EQ(m.undo, nullptr);
  set.nothresholdundo = 0;
  m.saveForUndo("Many", UNDO_MODE_SELECTION);
  ASSERT_NE(m.undo, nullptr);
  EXPECT_EQ(m.undo->kind, UNDO_MAP);
  EXPECT_STREQ(m.undo->label, "Many");
  set.undo_threshold = threshold, set.nothresholdundo = none;
}

TEST(Undo, DroppedRecordUndoesNothing) {
  ModelLog log;
  map m;
  Build(m);
  m.world->objects.next->setSelected(true);
  m.saveForUndo("Move", UNDO_MODE_SELECTION);
  m.saveForUndo("Drop", UNDO_MODE_DROP);
  EXPECT_EQ(m.undo, nullptr);
  Move(m.world->objects.next, 50);
  std::string edited = Snapshot(m);
  // Starts as a non-null pointer to show that Undo sets it to null even when there is no record.
  map* replacement = &m;
  m.Undo(&m, &replacement);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_EQ(Snapshot(m), edited);
}

// Hidden selected brushes are copied too: more entities holding selected brushes than the
// threshold leaves room for must still fit the record.
TEST(Undo, HiddenSelectionAboveThresholdFits) {
  ModelLog log;
  map m;
  Build(m);
  // Gives nine entities: the world, two from Build and these six, each holding at least one brush.
  for (int i = 0; i < 6; i++) AddBox(AddEntity(m, "func_group"), 900.0f + 64 * i);
  // All selected, two of them drawable: the count stays within the threshold.
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) {
    SelectAll(e);
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->flags &= ~SB_DRAWABLE;
  }
  // Two drawable brushes do not exceed the threshold of two, so the record stays a selection,
  // although all 13 selected brushes must be copied from nine entities.
  m.world->objects.next->flags |= SB_DRAWABLE;
  m.world->objects.next->next->flags |= SB_DRAWABLE;
  int threshold = set.undo_threshold;
  set.undo_threshold = 2;
  std::string before = Snapshot(m);
  m.saveForUndo("Hidden", UNDO_MODE_SELECTION);
  ASSERT_NE(m.undo, nullptr);
  EXPECT_EQ(m.undo->kind, UNDO_SELECTION);
  EXPECT_EQ(m.undo->entity_copy_count, m.numentities);
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) Move(e->objects.next, 7);
  m.Undo(&m, nullptr);
  EXPECT_EQ(Snapshot(m), before);
  set.undo_threshold = threshold;
}

#ifdef _WIN32
// The 3D view's pick is taken only while it is a brush of this map.
TEST(Undo, PickedBrush) {
  ModelLog log;
  map m;
  Build(m);
  // The picked brush is not selected, so the record can come only from REN_bestBrush.
  SetBrush* picked = Nth(m, "func_door")->objects.next;
  REN_bestBrush = picked;
  m.saveForUndo("Pick", UNDO_MODE_PICKED);
  EXPECT_EQ(m.undo->kind, UNDO_BRUSH);
  EXPECT_EQ(m.undo->entity_copy->source, Nth(m, "func_door"));
  std::string before = Snapshot(m);
  Move(picked, 16);
  m.Undo(&m, nullptr);
  EXPECT_EQ(Snapshot(m), before);
  // This brush belongs to no map, so the pick is not used and the whole map is recorded.
  SetBrush stranger;
  REN_bestBrush = &stranger;
  m.saveForUndo("Pick", UNDO_MODE_PICKED);
  EXPECT_EQ(m.undo->kind, UNDO_MAP);
  // The pointer is global and would outlive the local brush it points to.
  REN_bestBrush = nullptr;
}
#endif

TEST(Undo, RepeatedSavesLeakNothing) {
  ModelLog log;
  map m;
  Build(m);
  SelectAll(Nth(m, "func_wall"));
  m.world->objects.next->setSelected(true);
  // One record is made and dropped before the count is read, so whatever is allocated once and
  // kept does not look like a leak.
  m.saveForUndo("First", UNDO_MODE_WHOLE_MAP);
  m.RemoveUndo();
  long base = live_blocks;
  for (int round = 0; round < 50; round++)
    for (undo_mode_t mode : {UNDO_MODE_SELECTION, UNDO_MODE_PICKED, UNDO_MODE_GROUPS, UNDO_MODE_WHOLE_MAP})
      m.saveForUndo("Again", mode);
  // Each of the 200 saves replaces the record before it; the last one has to be dropped before the
  // counts can match.
  m.RemoveUndo();
  EXPECT_EQ(live_blocks, base);
}

// A big entity's pairs against a plain list through every way they change: set at the head,
// appended at the tail, replaced, removed, re-added, turned round, and a whole-map record
// restored; each step keeps the order, and every key, held or not, looks up right.
TEST(Undo, BigEntityPairsKeepOrderAndLookups) {
  ModelLog log;
  typedef std::vector<std::pair<std::string, std::string>> Pairs;
  const int keys = MAX_PAIRS_ON_ENTITY;
  // Key 0 is "classname" and the others are "k1", "k2" and so on, so a number can be read back
  // from a name.
  auto name = [](int k) { return k ? "k" + std::to_string(k) : std::string("classname"); };
  auto expect = [&](Entity* e, const Pairs& want) {
    Pairs got;
    for (keypair_s* p = e->pairs; p; p = p->next) got.emplace_back(p->key, p->value);
    ASSERT_EQ(got, want);
    EXPECT_EQ(e->numPairs(), (int)want.size());
    // Keys that are not held stay at the empty string, which is what their lookup must return.
    std::vector<const char*> values(keys, "");
    for (const auto& p : want) values[p.first == "classname" ? 0 : atoi(p.first.c_str() + 1)] = p.second.c_str();
    for (int k = 0; k < keys; k++) ASSERT_STREQ(e->valueForQKey(name(k).c_str()), values[k]) << name(k);
    EXPECT_STREQ(e->classname, values[0]);
  };
  // Steps drawn from a fixed sequence, over keys of which about three in four are held.
  unsigned seed = 12345;
  // Unsigned arithmetic wraps, so the steps are the same on each run. The division drops the low
  // bits, which repeat soonest. The seed carries over between calls to edit.
  auto draw = [&](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536 % n; };
  auto edit = [&](Entity* e, Pairs& want, int steps) {
    for (int s = 0; s < steps; s++) {
      std::string key = name((int)draw(keys)), value = "v" + std::to_string(s);
      auto held = std::find_if(want.begin(), want.end(), [&](const auto& p) { return p.first == key; });
      // 9 reverses the list. A held key is removed on 0 to 3 and otherwise takes the new value in
      // place. A key not held goes to the tail on odd numbers and to the head on even ones.
      unsigned what = draw(10);
      if (what == 9) {
        e->reversePairs();
        std::reverse(want.begin(), want.end());
      } else if (held != want.end() && what < 4) {
        e->removeKeyPair(key.c_str());
        want.erase(held);
      } else if (held != want.end()) {
        (what % 2 ? e->appendKey(key.c_str(), value.c_str()) : e->setKey(key.c_str(), value.c_str()));
        held->second = value;
      } else if (what % 2) {
        e->appendKey(key.c_str(), value.c_str());
        want.emplace_back(key, value);
      } else {
        e->setKey(key.c_str(), value.c_str());
        want.emplace(want.begin(), key, value);
      }
    }
  };
  map* m = new map;
  m->world = AddEntity(*m, "worldspawn");
  Pairs want = {{"classname", "worldspawn"}};
  // Skipping each fourth key leaves 3072 of them, 3073 pairs with the classname, so later steps
  // meet both held and free keys.
  for (int k = 1; k < keys; k++)
    if (k % 4) {
      m->world->appendKey(name(k).c_str(), "first");
      want.emplace_back(name(k), "first");
    }
  expect(m->world, want);
  for (int round = 0; round < 4; round++) {
    edit(m->world, want, 1500);
    expect(m->world, want);
  }
  // An undo copy is built pair by pair and turned back into the source's order.
  m->saveForUndo("Edit", UNDO_MODE_SELECTION);
  ASSERT_NE(m->undo, nullptr);
  ASSERT_EQ(m->undo->kind, UNDO_MAP);
  Pairs saved = want;
  edit(m->world, want, 500);
  map* restored = nullptr;
  m->Undo(m, &restored);
  ASSERT_NE(restored, nullptr);
  // The old map goes before the restored one is checked, so the restored pairs must stand on their
  // own.
  delete m;
  want = saved;
  expect(restored->world, want);
  // A restored entity must also take further edits, not just read back correctly.
  edit(restored->world, want, 1500);
  expect(restored->world, want);

  // A full entity refuses a new key and still takes a new value for a held one.
  while ((int)want.size() < MAX_PAIRS_ON_ENTITY) {
    // The list's size grows with each pair, so each key is new.
    std::string key = "extra" + std::to_string(want.size());
    restored->world->appendKey(key.c_str(), "x");
    want.emplace_back(key, "x");
  }
  restored->world->setKey("one_too_many", "x");
  restored->world->setKey(want[0].first.c_str(), "kept");
  want[0].second = "kept";
  // Compared directly, because expect reads a number from each key and the "extra" names do not
  // fit that pattern.
  Pairs got;
  for (keypair_s* p = restored->world->pairs; p; p = p->next) got.emplace_back(p->key, p->value);
  EXPECT_EQ(got, want);
  EXPECT_TRUE(log.has("setKey: an entity holds at most 4096 pairs; the key one_too_many is refused")) << log.text();
  delete restored;
}

// test_document.cpp -- the document: entities and their pairs, brush groups, the map's entity list, selection
// queries, the new-brush box, snapping, clean-up and a new map.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/map.h"
#include "docfixture.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// An empty map in slot 0 that is current and open while the scope lives.
struct CurrentMapScope {
  // The map is declared before the document, so it is built first and destroyed last: the document
  // is torn down while the map it was shown still exists.
  CurrentMapScope() { doc.Show(&m); }
  map m;
  TestDocument doc;
};

// An entity of the map with one cube brush at x = 64 k.
static Entity* AddEntity(map& m, const char* classname, bool modifiable, int k) {
  Entity* e = new Entity;
  e->setKey("classname", classname);
  e->setModifiable(modifiable);
  m.addObject(e);
  // Cube k spans 64k to 64k + 32 in x, so k = 1 covers 64 to 96. Different k leave a gap of 32,
  // which lets the centre checks tell one cube from several.
  SetBrush* b = BoxBrush(64.0f * k, 0, 0, 64.0f * k + 32, 32, 32);
  b->setParent(e);
  e->addObject(b);
  return e;
}

// Keys come out in list order. setKey links a new pair at the head, so the newest key is first;
// the order checks below rely on this.
static std::vector<std::string> Keys(Entity* e) {
  std::vector<std::string> keys;
  for (keypair_s* p = e->pairs; p; p = p->next) keys.push_back(p->key);
  return keys;
}

TEST(Entity, PairsAndCachedValues) {
  ModelLog log;
  Entity e;
  // Blanks before a key are dropped, so this sets the same key that the cached classname follows.
  e.setKey(" \tclassname", "light");
  EXPECT_EQ(Keys(&e), std::vector<std::string>{"classname"});
  EXPECT_STREQ(e.classname, "light");
  e.setKey("angle", "90");
  // Setting a key that exists replaces its value in place, so the count stays at two.
  e.setKey("angle", "180");
  EXPECT_EQ(Keys(&e).size(), 2u);
  EXPECT_STREQ(e.angle, "180");
  // A key made of just a blank and a control character adds no pair.
  e.setKey(" \x01", "ignored");
  EXPECT_EQ(Keys(&e).size(), 2u);
  // Each value is the pair's own: two fetched values stay apart.
  const char* a = e.valueForQKey("classname");
  const char* b = e.valueForQKey("angle");
  EXPECT_STREQ(a, "light");
  EXPECT_STREQ(b, "180");
  // A missing key reads as an empty string and not null, so callers may compare the result
  // directly.
  EXPECT_STREQ(e.valueForQKey("missing"), "");
  e.setKey("origin", "1 2.5 -3");
  float v[3];
  e.getVector(v, "origin");
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[1], 2.5f);
  EXPECT_EQ(v[2], -3);
  // v[1] still holds 2.5 from the origin, so the zero shows that a missing key clears the vector
  // instead of leaving it untouched.
  e.getVector(v, "missing");
  EXPECT_EQ(v[1], 0);
  std::string long_value(2000, 'v');
  e.setKey("message", long_value.c_str());
  // A value is cut to 1023 characters; the other 977 of the 2000 are dropped.
  EXPECT_EQ(strlen(e.valueForQKey("message")), 1023u);

  // Text that would break the map file's quoting is refused.
  e.setKey("message", "say \"hi\"");
  e.setKey("note", "two\nlines");
  e.setKey("bad\"key", "x");
  // A refused set changes nothing: message keeps its earlier 1023 characters, and note, which had
  // no pair before, reads as empty.
  EXPECT_EQ(strlen(e.valueForQKey("message")), 1023u);
  EXPECT_STREQ(e.valueForQKey("note"), "");
  EXPECT_TRUE(log.has("setKey: a key or value with a double quote or line break is refused: note"));

  // A key past 63 characters is stored cut, so setting it again finds that pair.
  std::string long_key(70, 'k');
  e.setKey(long_key.c_str(), "1");
  e.setKey(long_key.c_str(), "2");
  std::vector<std::string> keys = Keys(&e);
  // 70 characters are cut to 63. The second call must cut before it searches, or the list would
  // hold two pairs with the same stored key.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), long_key.substr(0, 63)), 1);
  EXPECT_STREQ(e.valueForQKey(long_key.substr(0, 63).c_str()), "2");

  // Removal has to reset the cached field as well as the pair, or e.angle would still give 180.
  e.removeKeyPair("angle");
  EXPECT_STREQ(e.angle, "");
  EXPECT_STREQ(e.valueForQKey("angle"), "");
  e.removeKeyPair("target");
  EXPECT_TRUE(log.has("WARNING: removeKeyPair: target not found\n"));
}

// A pair's value holds just its text: one set again longer, shorter or from itself keeps the
// whole new text, and the cached value of the key follows it.
TEST(Entity, ValuesSetAgainKeepTheirWholeText) {
  // The steps build on each other: the text grows from 1 to 18 characters, shrinks to 5 and then
  // to none, and grows to 22, so each set meets storage sized for a different text.
  struct step_t {
    const char* value;  // null: the pair's own value set again
    const char* expected;
  } steps[] = {
      {"a", "a"},
      {"func_door_rotating", "func_door_rotating"},
      {"light", "light"},
      {"", ""},
      {"info_player_deathmatch", "info_player_deathmatch"},
      {nullptr, "info_player_deathmatch"},
  };
  Entity e;
  for (const step_t& s : steps) {
    // In the null step the argument points into the pair that is being set, so setKey must take
    // its text before it gives up or overwrites the old storage.
    e.setKey("classname", s.value ? s.value : e.valueForQKey("classname"));
    EXPECT_STREQ(e.valueForQKey("classname"), s.expected);
    EXPECT_STREQ(e.classname, s.expected);
  }
  std::string long_value(1500, 'v');
  e.setKey("classname", long_value.c_str());
  // The 1023 character limit applies to the cached value too: the last 477 of 1500 are lost.
  EXPECT_EQ(std::string(e.classname), long_value.substr(0, 1023));
}

TEST(Entity, TargetNamesCountAboveTheOthers) {
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  // The world's t99 must not count. If it did, the next free name would be t100.
  world->setKey("targetname", "t99");
  const char* names[] = {"t3", "t12", "tx"};
  // t12 is the highest number here and tx has none, so the next name is t13. Comparing the names
  // as text would wrongly put t3 above t12.
  for (int i = 0; i < 3; i++) AddEntity(m, "info_null", false, i + 1)->setKey("targetname", names[i]);
  Entity* e = AddEntity(m, "trigger_once", true, 5);
  EXPECT_STREQ(e->get_targetname(), "t13");
  // Asking again gives the same name. A second count that included the entity's own t13 would have
  // climbed to t14.
  EXPECT_STREQ(e->get_targetname(), "t13");
  EXPECT_STREQ(e->targetname, "t13");
}

TEST(Entity, EmptyFlagAndCopies) {
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* light = AddEntity(m, "light", false, 1);
  // objects is the head of a ring. addObject links at the front, so next is the newest brush and
  // prev the oldest.
  SetBrush* b = light->objects.next;
  light->removeObject(b);
  // Losing its last brush marks an ordinary entity as empty. The world is exempt, as the same
  // steps on it show below.
  EXPECT_TRUE(light->empty_flag);
  // removeObject unlinks the brush without freeing it, so the caller still owns it.
  delete b;
  b = world->objects.next;
  world->removeObject(b);
  EXPECT_FALSE(world->empty_flag);
  delete b;

  Entity* door = AddEntity(m, "func_door", true, 2);
  // y = 100 sets this brush apart from the door's first cube at y = 0, so the order of the copied
  // brushes can be checked.
  SetBrush* second = BoxBrush(0, 100, 0, 16, 116, 16);
  second->setParent(door);
  door->addObject(second);
  door->setKey("A", "1");
  door->setKey("B", "2");
  EXPECT_EQ(Keys(door), (std::vector<std::string>{"B", "A", "classname"}));
  Entity* c = door->copy();
  // The copy reads the list from its head and links each pair at the front of the new one, which
  // turns B, A, classname into classname, A, B.
  EXPECT_EQ(Keys(c), (std::vector<std::string>{"classname", "A", "B"}));
  EXPECT_EQ(c->numobjects, 2);
  EXPECT_TRUE(c->modifiable);
  EXPECT_EQ(c->objects.prev->mins[1], 100.0f) << "brushes come out reversed too";
  EXPECT_EQ(c->objects.next->parent, c);
  // A full copy has its face windings built and can be used at once. An undo copy leaves them
  // null, as checked below, so they must be built before anything reads them.
  EXPECT_NE(c->objects.next->faces.next->w, nullptr);
  EXPECT_EQ(c->source, nullptr);
  Entity* u = door->undoCopy();
  // An undo copy remembers the entity it was taken from, while a plain copy has no source.
  EXPECT_EQ(u->source, door);
  EXPECT_EQ(u->objects.next->faces.next->w, nullptr);
  Entity* n = door->undoCopyNoBrushes();
  EXPECT_EQ(n->numobjects, 0);
  EXPECT_EQ(Keys(n).size(), 3u);
  // None of the three copies was added to a map, so the test frees their brushes first and then
  // the entities.
  for (Entity* x : {c, u, n}) {
    x->freeObjects(1);
    delete x;
  }
}

TEST(Entity, PointEntityBoxAndOrigin) {
  Entity e;
  e.setKey("classname", "info_player_start");
  float point[3] = {100, 200, 300};
  // The box is built around the point: 100 - 8 = 92 at the low x side and 300 + 8 = 308 at the
  // top. The call also links the brush and turns the entity into one that is not modifiable.
  SetBrush* b = e.createFixedBrush(point);
  EXPECT_FALSE(e.modifiable);
  EXPECT_EQ(e.numobjects, 1);
  EXPECT_EQ(b->parent, &e);
  EXPECT_EQ(b->mins[0], 92);
  EXPECT_EQ(b->maxs[2], 308);
  // The faces form a ring whose head is not a face itself, so the walk ends when it is back at the
  // head.
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) EXPECT_STREQ(f->texdef.name, "entity");
  // Without a class the box is the default one of 8 each way, and the origin its centre.
  e.setOriginKey();
  EXPECT_STREQ(e.valueForQKey("origin"), "100 200 300");
  // An origin the box stands at keeps its own text.
  e.setKey("origin", "100.75 200 300.5");
  e.setOriginKey();
  EXPECT_STREQ(e.valueForQKey("origin"), "100.75 200 300.5");
  // The entity is on the stack but its box is on the heap, so the box is released by hand.
  e.freeObjects(1);
}

TEST(Entity, DeletingALinkedEntityUnlinksIt) {
  ModelLog log;
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* doomed = AddEntity(m, "light", false, 1);
  // Making it current means that its deletion must also choose another current entity, or the map
  // would keep a dangling pointer.
  m.setCurrentEntity(doomed);
  SetBrush* b = doomed->objects.next;
  // The brush is taken out and freed first, so the destructor runs on an entity that is still
  // linked but has no brushes.
  doomed->removeObject(b);
  delete b;
  delete doomed;
  EXPECT_TRUE(log.has("Deletion of linked entity!"));
  EXPECT_EQ(m.numentities, 1);
  // With the world alone in the ring, the head's next is the world and the world's next is the
  // head again.
  EXPECT_EQ(m.entities.next, world);
  EXPECT_EQ(world->next, &m.entities);
  // The world takes over as the current entity.
  EXPECT_EQ(m.currentEntity(), world);
}

TEST(Group, TableOperations) {
  ModelLog log;
  CurrentMapScope scope;
  map& m = scope.m;
  Group& g = *m.groups;
  // A fresh table already has entry 0, which NumGroups counts.
  EXPECT_EQ(g.NumGroups(), 1);
  EXPECT_STREQ(g.GetName(0), "None");
  EXPECT_EQ(g.GetVisible(0), 1);
  for (const char* name : {"one", "two", "three", "four"}) g.AddGroup(name);
  EXPECT_EQ(g.GetIndex("three"), 3);
  // Names are matched with case, and a name that is not found gives -1.
  EXPECT_EQ(g.GetIndex("THREE"), -1);
  // Red is the low byte: 0x0080FF gives red 0xFF = 255, green 0x80 = 128 and blue 0.
  g.SetGroupColor(1, 0x0080FF);
  EXPECT_EQ(g.entries[1].red, 255);
  EXPECT_EQ(g.entries[1].green, 128);
  EXPECT_EQ(g.entries[1].blue, 0);
  EXPECT_EQ(g.GetGroupColor(1), 0x0080FFul);
  // An index outside the table gives white instead of reading past the entries.
  EXPECT_EQ(g.GetGroupColor(99), 0xFFFFFFul);
  g.SetVisible(2, 0);
  g.Rename(2, "walls");
  char text[80];
  // The prefix shows visibility: [I] for group 2, hidden just above, and [V] for group 1.
  g.GetLongName(2, text, sizeof(text));
  EXPECT_STREQ(text, "[I] walls");
  g.GetLongName(1, text, sizeof(text));
  EXPECT_STREQ(text, "[V] one");
  g.GetLongName(9, text, sizeof(text));
  // A bad index empties the buffer, which still held the text of group 1.
  EXPECT_STREQ(text, "");
  EXPECT_EQ(g.GetName(-1), nullptr);
  g.Rename(1, "one\r\n//ZEKGROUPS0001");
  // The group was called one before the call, and no part of the second line gets into its name.
  EXPECT_STREQ(g.GetName(1), "one");
  EXPECT_EQ(g.AddGroup("a\"b"), -1);
  EXPECT_TRUE(log.has("Group:  a name with a double quote or line break is refused"));
  // The table holds entries 0 to 4 by now, so the spacer becomes entry 5. It is never visible.
  int spacer = g.AddSpacer("----");
  EXPECT_TRUE(g.IsSpacer(spacer));
  EXPECT_EQ(g.GetVisible(spacer), 0);

  // Delete group 2 of five: its brushes go to 0, those of 3 and 4 move down one.
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  std::vector<SetBrush*> brushes;
  for (int i = 0; i < 5; i++) {
    SetBrush* b = BoxBrush(0, 40.0f * i, 0, 16, 40.0f * i + 16, 16);
    // Brush i starts in group i, so its group after each operation shows where that entry went.
    b->group = i;
    world->addObject(b);
    brushes.push_back(b);
  }
  world->objects.prev->group = 0;  // the cube that AddEntity made
  // The spacer goes first because it is last in the table: deleting group 2 before it would move
  // it down to 4.
  g.DeleteGroup(5);                // the spacer
  g.DeleteGroup(2);
  EXPECT_EQ(g.NumGroups(), 4);
  // Brush 2 falls back to group 0, while brushes 3 and 4 follow their groups from 3 to 2 and from
  // 4 to 3.
  const int expected[5] = {0, 1, 0, 2, 3};
  for (int i = 0; i < 5; i++) EXPECT_EQ(brushes[i]->group, expected[i]) << i;
  EXPECT_STREQ(g.GetName(2), "three");
  // The slot freed at the end of the table has its name cleared.
  EXPECT_EQ(g.entries[4].name[0], 0);

  g.CalcNumObjects();
  // Group 0 holds the cube from AddEntity and brushes 0 and 2, which makes three.
  EXPECT_EQ(g.GetNumObjects(0), 3);
  EXPECT_EQ(g.GetNumObjects(3), 1);
  // Moving swaps the entries and their brushes; entry 0 never moves.
  g.MoveGroupUp(3);
  EXPECT_STREQ(g.GetName(2), "four");
  // Names and brushes must change together: three moved from entry 2 to 3, so its brush is
  // renumbered from 2 to 3, and the brush of four goes the other way.
  EXPECT_EQ(brushes[3]->group, 3);
  EXPECT_EQ(brushes[4]->group, 2);
  // Moving entry 1 up would swap it with entry 0, so the call does nothing.
  g.MoveGroupUp(1);
  EXPECT_STREQ(g.GetName(1), "one");
  brushes[1]->setSelected(true);
  g.AddSelectedToGroup(3);
  EXPECT_EQ(brushes[1]->group, 3);
  // Brush 4 is the one in group 2 after the swap; brush 0 is in group 0 and stays unselected.
  g.SelectGroup(2);
  EXPECT_TRUE(brushes[4]->IsSelected());
  EXPECT_FALSE(brushes[0]->IsSelected());

  g.Rename(0, "Base");
  g.ClearGroups();
  EXPECT_EQ(g.NumGroups(), 1);
  // Entry 0 outlives the clearing with its new name, and the brushes of the removed groups return
  // to it.
  EXPECT_STREQ(g.GetName(0), "Base");
  for (SetBrush* b : brushes) EXPECT_EQ(b->group, 0);

  Group* c = g.copy();
  EXPECT_STREQ(c->GetName(0), "Base");
  // copy returns a table that the caller owns.
  delete c;
  std::string long_name(100, 'n');
  g.AddGroup(long_name.c_str());
  EXPECT_EQ(strlen(g.GetName(1)), 63u);
  while (g.NumGroups() < MAX_GROUPS) g.AddGroup("g");
  // The loop counts entry 0 as well, so the table is now full. Both kinds of addition then return
  // -1 and log their own message.
  EXPECT_EQ(g.AddGroup("extra"), -1);
  EXPECT_TRUE(log.has("Group:  Too many groups 256"));
  EXPECT_EQ(g.AddSpacer("extra"), -1);
  EXPECT_TRUE(log.has("Group:  Too many groups/spacers 256"));
}

TEST(Map, EmptyDocumentAnswersNeutrally) {
  map m;
  EXPECT_EQ(m.selectedBrush(), nullptr);
  EXPECT_EQ(m.numSelected(), 0);
  EXPECT_EQ(m.numBrushes(), 0);
  // The ones make sure that getCenter really writes zeros when there is nothing to measure.
  float c[3] = {1, 1, 1};
  m.getCenter(c);
  EXPECT_EQ(c[0], 0);
  // The new-brush box and the cameras have usable defaults before newMap is called.
  EXPECT_EQ(m.currentMaxZ(2), 80);
  EXPECT_EQ(m.cameras[4][1], -128);
}

TEST(Map, SelectionQueries) {
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* door = AddEntity(m, "func_door", true, 1);
  SetBrush* door_brush = door->objects.next;
  SetBrush* world_brush = world->objects.next;
  door_brush->setSelected(true);
  // Selected only in an entity that is not current: the current entity has none.
  EXPECT_EQ(m.numSelected(), 0);
  EXPECT_EQ(m.currentEntity(), world);
  EXPECT_EQ(m.numSelectedTotal(), 1);
  // With nothing selected in the current entity, selectedBrush goes on to the other entities.
  EXPECT_EQ(m.selectedBrush(), door_brush);
  float c[3];
  m.getCenter(c);
  // The world cube spans 0 to 32 and the door cube 64 to 96 in x, so the middle of both is 48.
  EXPECT_EQ(c[0], 48) << "no selection in the current entity: all drawable brushes";
  EXPECT_EQ(c[1], 16);

  world_brush->setSelected(true);
  // Both brushes are selected now, and the one in the current entity takes precedence.
  EXPECT_EQ(m.selectedBrush(), world_brush);
  m.setCurrentEntity(door);
  EXPECT_EQ(m.selectedBrush(), door_brush);
  door_brush->setSelected(false);
  EXPECT_EQ(m.selectedBrush(), nullptr) << "a world brush counts only while the world is current";
  m.getCenter(c);
  // The world brush is still selected. Had it counted, the centre would be 16; instead the box
  // covers both brushes again.
  EXPECT_EQ(c[0], 48);

  door_brush->setSelected(true);
  // Unlike getCenter, this takes in the selection of both entities: with the door current, its
  // brush alone would give 80. The results go to the shared BBoxCount and sb_ctr.
  m.getSelectedCenter();
  EXPECT_EQ(BBoxCount, 2);
  EXPECT_EQ(sb_ctr[0], 48);
  EXPECT_EQ(m.numBrushes(), 2);
}

TEST(Map, NewBrushBoxAndGrid) {
  set.gridsize = 8;
  // Snapping rounds to the nearest multiple, with halves away from zero: -12 / 8 = -1.5 becomes -2
  // and gives -16. 3.9 is under half a step and gives 0.
  EXPECT_EQ(snapToGrid(-12), -16);
  EXPECT_EQ(snapToGrid(12), 16);
  EXPECT_EQ(snapToGrid(3.9f), 0);
  map m;
  // The limit is tested strictly and before snapping: -4032 is refused and x keeps its default 0,
  // while -4031 passes and then snaps onto -4032. 13 / 8 = 1.625 rounds to 2, giving 16.
  float low[3] = {-4032, -4031, 13};
  m.setCurrentMinZ(low);
  EXPECT_EQ(m.currentMinZ(0), 0);
  EXPECT_EQ(m.currentMinZ(1), -4032);
  EXPECT_EQ(m.currentMinZ(2), 16);
  // The upper side works alike: 4032 is refused and x stays at 80, 4031 snaps to 4032, and 100 / 8
  // = 12.5 rounds up to 13, giving 104.
  float high[3] = {4032, 4031, 100};
  m.setCurrentMaxZ(high);
  EXPECT_EQ(m.currentMaxZ(0), 80);
  EXPECT_EQ(m.currentMaxZ(1), 4032);
  EXPECT_EQ(m.currentMaxZ(2), 104);
  EXPECT_EQ(m.modified, 1);
}

TEST(Map, SnapSelectedAsksOnceForPointEntities) {
  CurrentMapScope scope;
  map& m = scope.m;
  set.gridsize = 8;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  {
    // No answers are scripted because an empty selection must not ask. The block ends this script
    // before the next one is set up.
    ScriptedPrompts none;
    m.snapSelected(0);
    EXPECT_TRUE(none.boxes.empty());
  }
  std::vector<SetBrush*> boxes;
  for (int i = 0; i < 2; i++) {
    Entity* light = new Entity;
    light->setKey("classname", "light");
    m.addObject(light);
    // The centres start off the grid, at x = 3 and 103 with y and z at 3.
    float at[3] = {3.0f + 100 * i, 3, 3};
    SetBrush* b = light->createFixedBrush(at);
    b->setSelected(true);
    boxes.push_back(b);
  }
  // One answer serves two lights: the question is put once for the whole selection, not once for
  // each entity.
  ScriptedPrompts prompts({PROMPT_IDYES});
  m.snapSelected(0);
  // A failed count ends the test here, before boxes[0] is read.
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Snap Entities to Their Centers?");
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK - Snap Selected");
  EXPECT_EQ(prompts.boxes[0].style, (unsigned)PROMPT_YESNO);
  for (SetBrush* b : boxes) {
    EXPECT_EQ(b->center[1], 0) << "the box centre moved onto the grid";
    // The centre moves from 3 to 0 and takes the whole box along, so the low side goes from -5 to
    // -8. Snapping the sides on their own would change its size.
    EXPECT_EQ(b->mins[1], -8);
  }
  // 103 / 8 = 12.875 rounds to 13, which gives 104.
  EXPECT_EQ(boxes[1]->center[0], 104);
}

TEST(Map, CleanUpAndListMisuse) {
  ModelLog log;
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* light = AddEntity(m, "light", false, 1);
  light->objects.next->setInvalid(true);
  world->objects.next->setInvalid(true);
  m.cleanUpInvalidObjects();
  // The light loses its one brush and is removed with it. The world loses its brush too but stays,
  // and is not flagged as empty.
  EXPECT_EQ(m.numentities, 1);
  EXPECT_EQ(m.entities.next, world);
  EXPECT_EQ(world->numobjects, 0);
  EXPECT_FALSE(world->empty_flag);

  // An entity linked elsewhere is refused and left where it is.
  map other;
  Entity* stranger = AddEntity(other, "info_null", false, 0);
  // An entity has one set of links, so joining a second list would break the ring it is already
  // in.
  m.addObject(stranger);
  EXPECT_TRUE(log.has("addObject, already in a list"));
  EXPECT_EQ(m.numentities, 1);
  EXPECT_TRUE(other.lookForEntity(stranger));
}

TEST(Map, NewMapMakesTheWorld) {
  CurrentMapScope scope;
  map& m = scope.m;
  set.default_wad[0] = 0;
  m.newMap(GAME_QUAKE);
  ASSERT_NE(m.world, nullptr);
  EXPECT_STREQ(m.world->classname, "worldspawn");
  EXPECT_TRUE(m.world->modifiable);
  // newMap also makes the new world the current entity.
  EXPECT_EQ(m.currentEntity(), m.world);
  EXPECT_EQ(m.numentities, 1);
  EXPECT_EQ(m.numwads, 1) << "an empty default_wad gives one slot";
  // A new map does not count as changed.
  EXPECT_EQ(m.modified, 0);
  // The wad pair was set after classname, so it stands first even though no wad is configured.
  EXPECT_EQ(Keys(m.world), (std::vector<std::string>{"wad", "classname"}));

  map q2;
  scope.doc.Show(&q2);
  snprintf(set.default_wad, sizeof(set.default_wad), "%s", "a.wad;b.wad;c.wad");
  q2.newMap(GAME_QUAKE2);
  // Each name in the semicolon list takes one slot.
  EXPECT_EQ(q2.numwads, 3);
  EXPECT_EQ(q2.map_type, GAME_QUAKE2);
  // For this game type the world gets no wad key, although the wads are still counted.
  EXPECT_EQ(Keys(q2.world), std::vector<std::string>{"classname"});
  // The settings are shared between tests, so the default is emptied again.
  set.default_wad[0] = 0;
}

// ==========================================================================
// Per-brush steps
// ==========================================================================

static face_s* FaceWithNormal(SetBrush* b, float x, float y, float z) {
  // Exact comparison works because the brushes searched here have faces square to the axes. Null
  // means there is no such face, and the callers use the result without checking.
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->plane.normal[0] == x && f->plane.normal[1] == y && f->plane.normal[2] == z) return f;
  return nullptr;
}

TEST(BrushSteps, TranslateWithAndWithoutTextureLock) {
  struct Case {
    bool locked;
    // shift is the value expected after the move. With the lock on, moving 16 gives -16, and
    // moving 600 gives -600, which wraps by 512 to -88. Without the lock the shift stays 0.
    float move, shift;
    float start = 0, scale = 1;  // the top face's shift and scale before the move
  } cases[] = {
      {true, 16, -16}, {true, 600, -88}, {false, 16, 0},
      // A far shift wraps in one step; one that a tiny scale would make infinite stays.
      {true, 16, -16, -1024000}, {true, 16, 512, 1e30f}, {true, 16, 0, 0, 1e-45f},
  };
  for (const Case& c : cases) {
    SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
    b->setLocked(c.locked);
    face_s* top = FaceWithNormal(b, 0, 0, 1);
    top->texdef.shift[0] = c.start;
    top->texdef.scale[0] = c.scale;
    // Entry 3 of a winding point is s and entry 0 is x. If the texture moves along, s stays and x
    // grows by 16, so the difference falls by 16.
    float s_before = top->w->points[0][3] - top->w->points[0][0];
    // translate has no arguments and reads the distance from the shared sb_translate.
    sb_translate[0] = c.move, sb_translate[1] = 0, sb_translate[2] = 0;
    b->translate();
    top = FaceWithNormal(b, 0, 0, 1);
    EXPECT_EQ(top->texdef.shift[0], c.shift) << c.move;
    EXPECT_EQ(top->texdef.shift[1], 0) << c.move;
    EXPECT_EQ(b->mins[0], c.move);
    // The other cases wrap or scale the shift, so this simple difference would not hold for them.
    if (c.locked && c.move == 16 && c.start == 0 && c.scale == 1) {
      // The texture moved with the face: s at the same place of the face is unchanged.
      float s_after = top->w->points[0][3] - top->w->points[0][0];
      EXPECT_EQ(s_after, s_before - 16);
    }
    delete b;
  }
}

TEST(BrushSteps, TransformFlipAndBounds) {
  SetBrush* b = BoxBrush(0, 0, 0, 64, 32, 16);
  // A quarter turn about z around (0, 0, 0): x' = -y, y' = x.
  float rx[3] = {0, -1, 0}, ry[3] = {1, 0, 0}, rz[3] = {0, 0, 1};
  // The rows and the centre are shared values that transform reads, so both must be set before the
  // call.
  memcpy(sel_x, rx, sizeof(rx));
  memcpy(sel_y, ry, sizeof(ry));
  memcpy(sel_z, rz, sizeof(rz));
  sb_ctr[0] = sb_ctr[1] = sb_ctr[2] = 0;
  b->transform();
  // x' = -y turns y 0 to 32 into x -32 to 0, and y' = x turns x 0 to 64 into y 0 to 64.
  EXPECT_EQ(b->mins[0], -32);
  EXPECT_EQ(b->maxs[1], 64);
  EXPECT_FALSE(b->IsInvalid());
  b->flipNormals();
  EXPECT_TRUE(b->IsInvalid()) << "turned inside out";
  b->flipNormals();
  EXPECT_FALSE(b->IsInvalid());

  // The box starts inside out, low sides high and high sides low, so the first brush added
  // replaces both.
  for (int i = 0; i < 3; i++) sb_mins[i] = 32765, sb_maxs[i] = -32765;
  b->addToBBox();
  EXPECT_EQ(sb_mins[0], -32);
  EXPECT_EQ(sb_maxs[2], 16);
  delete b;
}

TEST(BrushSteps, SelectionBoxes) {
  SetBrush* b = BoxBrush(0, 0, 0, 64, 64, 64);
  struct Case {
    bool partial;
    float lo, hi;
    // With deselect set, a brush that fails the test loses its selection; without it, the brush is
    // left as it was. A box from 1 to 64 does not hold the cube 0 to 64, so case two stays
    // selected and case three does not.
    int deselect;
    bool selected_before, selected_after;
  } cases[] = {
      {false, 0, 64, 0, false, true},  {false, 1, 64, 0, true, true},  {false, 1, 64, 1, true, false},
      {true, 64, 128, 1, true, false}, {true, 63, 128, 0, false, true},
  };
  for (const Case& c : cases) {
    b->setSelected(c.selected_before);
    // The same range is used on each axis. The complete test accepts equal sides, as 0 to 64
    // shows, but the partial one needs real overlap: a box from 64 only touches the cube, one from
    // 63 cuts into it.
    for (int i = 0; i < 3; i++) select_min[i] = c.lo, select_max[i] = c.hi;
    select_deselect = c.deselect;
    if (c.partial) b->selectPartial();
    else b->selectComplete();
    EXPECT_EQ(b->IsSelected(), c.selected_after) << c.partial << " " << c.lo << " " << c.hi;
  }
  delete b;
}

TEST(BrushSteps, RegionsDeselectAndRemove) {
  CurrentMapScope scope;
  map& m = scope.m;
  set.gridsize = 8;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  SetBrush* b = world->objects.next;  // (0 0 0) - (32 32 32)
  b->setSelected(true);
  // This region equals the brush exactly. A brush that is not strictly inside is put out of view
  // and loses its selection.
  m.region_brush = BoxBrush(0, 0, 0, 32, 32, 32);
  b->setRegioned();
  EXPECT_TRUE(b->IsRegioned()) << "the region test is strict";
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(m.currentMaxZ(0), 32) << "deselect hands the bounds on";
  // The partial form asks for overlap only, so the same brush comes back into view.
  b->setRegionedPartial();
  EXPECT_FALSE(b->IsRegioned());
  delete m.region_brush;
  // 8 units to spare on each side put the brush strictly inside.
  m.region_brush = BoxBrush(-8, -8, -8, 40, 40, 40);
  b->setRegioned();
  EXPECT_FALSE(b->IsRegioned());

  // remove unlinks the brush and clears its link but does not free it.
  b->remove();
  EXPECT_EQ(world->numobjects, 0);
  EXPECT_EQ(b->next, nullptr);
  delete b;
}

TEST(BrushSteps, MoveToEntity) {
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* light = AddEntity(m, "light", false, 1);
  Entity* door = AddEntity(m, "func_door", true, 2);
  SetBrush* box = light->objects.next;
  // moveToEntity takes its target from this shared pointer, which must be set before the call.
  sb_newowner = door;
  set.multi_select = 1;
  box->moveToEntity();
  EXPECT_EQ(box->parent, light) << "a point entity's box stays while multi_select is on";
  SetBrush* b = world->objects.next;
  b->moveToEntity();
  // The parent pointer and both brush lists have to change together.
  EXPECT_EQ(b->parent, door);
  EXPECT_EQ(door->numobjects, 2);
  EXPECT_EQ(world->numobjects, 0);
  // The door is gone when the test ends, so the shared pointer must not keep it.
  sb_newowner = nullptr;
}

TEST(BrushSteps, ViewFilters) {
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* light = AddEntity(m, "light_fluoro", false, 1);
  SetBrush* wb = world->objects.next;
  SetBrush* lb = light->objects.next;
  texturedef_s clip = {};
  snprintf(clip.name, sizeof(clip.name), "CLIP");
  // One CLIP face out of six is enough for omit_clip to hide the brush.
  wb->setTexturedef(&clip, wb->faces.next);  // only the first face
  struct Case {
    // Each case turns on a single setting, so the result comes from that filter alone.
    int* flag;
    SetBrush* brush;
    int hidden;
  } cases[] = {
      {&set.omit_clip, wb, 1},     {&set.omit_clip, lb, 0},  {&set.omit_lights, lb, 1},
      {&set.omit_entities, lb, 1}, {&set.omit_world, wb, 1}, {&set.omit_world, lb, 0},
      {&set.omit_unselected, wb, 1},
  };
  for (const Case& c : cases) {
    *c.flag = 1;
    EXPECT_EQ(c.brush->CalcFiltered(), c.hidden) << (c.brush == wb ? "world" : "light");
    // CalcFiltered just works out the answer; setFiltered stores it and brings the drawable state
    // up to date.
    c.brush->setFiltered();
    EXPECT_EQ(c.brush->IsDrawable(), !c.hidden);
    *c.flag = 0;
    // Filtering again with the setting off makes the brush drawable for the next case.
    c.brush->setFiltered();
  }
  set.omit_unselected = 1;
  wb->setSelected(true);
  EXPECT_EQ(wb->CalcFiltered(), 0);
  set.omit_unselected = 0;
}

TEST(BrushSteps, FeetToFloor) {
  CurrentMapScope scope;
  map& m = scope.m;
  SetBrush* floor = BoxBrush(-64, -64, -16, 64, 64, 0);
  m.cameras[0][0] = 0, m.cameras[0][1] = 0, m.cameras[0][2] = 100;
  struct Case {
    // start is the best distance so far, and a brush replaces it only with a nearer one. The
    // floor's top is at 0 and the camera at 100; moving by -52 leaves the camera 48 above the
    // floor. A start of -10 is nearer and stays, and upwards there is no floor.
    float dir, start, result;
  } cases[] = {{-1, -4096, -52}, {-1, -10, -10}, {1, 4096, 4096}};
  for (const Case& c : cases) {
    sb_floor_dir = c.dir;
    sb_floor_dist = c.start;
    floor->feetToFloor();
    EXPECT_NEAR(sb_floor_dist, c.result, 1e-3) << c.dir << " " << c.start;
  }
  m.cameras[0][2] = -100;  // below the floor, searching upwards
  sb_floor_dir = 1;
  sb_floor_dist = 4096;
  floor->feetToFloor();
  // From -100 a move of 148 ends at 48 again, the same height above the floor.
  EXPECT_NEAR(sb_floor_dist, 148, 1e-3);
  delete floor;
}

// ==========================================================================
// Numbered brush operations and cutting by the clipper
// ==========================================================================

static int CountLines(const std::string& text, const std::string& line) {
  int n = 0;
  // The search goes on one character past the last hit, so this counts occurrences, even several
  // in one line.
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) n++;
  return n;
}

TEST(Walkers, CodesPerWalker) {
  ModelLog log;
  CurrentMapScope scope;
  map& m = scope.m;
  Entity* world = AddEntity(m, "worldspawn", true, 0);
  m.world = world;
  Entity* light = AddEntity(m, "light", false, 1);
  Entity* door = AddEntity(m, "func_door", true, 2);
  std::vector<SetBrush*> all = {world->objects.next, light->objects.next, door->objects.next};
  for (SetBrush* b : all) b->setSelected(true);
  // Building the scene may have set the flag, so it is cleared before the walk under test.
  m.modified = 0;
  m.makeSelectedPerform(PM_CLOSESTRENDER);
  // The code is checked brush by brush, so an unknown one is logged three times. The walk marks
  // the map as modified all the same.
  EXPECT_EQ(CountLines(log.text(), "*** MSPerform Unknown method...\r\n"), 3);
  EXPECT_EQ(m.modified, 1);
  m.makeAllPerform(PM_CLOSESTRENDER);
  m.makeGlobalPerform(PM_CAMERARENDER);
  // The walk over all brushes knows the code that the selected walk refused; the global walk in
  // turn refuses PM_CAMERARENDER.
  EXPECT_EQ(CountLines(log.text(), "MAPerform"), 0);
  EXPECT_EQ(CountLines(log.text(), "*** MGPerform Unknown method...\r\n"), 3);
  m.makeUnselectedPerform(42);
  EXPECT_EQ(CountLines(log.text(), "MUSPerform"), 0) << "nothing unselected to visit";

  m.makeSelectedPerform(PM_LOCK);
  EXPECT_FALSE(all[1]->IsLocked()) << "a point entity's box is not locked";
  EXPECT_TRUE(all[2]->IsLocked());

  // A hidden selected brush: only the walk over all brushes reaches it.
  all[2]->flags |= SB_FILTERED;
  // IsDrawable follows a stored state, so it is refreshed after the flag is set by hand.
  all[2]->setDrawable();
  m.makeSelectedPerform(PM_DESELECT);
  // The selected walk passes over brushes that are not drawable, so this one keeps its selection.
  EXPECT_TRUE(all[2]->IsSelected());
  EXPECT_FALSE(all[0]->IsSelected());
  m.makeGlobalPerform(PM_DESELECT);
  EXPECT_FALSE(all[2]->IsSelected());

  // Deleting the selection: the point entity goes with its box, the world stays.
  all[0]->setSelected(true);
  all[1]->setSelected(true);
  m.makeSelectedPerform(PM_DELETE);
  // Three entities become two. The door's brush was not selected and survives; all[0] and all[1]
  // must not be used after this.
  EXPECT_EQ(m.numentities, 2);
  EXPECT_TRUE(m.lookForEntity(world));
  EXPECT_FALSE(m.lookForEntity(light));
  EXPECT_EQ(world->numobjects, 0);
  EXPECT_EQ(door->numobjects, 1);
}

TEST(Walkers, TransformSelectionTurnsAboutTheSnappedCentre) {
  CurrentMapScope scope;
  map& m = scope.m;
  set.gridsize = 8;
  Entity* world = AddEntity(m, "worldspawn", true, 0);  // (0 0 0) - (32 32 32)
  m.world = world;
  world->objects.next->setSelected(true);
  float rx[3] = {0, -1, 0}, ry[3] = {1, 0, 0}, rz[3] = {0, 0, 1};
  memcpy(sel_x, rx, sizeof(rx));
  memcpy(sel_y, ry, sizeof(ry));
  memcpy(sel_z, rz, sizeof(rz));
  m.transformSelection();
  // The centre is worked out by the call itself: 0 to 32 gives 16, already on the grid of 8. A
  // square turned about its own centre covers the same ground, so the bounds below do not change.
  EXPECT_EQ(sb_ctr[0], 16);
  SetBrush* b = world->objects.next;
  EXPECT_EQ(b->mins[0], 0);
  EXPECT_EQ(b->maxs[1], 32);
  EXPECT_FALSE(b->IsInvalid());
}

TEST(Walkers, CarveAndSplitByTheClipper) {
  CurrentMapScope scope;
  map& m = scope.m;
  // The world is built by hand because AddEntity would add a third cube and upset the counts
  // below.
  Entity* world = new Entity;
  world->setKey("classname", "worldspawn");
  world->setModifiable(true);
  m.addObject(world);
  m.world = world;
  for (int k = 0; k < 2; k++) {
    SetBrush* b = BoxBrush(0, 100.0f * k, 0, 64, 100.0f * k + 64, 64);
    b->setParent(world);
    world->addObject(b);
    texturedef_s td = {};
    snprintf(td.name, sizeof(td.name), "WALL%d", k);
    // Without a face argument the texture goes on the whole brush, so a new face can be traced to
    // its brush by name.
    b->setTexturedef(&td);
  }
  // The plane z = 32 facing up: a carve keeps what lies below it.
  const float points[3][3] = {{0, 0, 32}, {0, 64, 32}, {64, 64, 32}};
  memcpy(m.clipper.points, points, sizeof(points));
  m.clipper.num_points = 3;
  SetBrush* low = world->objects.prev;  // the first brush, at y 0
  SetBrush* high = world->objects.next;
  low->setSelected(true);
  m.makeSelectedPerform(PM_CARVE);
  EXPECT_EQ(low->maxs[2], 32);
  EXPECT_EQ(low->CountFaces(), 6) << "the top lost its winding and was deleted";
  // The face made by the cut takes its texture from the brush it cuts.
  EXPECT_STREQ(FaceWithNormal(low, 0, 0, 1)->texdef.name, "WALL0");

  low->setSelected(false);
  high->setSelected(true);
  // This shared switch makes a split select the new piece too.
  splitSelect = true;
  m.makeSelectedPerform(PM_SPLIT);
  EXPECT_EQ(world->numobjects, 3);
  // The original keeps the part below the plane. The part above becomes a new brush, linked at the
  // front of the same entity.
  EXPECT_EQ(high->maxs[2], 32);
  SetBrush* piece = world->objects.next;
  EXPECT_NE(piece, high);
  EXPECT_EQ(piece->mins[2], 32);
  EXPECT_EQ(piece->maxs[2], 64);
  EXPECT_TRUE(piece->IsSelected());

  // A plane that misses the brush cuts nothing away.
  const float far_points[3][3] = {{0, 0, 100}, {0, 64, 100}, {64, 64, 100}};
  memcpy(m.clipper.points, far_points, sizeof(far_points));
  // Both halves are selected now and lie below z = 100, so the plane adds no face to them.
  m.makeSelectedPerform(PM_CARVE);
  EXPECT_EQ(high->CountFaces(), 6);
  EXPECT_EQ(high->maxs[2], 32);
}

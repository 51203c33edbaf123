// test_brushfile.cpp -- .bru brush fragments: the selection saved and loaded back into another map's world, the group
// and locked flag rules, a Quake 2 fragment in Quake mode, and a bad line that stops the load.
#include "core/settings.h"
#include "model/brushfile.h"
#include "model/group.h"
#include "model/map.h"
#include "modeltest.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every face plane of a brush as text, in a fixed order.
std::string Planes(SetBrush* b) {
  std::vector<std::string> lines;
  // The face list is a ring that ends at b->faces itself, so the walk stops there and never prints
  // the head as a face.
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    char text[160];
    snprintf(text, sizeof text, "%g %g %g %g %s", f->plane.normal[0], f->plane.normal[1], f->plane.normal[2],
             f->plane.dist, f->texdef.name);
    lines.push_back(text);
  }
  // Sorted lines make two brushes with the same planes compare equal however their faces are
  // linked. %g keeps six significant digits, so the match is on printed values, not on bits.
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(BrushFile, SavedSelectionLoadsBackSelectedIntoTheWorld) {
  ModelLog log;
  TempProgramDir home;
  PickMap from;
  from.m.groups->count = 4;
  SetBrush* a = from.Box(from.m.world, 0, 0, 0, 64, 64, 64);
  SetBrush* b = from.Box(from.m.world, 64, 0, 0, 96, 32, 128);
  from.Box(from.m.world, 200, 0, 0, 264, 64, 64);  // not selected: not saved
  // c belongs to a door, not to the world. Its brush is saved without the entity's keys, so on
  // loading it joins the world like the other two.
  Entity* door = from.Add("func_door", true);
  SetBrush* c = from.Box(door, 0, 100, 0, 16, 116, 16);
  texturedef_s td = {};
  strcpy(td.name, "ROCK");
  td.scale[0] = td.scale[1] = 1;
  for (SetBrush* s : {a, b, c}) {
    s->setTexturedef(&td);
    s->setSelected(true);
  }
  // a carries a group without a lock and b a lock without a group, so the two header fields,
  // "0003" "0" and "0000" "1", can't be mistaken for each other.
  a->group = 3;
  b->setLocked(true);
  std::string path = home.file("piece.bru");
  ASSERT_TRUE(WriteBrushFile(&from.m, path.c_str()));
  std::string text = ReadFileBytes(path);
  // With carriage returns dropped, the searches for \n below hold whichever line ending the file
  // was written with.
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_NE(text.find("{\n//\"0003\" \"0\"\n( "), std::string::npos) << text;
  EXPECT_NE(text.find("{\n//\"0000\" \"1\"\n( "), std::string::npos) << text;
  EXPECT_EQ(text.find("classname"), std::string::npos);

  PickMap into;
  into.m.groups->count = 3;
  SetBrush* kept = into.Box(into.m.world, -500, 0, 0, -400, 64, 64);
  // Starts at the wrong answer, so the check below proves that a complete load writes false here.
  bool stopped = true;
  // The group passed in wins over the one in the file: a was saved in group 3 and comes back in
  // group 2. The locked flag is taken from the file.
  EXPECT_EQ(ReadBrushFile(&into.m, path.c_str(), 2, &stopped), 3);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(into.m.world->numobjects, 4);
  EXPECT_FALSE(kept->IsSelected());
  std::vector<std::string> before = {Planes(a), Planes(b), Planes(c)}, after;
  for (SetBrush* x = into.m.world->objects.next; x != &into.m.world->objects; x = x->next) {
    if (x == kept) continue;
    EXPECT_TRUE(x->IsSelected());
    EXPECT_EQ(x->group, 2);
    EXPECT_EQ(x->parent, into.m.world);
    after.push_back(Planes(x));
    // b is the only box measuring 32 by 32 by 128, so its planes tell which loaded brush must be
    // locked without relying on the load order.
    if (Planes(x) == Planes(b)) {
      EXPECT_TRUE(x->IsLocked());
    } else {
      EXPECT_FALSE(x->IsLocked());
    }
  }
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
  EXPECT_TRUE(log.empty()) << log.text();
}

TEST(BrushFile, AQuake2FragmentInQuakeModeKeepsTheDirectoryInTheName) {
  GameScope quake(GAME_QUAKE);
  TempProgramDir home;
  std::string path = home.file("q2.bru");
  // The first two faces end in three extra numbers and the other four don't. Both forms have to be
  // read within one brush.
  WriteFileBytes(path, "{\n//\"0000\" \"0\"\n"
                       "( 64 64 0 ) ( 0 64 0 ) ( 0 0 0 ) e1u1/floor1_3 0 0 0 1 1 0 4 10\n"
                       "( 0 0 64 ) ( 0 64 64 ) ( 64 64 64 ) e1u1/floor1_3 0 0 0 1 1 0 4 10\n"
                       "( 0 0 64 ) ( 64 0 64 ) ( 64 0 0 ) e1u1/floor1_3 0 0 0 1 1\n"
                       "( 64 0 64 ) ( 64 64 64 ) ( 64 64 0 ) e1u1/floor1_3 0 0 0 1 1\n"
                       "( 64 64 64 ) ( 0 64 64 ) ( 0 64 0 ) e1u1/floor1_3 0 0 0 1 1\n"
                       "( 0 64 64 ) ( 0 0 64 ) ( 0 0 0 ) e1u1/floor1_3 0 0 0 1 1\n}\n");
  PickMap into;
  bool stopped;
  // An assertion, because the lines below look into the first brush: in an empty world
  // objects.next would be the list head.
  ASSERT_EQ(ReadBrushFile(&into.m, path.c_str(), 0, &stopped), 1);
  SetBrush* b = into.m.world->objects.next;
  EXPECT_EQ(b->num_faces, 6);
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
    EXPECT_STREQ(f->texdef.name, "E1U1/FLOOR1_3");
    EXPECT_STREQ(f->texdef.dir, "");
  }
}

TEST(BrushFile, ABadLineStopsTheLoadNamingFileAndLineAndKeepsWhatWasRead) {
  ModelLog log;
  TempProgramDir home;
  std::string path = home.file("bad.bru");
  const char* cube = "( 64 64 0 ) ( 0 64 0 ) ( 0 0 0 ) X 0 0 0 1 1\n( 0 0 64 ) ( 0 64 64 ) ( 64 64 64 ) X 0 0 0 1 1\n"
                     "( 0 0 64 ) ( 64 0 64 ) ( 64 0 0 ) X 0 0 0 1 1\n( 64 0 64 ) ( 64 64 64 ) ( 64 64 0 ) X 0 0 0 1 1\n"
                     "( 64 64 64 ) ( 0 64 64 ) ( 0 64 0 ) X 0 0 0 1 1\n( 0 64 64 ) ( 0 0 64 ) ( 0 0 0 ) X 0 0 0 1 1\n";
  WriteFileBytes(path, std::string("{\n") + cube + "}\n{\n( 0 0 0 ( 64 0 0 ) ( 0 64 0 ) X 0 0 0 1 1\n}\n{\n" + cube +
                           "}\n");
  PickMap into;
  SetBrush* kept = into.Box(into.m.world, -500, 0, 0, -400, 64, 64);
  int entities = into.m.numentities;
  bool stopped = false;
  EXPECT_EQ(ReadBrushFile(&into.m, path.c_str(), 0, &stopped), 1);
  EXPECT_TRUE(stopped);
  // The kept box and the one brush completed before the bad line; nothing of the half-read second
  // brush is linked into the world.
  EXPECT_EQ(into.m.world->numobjects, 2);
  EXPECT_EQ(into.m.numentities, entities);
  EXPECT_FALSE(kept->IsSelected());
  EXPECT_NE(log.text().find(path + "], line 10:"), std::string::npos) << log.text();
  EXPECT_TRUE(log.has("Error: parsing brush file [" + path + "]: the load stopped; the 1 brushes before the bad line were loaded"))
      << log.text();

  // A file that can't be read gives -1, which a caller can tell from a load that stopped after 0
  // brushes.
  EXPECT_EQ(ReadBrushFile(&into.m, home.file("missing.bru").c_str(), 0, &stopped), -1);
  EXPECT_TRUE(log.has("Error: ReadBrushFile:  Couldn't read [" + home.file("missing.bru") + "]..."));
}

}  // namespace

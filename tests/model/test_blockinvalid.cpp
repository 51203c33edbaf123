// test_blockinvalid.cpp -- the windings of a large entity block made on every processor mark many
// brushes invalid at once, in a process of its own so that the pool holds no freed slots: the
// list of invalid brushes keeps each of them once, and the dropped ones leave it.
#include "core/parallel.h"
#include "core/prompt.h"
#include "model/brushpool.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <string>

// A world of 4000 boxes, every other one flat: the flat ones are marked invalid on the workers,
// dropped, and taken out of the list again; the list ends as it began, empty.
TEST(BlockInvalid, BrushesMarkedInvalidOnTheWorkersLeaveTheListWhenDropped) {
  ModelLog log;
  TempProgramDir dir;
  const int COUNT = 4000;
  std::string text = "{\n\"classname\" \"worldspawn\"\n";
  for (int k = 0; k < COUNT; k++) {
    int x0 = (k % 60) * 40, y0 = (k / 60) * 40, x1 = x0 + 16, y1 = y0 + 16, z1 = k % 2 ? 0 : 16;
    char brush[600];
    snprintf(brush, sizeof brush,
             "{\n( %d %d 0 ) ( %d %d 0 ) ( %d %d %d ) t 0 0 0 1 1\n( %d %d %d ) ( %d %d %d ) ( %d %d 0 ) t 0 0 0 1 1\n"
             "( 0 0 0 ) ( 64 0 0 ) ( 0 64 0 ) t 0 0 0 1 1\n( %d %d %d ) ( %d %d %d ) ( %d %d %d ) t 0 0 0 1 1\n"
             "( %d %d 0 ) ( %d %d 0 ) ( %d %d %d ) t 0 0 0 1 1\n( %d %d 0 ) ( %d %d %d ) ( %d %d 0 ) t 0 0 0 1 1\n}\n",
             x0, y0, x0, y1, x0, y0, z1, x0, y0, z1, x1, y0, z1, x0, y0, x0, y1, z1, x1, y1, z1, x0, y0, z1, x0, y1, x1,
             y1, x0, y1, z1, x1, y0, x1, y0, z1, x1, y1);
    text += brush;
  }
  text += "}\n";
  std::string in = dir.file("flats.map");
  WriteFileBytes(in, text);
  ScriptedPrompts prompts;
  ASSERT_LT(BrushPool_FreeBytes(), 1u << 20) << "this process has read no map";
  ASSERT_GT(Parallel_Workers(), 0) << "one processor: the windings are made on one thread";
  ASSERT_TRUE(InvalidBrushes().empty());
  {
    map m;
    ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
    EXPECT_EQ(m.world->numobjects, COUNT / 2);
    EXPECT_TRUE(InvalidBrushes().empty()) << InvalidBrushes().size() << " brushes left in the list";
  }
  EXPECT_TRUE(InvalidBrushes().empty());
}

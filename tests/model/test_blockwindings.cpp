// test_blockwindings.cpp -- the brushes of a large entity block have their windings made on every
// processor, in a process of its own so that the pool holds no freed slots at first: each brush as
// making it again gives, and the reports in the order of the file, in new memory and again in the
// slots of the map closed before.
#include "core/parallel.h"
#include "core/prompt.h"
#include "model/brushpool.h"
#include "model/map.h"
#include "modeltest.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// A world of 600 boxes of their own sizes, a few of them bad (flat, a bad point, a face too many,
// no face at all), read as the big maps are: each box has the windings that making them again
// here gives, the bad ones are dropped, and the reports and their log lines stand in the order of
// the file.
TEST(BlockWindings, EachBrushAsMadeAgainAndTheReportsInTheOrderOfTheFile) {
  ModelLog log;
  TempProgramDir dir;
  enum { FLAT = 100, BAD_POINT = 200, EXTRA_FACE = 300, FLAT_AGAIN = 400, NO_FACES = 500, COUNT = 600 };
  std::string text = "{\n\"classname\" \"worldspawn\"\n";
  auto lineNow = [&] { return (int)std::count(text.begin(), text.end(), '\n') + 1; };
  int flatLine = 0, badLine = 0, extraLine = 0, flatAgainLine = 0, emptyLine = 0;
  for (int k = 0; k < COUNT; k++) {
    int x0 = (k % 30) * 40, y0 = (k / 30) * 40, z0 = k % 3;
    bool flat = k == FLAT || k == FLAT_AGAIN;
    int x1 = x0 + 16 + k % 7, y1 = y0 + 16 + k % 11, z1 = flat ? z0 : z0 + 16 + k % 5;
    char faces[6][120];
    const char* tex = "base_floor";
    snprintf(faces[0], sizeof faces[0], "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s %d 0 %d 1 1\n", x0, y0, z0, x0, y1, z0, x0, y0, z1, tex, k % 16, k % 45);
    snprintf(faces[1], sizeof faces[1], "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 %d 0 1 1\n", x0, y0, z1, x1, y0, z1, x0, y0, z0, tex, k % 8);
    snprintf(faces[2], sizeof faces[2], "( 0 0 %d ) ( 64 0 %d ) ( 0 64 %d ) %s 0 0 0 0.5 1\n", z0, z0, z0, tex);
    snprintf(faces[3], sizeof faces[3], "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n", x0, y1, z1, x1, y1, z1, x0, y0, z1, tex);
    snprintf(faces[4], sizeof faces[4], "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 90 1 1\n", x0, y1, z0, x1, y1, z0, x0, y1, z1, tex);
    snprintf(faces[5], sizeof faces[5], "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 2\n", x1, y0, z0, x1, y0, z1, x1, y1, z0, tex);
    if (k == FLAT) flatLine = lineNow();
    if (k == FLAT_AGAIN) flatAgainLine = lineNow();
    if (k == NO_FACES) {
      emptyLine = lineNow();
      text += "{\n}\n";
      continue;
    }
    text += "{\n";
    if (k == BAD_POINT) {
      badLine = lineNow();
      text += "( zero 0 0 ) ( 0 1 0 ) ( 0 0 1 ) x 0 0 0 1 1\n";
    }
    for (const char* face : faces) text += face;
    if (k == EXTRA_FACE) {
      extraLine = lineNow();
      text += faces[0];
    }
    text += "}\n";
  }
  int keyLine = lineNow();
  text += "\"message\"\n}\n";
  std::string in = dir.file("boxes.map");
  WriteFileBytes(in, text);
  ASSERT_GT(Parallel_Workers(), 0) << "one processor: the windings are made on one thread";
  // The first read takes new memory: this process has read no map. The second takes the slots
  // the first map held, freed when it closed.
  ASSERT_LT(BrushPool_FreeBytes(), 1u << 20);
  for (const char* pass : {"the first read", "a read after the first map closed"}) {
    SCOPED_TRACE(pass);
    size_t logFrom = log.text().size();
    map m;
    ScriptedPrompts prompts;
    ASSERT_TRUE(m.readMapFile(in.c_str(), GAME_QUAKE));
    EXPECT_EQ(m.world->numobjects, COUNT - 4);
    int previous = -1;
    for (SetBrush* b = m.world->objects.next; b != &m.world->objects; b = b->next) {
      ASSERT_GT(b->brush_number, previous) << "the brushes keep the file's order";
      previous = b->brush_number;
      EXPECT_EQ(b->CountFaces(), 6) << b->brush_number;
      std::vector<std::vector<float>> read;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
        ASSERT_NE(f->w, nullptr) << b->brush_number;
        read.emplace_back(&f->w->points[0][0], &f->w->points[0][0] + 5 * f->w->numpoints);
      }
      float mins[3] = {b->mins[0], b->mins[1], b->mins[2]};
      ASSERT_EQ(b->calcWindings(GAME_QUAKE), BRUSH_SOLID);
      size_t i = 0;
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next, i++)
        EXPECT_EQ(read[i], std::vector<float>(&f->w->points[0][0], &f->w->points[0][0] + 5 * f->w->numpoints))
            << "brush " << b->brush_number << " face " << i;
      EXPECT_EQ(std::vector<float>(mins, mins + 3), std::vector<float>(b->mins, b->mins + 3));
    }
    const struct {
      int line;
      std::string what;
    } expected[] = {
        {flatLine, "the brush starting here (number " + std::to_string(FLAT) + ") encloses no volume; dropped"},
        {badLine, "a plane point lacks a number in range; the brush is dropped"},
        {flatAgainLine,
         "the brush starting here (number " + std::to_string(FLAT_AGAIN) + ") encloses no volume; dropped"},
        {emptyLine, "the brush starting here (number " + std::to_string(NO_FACES) + ") is not a closed solid; dropped"},
        {keyLine, "a key has no value on its line"},
        {extraLine, "a face that bounds nothing is dropped (1 in all, the first on this line)"},
    };
    size_t logged = logFrom;
    for (const auto& e : expected) {
      std::string line = "*** Map file [" + in + "], line " + std::to_string(e.line) + ": " + e.what + "\r\n";
      size_t at = log.text().find(line, logFrom);
      ASSERT_NE(at, std::string::npos) << line << log.text();
      EXPECT_GE(at, logged) << "logged out of the file's order: " << line;
      logged = at;
    }
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_NE(prompts.boxes[0].text.find("Line " + std::to_string(flatLine) + ": the brush starting here"),
              std::string::npos)
        << prompts.boxes[0].text;
    EXPECT_NE(prompts.boxes[0].text.find("(and 5 more bad lines"), std::string::npos) << prompts.boxes[0].text;
  }
}

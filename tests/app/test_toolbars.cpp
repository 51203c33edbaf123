// test_toolbars.cpp -- the reader of settings\zekbars.cfg: the count of bars, the controls kept
// for each, and the messages for what it refuses; the tile arithmetic and the slot wrap of the
// window arrangements.
#include "app/barscfg.h"
#include "app/handlers_arrange.h"
#include "app/toolbars.h"
#include "app/zekresp_catalogue.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <string>

namespace {

const char* KindName(int kind) {
  static const char* const names[] = {"button", "separator", "list", "make"};
  return names[kind];
}

// The plan as text: "bar:kind[:command]" joined by blanks.
std::string Describe(const bars_plan_t& plan) {
  std::string out;
  for (const bar_control_t& c : plan.controls) {
    if (!out.empty()) out += " ";
    out += std::to_string(c.bar) + ":" + KindName(c.kind);
    if (c.command) out += std::string(":") + c.command->name;
  }
  return out;
}

TEST(BarsFile, CountsControlsAndMessages) {
  Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  struct Case {
    const char* text;
    bool ok;
    int count;
    const char* controls;
    const char* log;
  } cases[] = {
      {"bars 2\nbar 1 CM_FILENEW\nbar 2 Separator\nbar 1 TextureList\nbar 2 CM_MAKE", true, 2,
       "1:button:CM_FILENEW 2:separator 1:list 2:make", ""},
      // Keywords and names in any letter case.
      {"BARS 1\nBar 1 cm_filenew\nBAR 1 texturelist\nbar 1 cm_make\nbar 1 SEPARATOR", true, 1,
       "1:button:CM_FILENEW 1:list 1:make 1:separator", ""},
      {"bars 0\nbar 1 CM_FILENEW", true, 1, "1:button:CM_FILENEW", ""},
      {"bars -4\nbar 1 CM_FILENEW\nbar 2 CM_FILEOPEN", true, 1, "1:button:CM_FILENEW", ""},
      // A bar beyond the count, or below 1, is dropped without a message.
      {"bars 3\nbar 5 CM_FILENEW\nbar 0 CM_FILEOPEN\nbar 3 CM_FILESAVE", true, 3, "3:button:CM_FILESAVE", ""},
      {"bars 2\nbar 1 TextureList\nbar 2 TextureList\nbar 2 CM_MAKE\nbar 1 CM_MAKE", true, 2, "1:list 2:make",
       "*** Warning: Only one texture list is allowed in the toolbar\r\n"
       "*** Warning: Only one 'Make' button is allowed in the toolbar\r\n"},
      // A second list on a bar beyond the count is not even looked at.
      {"bars 1\nbar 1 TextureList\nbar 4 TextureList", true, 1, "1:list", ""},
      {"bars 1\nbar 1 CM_FILENWE\nbar 1 CM_FILEOPEN", true, 1, "1:button:CM_FILEOPEN", "*** CM_FILENWE\r\n"},
      // Reading stops at a token that is not "bar" and at a line of fewer than three tokens.
      {"bars 1\nbar 1 CM_FILENEW\nbutton 1 CM_FILEOPEN\nbar 1 CM_FILESAVE", true, 1, "1:button:CM_FILENEW", ""},
      {"bars 1\nbar 1\nbar 1 CM_FILESAVE", true, 1, "", ""},
      {"bars 1\nbar 1 CM_FILENEW // the new map\nbar 1 CM_FILEOPEN", true, 1,
       "1:button:CM_FILENEW 1:button:CM_FILEOPEN", ""},
      {"bars 100000\nbar 32 CM_FILENEW\nbar 33 CM_FILEOPEN", true, BARS_MAX, "32:button:CM_FILENEW",
       "*** Parsing Button Bars: 100000 bars are too many, 32 are made\r\n"},
      {"", false, 0, "", "*** Parsing Button Bars: 'bars' not found\r\n"},
      {"// nothing but a comment\n", false, 0, "", "*** Parsing Button Bars: 'bars' not found\r\n"},
      {"toolbars 2\nbar 1 CM_FILENEW", false, 0, "", "*** Parsing Button Bars: 'bars' not found, toolbars instead\r\n"},
      {"bars\n2\nbar 1 CM_FILENEW", false, 0, "", "*** Parsing Button Bars: number of bars not found\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempProgramDir home;
    bars_plan_t plan;
    EXPECT_EQ(Bars_Read(c.text, &plan), c.ok);
    EXPECT_EQ(plan.count, c.count);
    EXPECT_EQ(Describe(plan), c.controls);
    EXPECT_EQ(ReadFileBytes(home.file("zek.log")), c.log);
  }
}

TEST(MakeList, EntriesInTheirOrder) {
  const char* expected[] = {"Tall Brush", "Short Brush", "Brush of Specified Height", "Brush from Values",
                            "Lights", "Stairs", "Room", "Extruded Room", "Arch", "Tube (Hollow)",
                            "Cylinder (Solid)", "Pyramid", "Wedge"};
  ASSERT_EQ((int)(sizeof expected / sizeof *expected), (int)MAKE_ENTRIES);
  for (int i = 0; i < MAKE_ENTRIES; i++) EXPECT_STREQ(make_entries[i], expected[i]) << i;
}

TEST(Tile, ColumnsRowsAndCells) {
  struct Case {
    int n, columns, rows;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2},
               {6, 3, 2}, {7, 3, 3}, {9, 3, 3}, {10, 4, 3}, {17, 5, 4}};
  for (const Case& c : cases) {
    tile_grid_t g = Tile_Grid(c.n);
    EXPECT_EQ(g.columns, c.columns) << c.n;
    EXPECT_EQ(g.rows, c.rows) << c.n;
  }
  // One window fills the client; with 7 the last row holds one window at the left.
  RECT only = Tile_Cell(0, Tile_Grid(1), 1001, 700);
  EXPECT_EQ(only.right, 1001);
  EXPECT_EQ(only.bottom, 700);
  tile_grid_t seven = Tile_Grid(7);
  struct Cell {
    int k, left, top;
  } cells[] = {{0, 0, 0}, {2, 666, 0}, {3, 0, 233}, {6, 0, 466}};
  for (const Cell& c : cells) {
    RECT r = Tile_Cell(c.k, seven, 1001, 700);
    EXPECT_EQ(r.left, c.left) << c.k;
    EXPECT_EQ(r.top, c.top) << c.k;
    EXPECT_EQ(r.right - r.left, 333) << c.k;
    EXPECT_EQ(r.bottom - r.top, 233) << c.k;
  }
}

TEST(ArrangementSlots, UpAndDownWrapAround) {
  struct Case {
    void (*command)();
    int from, to;
  } cases[] = {{WUp, 3, 0}, {WUp, 0, 1}, {WDown, 0, 3}, {WDown, 2, 1}, {W1, 2, 0}, {W4, 0, 3}};
  for (const Case& c : cases) {
    set.arrangement = c.from;
    c.command();
    EXPECT_EQ(set.arrangement, c.to) << c.from;
  }
  set.arrangement = 0;
}

}  // namespace

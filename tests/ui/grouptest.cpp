// grouptest.cpp -- the group tests' frame, fixture map and table read-outs.
#include "grouptest.h"
#include "app/zekresp_catalogue.h"
#include "app/mapslots.h"
#include "core/zekresp.h"
#include "model/group.h"
#include "model/setbrush.h"
#include "ui/group.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <direct.h>

// Writes one axis-aligned box as a brush of six planes, each given by three points, in the order
// x0, y0, z0, z1, y1, x1. The order of the three points decides which way a face looks, so
// swapping two of them turns it inside out. The group goes into the leading comment padded to four
// digits, 1 as "0001".
std::string BoxText(int group, int x0, int y0, int z0, int x1, int y1, int z1, const char* texture) {
  char text[1024];
  snprintf(text, sizeof(text),
           "{\n//\"%04d\" \"0\"\n"
           "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n"
           "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n"
           "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n"
           "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n"
           "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n"
           "( %d %d %d ) ( %d %d %d ) ( %d %d %d ) %s 0 0 0 1 1\n}\n",
           group, x0, y0, z0, x0, y1, z0, x0, y0, z1, texture, x0, y0, z1, x1, y0, z1, x0, y0, z0, texture, x0, y0,
           z0, x1, y0, z0, x0, y1, z0, texture, x0, y1, z1, x1, y1, z1, x0, y0, z1, texture, x0, y1, z0, x1, y1, z0,
           x0, y1, z1, texture, x1, y0, z0, x1, y0, z1, x1, y1, z0, texture);
  return text;
}

// Counted from 0 the groups are None, Walls, --- and Floor. The boxes of FixtureMap use 0, 1 and
// 3, so none of them carries the number of "---".
const char* const GROUP_HEADER = "//ZEKGROUPS0004\n"
                                 "//ZEKGROUPINFO\"None\" \"255 255 255\" \"1\"\n"
                                 "//ZEKGROUPINFO\"Walls\" \"200 0 0\" \"1\"\n"
                                 "//ZEKGROUPINFO\"---\" \"0 0 0\" \"2\"\n"
                                 "//ZEKGROUPINFO\"Floor\" \"0 0 200\" \"0\"\n";

// From west to east the boxes are centred at x = -96, 0, 96 and 192 with groups 1, 3, 0 and 1, so
// Brushes gives "1,3,0,1" while nothing has been regrouped.
std::string FixtureMap() {
  return std::string(GROUP_HEADER) + "{\n\"classname\" \"worldspawn\"\n" + BoxText(1, -128, -64, 0, -64, 64, 64) +
         BoxText(3, -32, -32, 0, 32, 32, 16) + BoxText(0, 64, -64, 0, 128, 64, 64) +
         BoxText(1, 160, -64, 0, 224, 64, 64) + "}\n";
}

void GroupWindowTest::SetUp() {
  doc = std::make_unique<TestDocument>(GAME_QUAKE);
  home = std::make_unique<TempProgramDir>();
  _mkdir(home->file("settings").c_str());
  WriteFileBytes(home->file("settings\\groupbar.cfg"),
                 "bar CM_GROUP_NEW_GROUP\nbar CM_GROUP_DELETE\nbar Separator\nbar CM_GROUP_UP\nbar CM_GROUP_DOWN\n");
  // The command table outlives a single test, so it is filled only when a known command is not
  // found in it yet.
  if (!Ccmd_FindCmd("CM_GROUP_UP")) Ccmd_Initialize(ccmd_catalogue, ccmd_catalogue_count);
  set.color_background = RGB(0, 0, 0);
  set.group_font_size = 10;
  set.group_toolbar = 1;
  set.group_mode = 1;
  set.multi_select = 0;
  UseCaptionMetrics();
  frame = std::make_unique<TestFrame>();
  groupWindow = new TGroupWindow(frame->clientHwnd(), "Groups");
  groupWindow->x = 440, groupWindow->y = 10;
  ASSERT_TRUE(groupWindow->Create(true));
  PumpMessages();
}

// The group window goes first, while the document and the frame that holds its parent window still
// exist. The selection index is global and is reset so that the next test does not inherit it.
void GroupWindowTest::TearDown() {
  delete groupWindow;
  groupWindow = nullptr;
  doc.reset();
  frame.reset();
  group_sel_index = -1;
  home.reset();
}

bool GroupWindowTest::Read(const std::string& text) {
  bool ok = doc->Read(text, home->file("fixture.map"));
  PumpMessages();
  return ok;
}

std::string GroupWindowTest::Table() const {
  std::string out;
  Group* g = m()->groups;
  for (int i = 0; i < g->count; i++) {
    if (i) out += " ";
    out += g->entries[i].name;
    // A spacer is shown as ":s" whatever its visible flag says.
    out += g->entries[i].spacer ? ":s" : g->entries[i].visible ? ":v" : ":h";
  }
  return out;
}

// The world's brushes from west to east, so the reader's order does not matter.
static std::vector<SetBrush*> WestToEast(map* m) {
  std::vector<SetBrush*> out;
  // The brushes form a ring whose head is world->objects itself, so the walk ends on coming back
  // to the head and not at a null pointer.
  for (SetBrush* b = m->world->objects.next; b != &m->world->objects; b = b->next) out.push_back(b);
  std::sort(out.begin(), out.end(), [](SetBrush* a, SetBrush* b) { return a->center[0] < b->center[0]; });
  return out;
}

std::string GroupWindowTest::Brushes() const {
  std::string out;
  for (SetBrush* b : WestToEast(m())) {
    if (!out.empty()) out += ",";
    out += std::to_string(b->group);
  }
  return out;
}

// k counts from 0 in west-to-east order and must be below the number of brushes, as nothing checks
// it here.
SetBrush* GroupWindowTest::Brush(int k) const { return WestToEast(m())[(size_t)k]; }

void GroupWindowTest::SelectRow(int row) {
  groupWindow->listBox->SendMessageA(LB_SETCURSEL, row, 0);
  // LB_SETCURSEL does not notify the parent the way a click does, so the window's own row is set
  // by hand to match.
  groupWindow->curRow = row;
}

// The message is sent, not posted, so the command has been handled when this returns.
void GroupWindowTest::MenuCommand(int id) { groupWindow->listBox->SendMessageA(WM_COMMAND, id, 0); }

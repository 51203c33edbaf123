// test_filter_commands.cpp -- the view filters over every open map, and the brush searches from
// the frame's commands.
#include "app/frame.h"
#include "app/handlers.h"
#include "app/handlers_omit.h"
#include "app/handlers_search.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/maplist.h"
#include "testsupport.h"
#include "picktest.h"
#include "statusbartest.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Two new maps, each with one world brush and one door brush; closed without saving.
struct TwoMaps {
  TwoMaps() {
    for (map*& m : maps) {
      CmNew();
      m = CurrentMap();
      float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
      world[&m - maps] = AddBox(m->world, lo, hi);
      m->setCurrentEntity(m->world);
    }
  }
  ~TwoMaps() {
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
    CmClose();
  }
  TempProgramDir home;
  StatusBar bar;
  map* maps[2];
  SetBrush* world[2];
};

}  // namespace

TEST(FilterCommands, WorldHiddenInEveryOpenMap) {
  TwoMaps f;
  ASSERT_NE(f.maps[0], f.maps[1]);
  SettingScope<int> world(set.omit_world, 0);
  CmOmitWorld();
  EXPECT_EQ(set.omit_world, 1);
  EXPECT_FALSE(f.world[0]->IsDrawable());
  EXPECT_FALSE(f.world[1]->IsDrawable());
  EXPECT_EQ(StatusBar::Message(), "Show world toggled");
  CmOmitWorld();
  EXPECT_TRUE(f.world[0]->IsDrawable());
  EXPECT_TRUE(f.world[1]->IsDrawable());
}

TEST(FilterCommands, ToggleWithoutAMapSilently) {
  StatusBar bar;
  StatusBar::Show("before");
  SettingScope<int> open(set.map_open, 0), detail(set.omit_detail, 0);
  CmOmitDetail();
  EXPECT_EQ(set.omit_detail, 1);
  EXPECT_EQ(StatusBar::Message(), "before");
}

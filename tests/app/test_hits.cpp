// test_hits.cpp -- the hit list: filled by a click, picked from by number, selected whole, cycled, and kept when
// a hit brush is deleted.
#include "app/handlers.h"
#include "model/hits.h"
#include "core/settings.h"
#include "picktest.h"
#include <gtest/gtest.h>

// Three brushes stacked under one click, the middle one selected before it; the top one, added
// last, is visited first.
struct Stack {
  // Each box is 32 high with a gap of 32: i = 0, 1, 2 span z 0-32, 64-96 and 128-160, so
  // brushes[0] is the one at 128. The middle brush must be selected before selectRay, because the
  // hit list records states as the click finds them.
  Stack() : open(set.map_open, 1) {
    for (int i = 0; i < 3; i++) level.Box(level.m.world, 0, 0, 64.0f * i, 64, 64, 64.0f * i + 32);
    brushes = PickMap::Order(level.m.world);
    brushes[1]->setSelected(true);
    TopRay r(32, 32);
    level.m.selectRay(r.p, r.q, false);
  }
  // Reads the brush's live flag through the list, unlike hitSelected, which keeps the state from
  // the click.
  bool selected(int hit) { return besthits[hit]->IsSelected(); }
  SettingScope<int> open;
  PickMap level;
  std::vector<SetBrush*> brushes;
};

TEST(HitList, AClickFillsItInVisitingOrderWithTheStatesOfTheClick) {
  Stack s;
  ASSERT_EQ(numhits, 3);
  EXPECT_EQ(curhit, 0);
  for (int i = 0; i < 3; i++) EXPECT_EQ(besthits[i], s.brushes[i]);
  // Zero although the click selects this brush: the state is recorded before that selection.
  EXPECT_EQ(hitSelected[0], 0);
  EXPECT_EQ(hitSelected[1], 1);
  EXPECT_EQ(hitSelected[2], 0);
  EXPECT_TRUE(s.selected(0)) << "the top brush, nearest the viewer and visited first";
}

TEST(HitList, CyclingUpAndDown) {
  Stack s;
  // Starting at the last hit makes the step up wrap, 2 to 0; the step down then wraps back, 0 to
  // 2.
  curhit = 2;
  CmHitUp();
  EXPECT_FALSE(s.selected(2)) << "hit 2 back to its state of the click";
  EXPECT_TRUE(s.selected(0));
  EXPECT_EQ(curhit, 0);
  CmHitDown();
  EXPECT_FALSE(s.selected(0));
  EXPECT_TRUE(s.selected(2));
  EXPECT_EQ(curhit, 2);
  CmHitDown();
  EXPECT_TRUE(s.selected(1));
  EXPECT_EQ(curhit, 1);
  CmHitDown();
  EXPECT_TRUE(s.selected(1)) << "hit 1 was selected when it was added";
  EXPECT_TRUE(s.selected(0));
}

TEST(HitList, ANumberBeyondTheHitsStopsTheCycling) {
  Stack s;
  CmHitNumber(7);
  EXPECT_EQ(curhit, 7);
  // Taken after the number command, so the comparison covers the cycling alone.
  bool before[3] = {s.selected(0), s.selected(1), s.selected(2)};
  CmHitUp();
  CmHitDown();
  for (int i = 0; i < 3; i++) EXPECT_EQ(s.selected(i), before[i]) << i;
  EXPECT_EQ(curhit, 7);
}

TEST(HitList, ANumberFlipsItsBrushAndAllSelectsEvery) {
  Stack s;
  CmHitNumber(1);
  EXPECT_FALSE(s.selected(1));
  CmHitNumber(1);
  EXPECT_TRUE(s.selected(1));
  EXPECT_EQ(curhit, 1);
  CmSelAllHit();
  for (int i = 0; i < 3; i++) EXPECT_TRUE(s.selected(i)) << i;
  HitRestore();
  // Hit 0 ends unselected too, since it was so before the click.
  for (int i = 0; i < 3; i++) EXPECT_EQ(s.selected(i), i == 1) << "the brushes' own saved states";
}

TEST(HitList, CommandsWaitForAnOpenMap) {
  Stack s;
  // Destroyed before the Stack, so map_open goes back to 1 first and then to its value before the
  // test.
  SettingScope<int> closed(set.map_open, 0);
  CmHitNumber(2);
  CmSelAllHit();
  EXPECT_FALSE(s.selected(2));
  EXPECT_EQ(curhit, 0);
}

TEST(HitList, ADeletedHitIsReplacedByTheLast) {
  Stack s;
  SetBrush* first = besthits[0];
  s.level.m.world->removeObject(first);
  delete first;
  ASSERT_EQ(numhits, 2);
  // The last entry moves into the freed slot together with its saved state, so visiting order is
  // not kept: 0, 1, 2 becomes 2, 1.
  EXPECT_EQ(besthits[0], s.brushes[2]);
  EXPECT_EQ(hitSelected[0], 0);
  EXPECT_EQ(besthits[1], s.brushes[1]);
  EXPECT_EQ(hitSelected[1], 1);
  EXPECT_EQ(besthits[2], nullptr);
  // Removing a brush that is not listed, or from an empty list, changes nothing.
  SetBrush outside;
  RemoveHitBrush(&outside);
  EXPECT_EQ(numhits, 2);
  ClearHits();
  RemoveHitBrush(s.brushes[1]);
  EXPECT_EQ(numhits, 0);
}

TEST(HitList, TwelveStackedBrushesKeepTheFirstTen) {
  SettingScope<int> open(set.map_open, 1);
  PickMap level;
  for (int i = 0; i < 12; i++) level.Box(level.m.world, 0, 0, 40.0f * i, 64, 64, 40.0f * i + 32);
  std::vector<SetBrush*> order = PickMap::Order(level.m.world);
  TopRay r(32, 32);
  level.m.selectRay(r.p, r.q, false);
  // The list holds ten, so order[10] and order[11], the last visited, are dropped.
  ASSERT_EQ(numhits, 10);
  for (int i = 0; i < 10; i++) EXPECT_EQ(besthits[i], order[i]) << i;
  EXPECT_TRUE(order[0]->IsSelected()) << "the top one, nearest";
  // The list is global and outlives level, so it is emptied while its brushes still exist.
  ClearHits();
}

// test_planview_layers.cpp -- the plan views drawn for real under Wine: a view in an MDI client redraws a map built in code,
// and its memory layers are read back: brush edges, grid lines, the selection only on selected
// brushes and never in the base layer, symbols, the detail mark and the clipper preview.
#include "app/mapslots.h"
#include "core/settings.h"
#include "model/leakfile.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "testsupport.h"
#include <algorithm>
#include <cstring>
#include "planviewtest.h"
#include "toolkit_fixture.h"
#include "views/xybrush.h"
#include "views/xyview.h"
#include <gtest/gtest.h>

static const COLORREF BG = RGB(0, 0, 0), FG = RGB(255, 255, 255), SEL = RGB(255, 0, 0), MINOR = RGB(40, 40, 40),
                      MAJOR = RGB(0, 0, 200), OTHER = RGB(128, 128, 128), GREEN = RGB(0, 255, 0),
                      CUR = RGB(255, 255, 0);

class PlanLayers : public ::testing::Test {
protected:
  void SetUp() override {
    UseCaptionMetrics();
    frame = std::make_unique<TestFrame>();
    pm = std::make_unique<PlanMap>();
    set.color_background = BG;
    set.color_foreground = FG;
    set.color_selection = SEL;
    set.color_gridminor = MINOR;
    set.color_gridmajor = MAJOR;
    set.color_otherbrush = OTHER;
    set.color_curface = CUR;
    set.color_eyemarker = RGB(1, 2, 3);
    set.selection_thickness = 1;
    set.grid_style = 0;
    set.show_grid = 1;
    set.show_coordinates = 0;
    set.zero_crosshair = 0;
    set.show_eye = 0;
    set.show_cameras = 0;
    set.center_knobs_xy = 0;
    set.group_mode = 0;
    set.ghosts_xy = 0;
    set.gridsize = 8;
    set.scale = 1;
    set.clipper_show_outline = 0;
    ASSERT_TRUE(MakeTopView(view, frame->clientHwnd(), slots));
    xy_eye[0] = xy_eye[1] = xy_eye[2] = 0;
  }
  void TearDown() override {
    xyWindow = nullptr;
    view.reset();
    pm.reset();
    frame.reset();
  }

  Layer Work() {
    view->RedrawContents();
    return Layer(view->workDC, view->winWidth, view->winHeight);
  }
  Layer Base() { return Layer(view->baseDC, view->winWidth, view->winHeight); }
  int X(float u) { return XY_ScreenX(view->Mapping(xy_eye), u); }
  int Y(float v) { return XY_ScreenY(view->Mapping(xy_eye), v); }

  std::unique_ptr<TestFrame> frame;
  std::unique_ptr<PlanMap> pm;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
};

TEST_F(PlanLayers, BrushEdgesGridAndSelection) {
  ASSERT_GT(view->winWidth, 300);
  pm->Box(-64, -32, -16, 64, 32, 16);
  SetBrush* selected = pm->Box(96, -40, -16, 128, -8, 16);
  selected->setSelected(true);
  selected->current_face = nullptr;
  // Inside the picture on the view plane but beyond the depth limit: culled.
  pm->Box(-150, 60, 9000, -100, 100, 9100);
  Layer work = Work();

  EXPECT_EQ(work.at(X(0), Y(32)), FG);
  EXPECT_EQ(work.at(X(-64), Y(0) + 5), FG);
  EXPECT_EQ(work.at(X(64), Y(-20)), FG);
  // Minor lines every 8 units, major every 64; between them the background.
  EXPECT_EQ(work.at(X(-180), Y(8)), MINOR);
  EXPECT_EQ(work.at(X(-180), Y(64)), MAJOR);
  EXPECT_EQ(work.at(X(-176), Y(12)), MINOR);
  EXPECT_EQ(work.at(X(-180), Y(12)), BG);
  EXPECT_EQ(work.at(X(-192), Y(12)), MAJOR);
  // The culled brush left the grid alone.
  EXPECT_EQ(work.at(X(-150), Y(70)), BG);

  RECT sel;
  ASSERT_TRUE(work.bounds(SEL, &sel));
  EXPECT_GE(sel.left, X(96) - 1);
  EXPECT_LE(sel.right, X(128) + 1);
  EXPECT_GE(sel.top, Y(-8) - 1);
  EXPECT_LE(sel.bottom, Y(-40) + 1);
  EXPECT_EQ(work.at(X(96), Y(-20)), SEL);

  Layer base = Base();
  EXPECT_EQ(base.count(SEL), 0);
  EXPECT_EQ(base.at(X(0), Y(32)), FG);
  EXPECT_NE(base.at(X(96), Y(-20)), SEL);
}

TEST_F(PlanLayers, CurrentFaceOfTheCurrentBrush) {
  SetBrush* b = pm->Box(-64, -32, -16, 64, 32, 16);
  b->setSelected(true);
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->plane.normal[2] > 0.5f) b->current_face = f;
  Layer work = Work();
  RECT r;
  ASSERT_TRUE(work.bounds(CUR, &r));
  // The corner dots reach two pixels past the outline.
  EXPECT_GE(r.left, X(-64) - 2);
  EXPECT_LT(r.left, X(-64));
  EXPECT_GT(r.right, X(64));
  EXPECT_LE(r.right, X(64) + 2);
  // A dot filled with the background at each corner.
  EXPECT_EQ(work.at(X(-64) + 1, Y(32) + 1), BG);
  // In the base layer the brush is not drawn at all: it is selected.
  EXPECT_EQ(Base().count(CUR), 0);
}

TEST_F(PlanLayers, GhostsOfTheSelectionInTheBaseLayer) {
  set.ghosts_xy = 1;
  SetBrush* b = pm->Box(-64, -32, -16, 64, 32, 16);
  b->setSelected(true);
  b->current_face = nullptr;
  Layer work = Work();
  EXPECT_GT(work.count(SEL), 0);
  Layer base = Base();
  EXPECT_EQ(base.count(SEL), 0);
  EXPECT_GT(base.count(OTHER), 0);
  RECT ghost;
  ASSERT_TRUE(base.bounds(OTHER, &ghost));
  EXPECT_GE(ghost.left, X(-64) - 1);
  EXPECT_LE(ghost.right, X(64) + 1);
}

TEST_F(PlanLayers, UpdateSelectedRedrawsOverTheBase) {
  SetBrush* a = pm->Box(-64, -32, -16, 64, 32, 16);
  Work();
  a->setSelected(true);
  a->current_face = nullptr;
  view->UpdateSelected(false);
  Layer work(view->workDC, view->winWidth, view->winHeight);
  // The base still has the brush in its unselected colour; the selection is drawn over it.
  EXPECT_EQ(work.at(X(0), Y(32)), SEL);
  EXPECT_EQ(Base().at(X(0), Y(32)), FG);
  // The finished layer keeps the last full redraw.
  Layer finished(view->finishedDC, view->winWidth, view->winHeight);
  EXPECT_EQ(finished.at(X(0), Y(32)), FG);
}

TEST_F(PlanLayers, AngleArrowOrKnob) {
  set.center_knobs_xy = 1;
  set.center_knobs_use_x = 0;
  const COLORREF entity = RGB(10, 200, 10);
  struct {
    const char* angle;
    bool arrow;
  } cases[] = {{"90", true}, {"-1", false}};
  for (const auto& c : cases) {
    PlanMap fresh;
    Entity* e = fresh.AddEntity("info_player_start", false, -8, 92, 8, 108);
    e->setKey("angle", c.angle);
    e->objects.next->entity_color = entity;
    Layer work = Work();
    RECT r;
    ASSERT_TRUE(work.bounds(entity, &r)) << c.angle;
    // The arrow of 90 degrees reaches 12 units above the centre, past the box's top edge.
    if (c.arrow)
      EXPECT_LT(r.top, Y(108) - 1) << c.angle;
    else
      EXPECT_GE(r.top, Y(108)) << c.angle;
    // The knob: a small square about the centre.
    EXPECT_EQ(work.at(X(0) - 2, Y(100)) == entity, !c.arrow) << c.angle;
  }
}

TEST_F(PlanLayers, DetailMarkInQuake2) {
  SetBrush* b = pm->Box(-32, -32, -16, 32, 32, 16);
  b->faces.next->texdef.contents = CONTENTS_DETAIL;
  GameScope quake2(GAME_QUAKE2);
  Layer work = Work();
  xymap_t mp = view->Mapping(xy_eye);
  float cx = (b->center[0] - mp.eu) * mp.s + mp.W / 2;
  float cy = mp.H - ((b->center[1] - mp.ev) * mp.s + mp.H / 2);
  EXPECT_EQ(work.at((int)(cx - 5), (int)(cy + 2)), GREEN);
  EXPECT_EQ(work.count(GREEN), 1);
  GameScope quake(GAME_QUAKE);
  EXPECT_EQ(Work().count(GREEN), 0);
}

TEST_F(PlanLayers, TargetConnections) {
  set.connections_xy = 1;
  set.color_connection = RGB(200, 0, 200);
  Entity* a = pm->AddEntity("trigger_once", true, -100, -8, -84, 8);
  Entity* b = pm->AddEntity("light", false, 84, -8, 100, 8);
  a->setKey("target", "lamp");
  b->setKey("targetname", "lamp");
  Layer work = Work();
  RECT r;
  ASSERT_TRUE(work.bounds(RGB(200, 0, 200), &r));
  EXPECT_LE(r.left, X(-92) + 1);
  EXPECT_GE(r.right, X(92) - 1);
  EXPECT_EQ(work.at(X(-20), Y(0) - 1), RGB(200, 0, 200));
  set.connections_xy = 0;
  EXPECT_EQ(Work().count(RGB(200, 0, 200)), 0);
}

TEST_F(PlanLayers, ClipperPreviewDrawsWhatTheCutLeaves) {
  SetBrush* b = pm->Box(-64, -32, -16, 64, 32, 16);
  b->setSelected(true);
  b->current_face = nullptr;
  // A plane x = 0 facing +x: the part at x <= 0 stays.
  Clipper& c = pm->m.clipper;
  set.color_clipborder = RGB(0, 0, 255);  // the points' outlines apart from the selection
  c.num_points = 3;
  float pts[3][3] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
  memcpy(c.points, pts, sizeof pts);
  Layer work = Work();
  RECT r;
  ASSERT_TRUE(work.bounds(SEL, &r));
  EXPECT_LE(r.left, X(-64));
  EXPECT_LE(r.right, X(0) + 1);
  EXPECT_EQ(work.count(OTHER), 0);
  set.clipper_show_outline = 1;
  Layer outlined = Work();
  RECT cut;
  ASSERT_TRUE(outlined.bounds(OTHER, &cut));
  EXPECT_GE(cut.left, X(0) - 1);
  EXPECT_GE(cut.right, X(64) - 1);
  EXPECT_FALSE(clipDraw);
  EXPECT_FALSE(fakebrush);
}

// The ghosts of a selection under a pending clip: every selected brush, not only the first,
// stays a ghost in the base layer.
TEST_F(PlanLayers, ClipperPreviewKeepsEverySelectedBrushAGhost) {
  set.ghosts_xy = 1;
  set.clipper_show_outline = 1;
  for (float y : {-96.0f, -16.0f, 64.0f}) {
    SetBrush* b = pm->Box(-64, y, -16, 64, y + 32, 16);
    b->setSelected(true);
    b->current_face = nullptr;
  }
  Clipper& c = pm->m.clipper;
  set.color_clipborder = RGB(0, 0, 255);
  c.num_points = 3;
  float pts[3][3] = {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}};
  memcpy(c.points, pts, sizeof pts);
  Work();
  Layer base = Base();
  EXPECT_EQ(base.count(SEL), 0) << "no brush drawn with the selection pen";
  for (float y : {-80.0f, 0.0f, 80.0f}) {
    int row = Y(y + 16);  // the top edge of each brush
    int ghost = 0;
    for (int x = X(-64); x <= X(64); x++) ghost += base.at(x, row) == OTHER;
    EXPECT_GT(ghost, 10) << "brush at " << y;
  }
  EXPECT_FALSE(clipDraw);
}

// A loaded leak trail is drawn over the brushes in the grid-label colour, through every point,
// while it is shown; not in the base layer.
TEST_F(PlanLayers, LeakTrailThroughItsPoints) {
  const COLORREF TRAIL = RGB(0, 200, 200);
  set.color_gridlabel = TRAIL;
  set.show_grid = 0;
  TempProgramDir home;
  WriteFileBytes(home.file("leak.pts"), "-100 -50 0\n100 -50 0\n100 60 0\n");
  ASSERT_TRUE(LeakFile_LoadPoints(home.file("leak.pts").c_str()));
  EXPECT_EQ(Work().count(TRAIL), 0) << "loaded, not shown";
  set.leaks_shown = 1;
  Layer work = Work();
  // The trail maps its points as the mouse does, at most a pixel from the brushes' mapping.
  auto traced = [&](float u, float v) {
    for (int dx = -1; dx <= 1; dx++)
      for (int dy = -1; dy <= 1; dy++)
        if (work.at(X(u) + dx, Y(v) + dy) == TRAIL) return true;
    return false;
  };
  for (float u : {-90.0f, 0.0f, 90.0f}) EXPECT_TRUE(traced(u, -50)) << u;
  for (float v : {-40.0f, 0.0f, 50.0f}) EXPECT_TRUE(traced(100, v)) << v;
  EXPECT_FALSE(traced(0, 30));
  EXPECT_EQ(Base().count(TRAIL), 0);
  set.leaks_shown = 0;
  LeakFile_FreePoints();
}

TEST_F(PlanLayers, GridDotsWithSmallMajorCrosses) {
  set.grid_style = 1;
  set.grid_smallmajor = 0;
  Layer work = Work();
  EXPECT_EQ(work.at(X(-184), Y(8)), MINOR);
  EXPECT_EQ(work.at(X(-184), Y(12)), BG);
  // A major crossing is a small cross.
  EXPECT_EQ(work.at(X(-128), Y(64)), MAJOR);
  EXPECT_EQ(work.at(X(-128) - 1, Y(64)), MAJOR);
  EXPECT_EQ(work.at(X(-128) + 1, Y(64)), MAJOR);
  EXPECT_EQ(work.at(X(-128), Y(64) - 1), MAJOR);
  EXPECT_EQ(work.at(X(-128) + 1, Y(64) + 1), BG);
}

TEST_F(PlanLayers, CamerasOverTheFinishedLayer) {
  set.show_cameras = 1;
  set.color_activecamera = RGB(250, 120, 0);
  set.color_othercamera = RGB(120, 120, 120);
  for (int i = 0; i < 5; i++) pm->m.cameras[i][0] = -150.0f + 60 * i, pm->m.cameras[i][1] = -100, pm->m.cameras[i][2] = 0;
  pm->m.current_camera = 1;
  Layer work = Work();
  RECT r;
  ASSERT_TRUE(work.bounds(RGB(250, 120, 0), &r));
  EXPECT_LE(r.left, X(-90));
  EXPECT_GE(r.right, X(-90));
  Layer finished(view->finishedDC, view->winWidth, view->winHeight);
  EXPECT_EQ(finished.count(RGB(250, 120, 0)), 0);
  view->RedrawFromBase();
  Layer again(view->workDC, view->winWidth, view->winHeight);
  EXPECT_GT(again.count(RGB(250, 120, 0)), 0);
}

TEST_F(PlanLayers, NothingWhileNoMapIsOpen) {
  pm->Box(-64, -32, -16, 64, 32, 16);
  Work();
  set.map_open = 0;
  HBRUSH red = CreateSolidBrush(RGB(9, 9, 9));
  RECT all = {0, 0, view->winWidth, view->winHeight};
  FillRect(view->workDC, &all, red);
  DeleteObject(red);
  view->RedrawContents();
  view->UpdateSelected(true);
  view->RedrawFromBase();
  Layer work(view->workDC, view->winWidth, view->winHeight);
  EXPECT_EQ(work.at(5, 5), RGB(9, 9, 9));
  set.map_open = 1;
}

// Real maps read from their files: world brush edges where the brushes project, the selection
// colour only on the selected brush, and never in the base layer.
TEST_F(PlanLayers, RealMapsDrawTheirBrushesWhereTheyProject) {
  SKIP_WITHOUT_REALDATA();
  ScriptedPrompts answers;  // a missing wad takes its default answer
  ScriptedFiles none({"", "", ""});
  const struct {
    const char* file;
    game_id_t game;
  } maps[] = {{"maps/alignment.map", GAME_QUAKE}, {"maps/q2_detail_non_sealing.map", GAME_QUAKE2}};
  for (const auto& c : maps) {
    SCOPED_TRACE(c.file);
    map* real = new map;
    pm->Show(real);
    ASSERT_TRUE(real->readMapFile(RealDataPath(c.file).c_str(), c.game));
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    SetBrush* first = nullptr;
    for (SetBrush* b = real->world->objects.next; b != &real->world->objects; b = b->next) {
      b->setDrawable();
      if (!first) first = b;
      for (int i = 0; i < 3; i++) lo[i] = std::min(lo[i], b->mins[i]), hi[i] = std::max(hi[i], b->maxs[i]);
    }
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; i++) xy_eye[i] = (lo[i] + hi[i]) / 2;
    set.scale = std::min(view->winWidth / (hi[0] - lo[0] + 32), view->winHeight / (hi[1] - lo[1] + 32));
    set.show_grid = 0;
    first->setSelected(true);
    Layer work = Work();
    // The selected brush's outline lies on its bounds; the others' edges in the foreground colour.
    RECT sel;
    ASSERT_TRUE(work.bounds(SEL, &sel));
    EXPECT_GE(sel.left, X(first->mins[0]) - 2);
    EXPECT_LE(sel.right, X(first->maxs[0]) + 2);
    EXPECT_GE(sel.top, Y(first->maxs[1]) - 2);
    EXPECT_LE(sel.bottom, Y(first->mins[1]) + 2);
    EXPECT_GT(work.count(FG), 100);
    Layer base = Base();
    EXPECT_EQ(base.count(SEL), 0);
    EXPECT_GT(base.count(FG), 100);
    pm->Show(&pm->m);
    delete real;
  }
}

// The clip points over the work layer: green lines p0-p1-p2-p0, each placed point a small filled
// circle with its number below it, the current one in its own fill; the outline follows the blink
// phase; an inactive view draws the points in the background colour; a point off the client
// area draws nothing of its own, but the lines still run to it.
TEST_F(PlanLayers, ClipPointsNumberedCirclesAndThePlaneLines) {
  set.show_grid = 0;
  const COLORREF OTHERFILL = RGB(0, 200, 200), CURFILL = RGB(200, 200, 0), BORDER = RGB(0, 0, 255);
  set.color_otherclipface = OTHERFILL;
  set.color_currentclipface = CURFILL;
  set.color_clipborder = BORDER;
  Clipper& c = pm->m.clipper;
  float pts[3][3] = {{-96, 0, 0}, {96, 0, 0}, {0, 96, 0}};
  memcpy(c.points, pts, sizeof pts);
  c.num_points = 3;
  c.current_point = 1;
  c.blink = 0;
  auto drawn = [&](bool active) {
    view->RedrawContents();
    c.XYDrawSelf(view.get(), view->workDC, active);
    return Layer(view->workDC, view->winWidth, view->winHeight);
  };

  Layer work = drawn(true);
  for (int i = 0; i < 3; i++) {
    int x = X(pts[i][0]), y = Y(pts[i][1]);
    EXPECT_EQ(work.at(x + 1, y + 2), i == 1 ? CURFILL : OTHERFILL) << i;
  }
  RECT r;
  ASSERT_TRUE(work.bounds(CURFILL, &r));
  EXPECT_GE(r.left, X(96) - 2);
  EXPECT_LE(r.right, X(96) + 4);
  EXPECT_GE(r.top, Y(0) - 1);
  EXPECT_LE(r.bottom, Y(0) + 5);
  ASSERT_TRUE(work.bounds(BORDER, &r));
  EXPECT_GE(r.left, X(-96) - 2);
  EXPECT_LE(r.right, X(96) + 4);
  EXPECT_GE(r.top, Y(96) - 1);
  // The plane's three sides, away from the points.
  EXPECT_EQ(work.at(X(0), Y(0)), GREEN);
  EXPECT_EQ(work.at(X(48), Y(48)), GREEN);
  EXPECT_EQ(work.at(X(-48), Y(48)), GREEN);
  // The numbers below the points in the foreground colour.
  ASSERT_TRUE(work.bounds(FG, &r));
  EXPECT_GE(r.top, Y(96) + 6);
  EXPECT_GE(r.left, X(-96) - 4);

  c.blink = 1;
  EXPECT_EQ(drawn(true).count(BORDER), 0) << "the other phase outlines in the foreground";
  c.blink = 0;

  Layer inactive = drawn(false);
  EXPECT_EQ(inactive.count(OTHERFILL) + inactive.count(CURFILL) + inactive.count(BORDER), 0);
  EXPECT_EQ(inactive.at(X(0), Y(0)), GREEN);

  // Two points, the second far off to the right: only the first circle, the line runs on.
  c.points[1][0] = 5000;
  c.num_points = 2;
  c.current_point = 0;
  Layer off = drawn(true);
  EXPECT_EQ(off.count(OTHERFILL), 0);
  EXPECT_GT(off.count(CURFILL), 0);
  EXPECT_EQ(off.at(view->winWidth - 1, Y(0)), GREEN);
  EXPECT_NE(off.at(X(48), Y(48)), GREEN) << "no third side with two points";
}

// A brush moved by d units on x, as the map's translate moves the selection.
static void Shift(SetBrush* b, float d) {
  float kept[3] = {sb_translate[0], sb_translate[1], sb_translate[2]};
  sb_translate[0] = d, sb_translate[1] = sb_translate[2] = 0;
  b->translate();
  for (int i = 0; i < 3; i++) sb_translate[i] = kept[i];
}

// An edit of the selection alone redraws only the selection, over the saved picture of the other
// brushes, and every layer comes out as a full redraw makes it, ghosts and all. An unselected
// brush moved behind the view's back shows that the rest was not drawn again.
TEST_F(PlanLayers, RedrawSelectionDrawsOnlyTheSelectionOverTheSavedRest) {
  set.ghosts_xy = 1;
  set.show_cameras = 1;
  SetBrush* rest = pm->Box(-128, -32, -16, -64, 32, 16);
  SetBrush* moved = pm->Box(32, -16, -16, 64, 16, 16);
  moved->setSelected(true);
  moved->current_face = nullptr;
  Work();
  Shift(rest, -40);
  Shift(moved, 8);
  view->RedrawSelection();
  Layer work(view->workDC, view->winWidth, view->winHeight), base = Base(),
      finished(view->finishedDC, view->winWidth, view->winHeight);
  EXPECT_EQ(work.at(X(-64), Y(0)), FG) << "the unselected brush where it was drawn";
  EXPECT_NE(work.at(X(72), Y(0)), BG) << "the selection where it moved";
  EXPECT_EQ(base.at(X(40), Y(0)), OTHER) << "the ghost where the selection now is";

  Shift(rest, 40);
  EXPECT_TRUE(Work() == work);
  EXPECT_TRUE(Base() == base);
  EXPECT_TRUE(Layer(view->finishedDC, view->winWidth, view->winHeight) == finished);
}

// Whenever the saved picture may not be what a full redraw would draw under the selection now,
// the view redraws whole: the brush moved behind its back shows where it now is.
TEST_F(PlanLayers, RedrawSelectionRedrawsWholeWhenTheSavedRestMayDiffer) {
  struct Case {
    const char* name;
    void (*change)(PlanMap* pm, Entity* holder);
  } cases[] = {
      {"eye moved", [](PlanMap*, Entity*) { xy_eye[1] += 8; }},
      {"scale", [](PlanMap*, Entity*) { set.scale = 2; }},
      {"grid", [](PlanMap*, Entity*) { set.gridsize = 16; }},
      {"current entity", [](PlanMap* pm, Entity* holder) { pm->m.current_entity = holder; }},
      {"a name drawn from the selection", [](PlanMap*, Entity*) { set.show_names = 1; }},
      {"a target's connections drawn to the selection",
       [](PlanMap*, Entity* holder) {
         set.connections_xy = 1;
         holder->setKey("targetname", "door");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pm = std::make_unique<PlanMap>();
    set.scale = 1, set.gridsize = 8, set.show_names = 0, set.connections_xy = 0;
    xy_eye[0] = xy_eye[1] = xy_eye[2] = 0;
    SetBrush* rest = pm->Box(-128, -32, -16, -64, 32, 16);
    Entity* holder = pm->AddEntity("func_door", true, 32, -16, 64, 16);
    SetBrush* selected = holder->objects.next;
    selected->setSelected(true);
    selected->current_face = nullptr;
    pm->m.current_entity = pm->m.world;
    Work();
    c.change(pm.get(), holder);
    Shift(rest, -40);
    view->RedrawSelection();
    Layer work(view->workDC, view->winWidth, view->winHeight);
    EXPECT_TRUE(Work() == work);
  }
}

// The outlines of consecutive brushes with one pen are drawn together: the picture is the one
// drawn brush by brush, in map order, with the pens alternating between overlapping brushes,
// knobs of either shape, an arrow and a connection in between, ghosts' dotted pens, and more
// brushes than one call takes.
TEST_F(PlanLayers, GatheredOutlinesDrawAsBrushByBrush) {
  struct Case {
    const char* name;
    int knobs, crossKnobs;
    bool ghosts;
    int rows;
  } cases[] = {
      {"cross knobs", 1, 1, false, 2},
      {"square knobs", 1, 0, false, 2},
      {"no knobs", 0, 0, false, 2},
      {"ghosts", 1, 1, true, 2},
      {"beyond one call", 1, 1, false, 40},
  };
  const COLORREF entity = RGB(10, 200, 10);
  set.show_grid = 0;
  set.connections_xy = 1;
  set.color_connection = RGB(200, 0, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanMap fresh;
    set.center_knobs_xy = c.knobs, set.center_knobs_use_x = c.crossKnobs;
    for (int row = 0; row < c.rows; row++)
      for (int col = 0; col < 40; col++) {
        float x = -200 + col * 10.0f, y = -150 + row * 7.0f;
        fresh.Box(x, y, -16, x + 12, y + 9, 16);
      }
    Entity* door = fresh.AddEntity("func_door", true, -60, -20, 20, 40);
    door->objects.next->entity_color = entity;
    door->setKey("target", "lamp");
    fresh.Box(-30, -10, -16, 50, 60, 16);
    Entity* start = fresh.AddEntity("info_player_start", false, 60, 60, 76, 76);
    start->setKey("angle", "45");
    start->setKey("targetname", "lamp");
    start->objects.next->entity_color = entity;
    fresh.Box(64, 50, -16, 100, 90, 16);
    fresh.m.current_entity = fresh.m.world;
    ASSERT_EQ(CurrentMap(), &fresh.m);

    HBRUSH background = CreateSolidBrush(BG);
    RECT all = {0, 0, view->winWidth, view->winHeight};
    clipDraw = c.ghosts;
    FillRect(view->workDC, &all, background);
    view->XYTraverseUnselected(view->workDC);
    Layer gathered(view->workDC, view->winWidth, view->winHeight);
    FillRect(view->workDC, &all, background);
    for (Entity* e = fresh.m.entities.next; e != &fresh.m.entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->XYDrawSelf(view->workDC, xy_eye, 0);
    Layer one(view->workDC, view->winWidth, view->winHeight);
    clipDraw = false;
    DeleteObject(background);
    EXPECT_TRUE(gathered == one);
    EXPECT_EQ(one.count(entity) > 0, !c.ghosts);
    EXPECT_GT(one.count(c.ghosts ? OTHER : FG), 100);
  }
}

// The selection is found in one walk for all its layers; the brush drawn as the current one is
// the one the map names: the current entity's first, else another entity's, never the world's
// unless it is current.
TEST_F(PlanLayers, TheSelectionsCurrentBrushIsTheMapsOwn) {
  struct Case {
    const char* name;
    bool worldSelected, doorSelected, lampSelected;
    int current;  // 0 world, 1 door, 2 lamp
  } cases[] = {
      {"world current, all selected", true, true, true, 0},
      {"world current, entities selected", false, true, true, 0},
      {"door current, all selected", true, true, true, 1},
      {"door current, world and lamp selected", true, false, true, 1},
      {"lamp current, only the world selected", true, false, false, 2},
      {"nothing selected", false, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pm = std::make_unique<PlanMap>();
    pm->Box(-200, -200, -16, -180, -180, 16);
    SetBrush* world = pm->Box(-100, -100, -16, -80, -80, 16);
    Entity* door = pm->AddEntity("func_door", true, 0, 0, 20, 20);
    SetBrush* doorFirst = door->objects.next;
    SetBrush* doorSecond = pm->Box(30, 0, -16, 50, 20, 16, door);
    Entity* lamp = pm->AddEntity("func_wall", true, 60, 60, 80, 80);
    world->setSelected(c.worldSelected);
    doorFirst->setSelected(c.doorSelected);
    doorSecond->setSelected(c.doorSelected);
    lamp->objects.next->setSelected(c.lampSelected);
    Entity* entities[] = {pm->m.world, door, lamp};
    pm->m.current_entity = entities[c.current];

    TXYViewWindow::xyselection_t selection;
    view->GatherSelection(&pm->m, &selection);
    EXPECT_EQ(selection.current, pm->m.selectedBrush());
    size_t selected = (c.worldSelected ? 1 : 0) + (c.doorSelected ? 2 : 0) + (c.lampSelected ? 1 : 0);
    EXPECT_EQ(selection.brushes.size() + (selection.current ? 1 : 0), selected);
    EXPECT_EQ(std::count(selection.brushes.begin(), selection.brushes.end(), selection.current), 0);
  }
}

// While a scope lives the views share one walk of a map's selection; another map is walked for
// itself, and after the scope a change of the selection is seen.
TEST_F(PlanLayers, OneWalkOfTheSelectionPerScope) {
  SetBrush* a = pm->Box(-100, -100, -16, -80, -80, 16);
  SetBrush* b = pm->Box(0, 0, -16, 20, 20, 16);
  a->setSelected(true);
  PlanMap other;
  SetBrush* c = other.Box(0, 0, -16, 20, 20, 16);
  c->setSelected(true);
  TXYViewWindow::xyselection_t seen;
  {
    XYSelectionScope scope;
    view->GatherSelection(&pm->m, &seen);
    EXPECT_EQ(seen.current, a);
    EXPECT_TRUE(seen.brushes.empty());
    b->setSelected(true);
    view->GatherSelection(&pm->m, &seen);
    EXPECT_TRUE(seen.brushes.empty()) << "the walk of the scope";
    view->GatherSelection(&other.m, &seen);
    EXPECT_EQ(seen.current, c);
  }
  view->GatherSelection(&pm->m, &seen);
  EXPECT_EQ(seen.current, pm->m.selectedBrush());
  ASSERT_EQ(seen.brushes.size(), 1u);
  EXPECT_EQ(seen.brushes[0], seen.current == a ? b : a);
}

// A change of the selection of a few brushes draws the picture of the others again only about
// them, clipped there: every layer comes out as a whole redraw makes it, over overlapping
// brushes, grid, knobs, an entity's brushes and a connection crossing the place. A brush far away
// moved behind the view's back shows whether the rest was drawn again; it is, when a changed
// brush is an entity's first, which draws beyond its bounds.
TEST_F(PlanLayers, RedrawAboutAChangedSelectionIsTheWholeRedraw) {
  struct Case {
    const char* name;
    std::vector<int> toggled;  // indices into the brushes below
    bool apart;
  } cases[] = {
      {"a world brush selected", {5}, true},
      {"a selected world brush deselected", {2}, true},
      {"two world brushes", {5, 14}, true},
      {"an entity's second brush", {21}, true},
      {"an entity's first brush with links", {20}, false},
      {"a point entity's brush", {22}, true},
      {"nothing changed", {}, true},
  };
  set.center_knobs_xy = 1, set.center_knobs_use_x = 1;
  set.ghosts_xy = 1;
  set.show_cameras = 1;
  set.connections_xy = 1;
  set.color_connection = RGB(200, 0, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlanMap fresh;
    std::vector<SetBrush*> brushes;
    for (int i = 0; i < 20; i++) {
      float x = -150 + (i % 5) * 22.0f, y = -60 + (i / 5) * 17.0f;
      brushes.push_back(fresh.Box(x, y, -16, x + 30, y + 25, 16));
    }
    brushes[2]->setSelected(true);
    brushes[2]->current_face = nullptr;
    Entity* door = fresh.AddEntity("func_door", true, -120, -40, -90, -10);
    SetBrush* older = door->objects.next;
    brushes.push_back(fresh.Box(-80, -30, -16, -50, 0, 16, door));
    brushes.push_back(older);
    ASSERT_EQ(door->objects.next, brushes[20]) << "a brush added comes first";
    door->setKey("target", "lamp");
    Entity* lamp = fresh.AddEntity("light", false, 120, 80, 136, 96);
    lamp->setKey("targetname", "lamp");
    brushes.push_back(fresh.AddEntity("info_player_start", false, -40, -110, -24, -94)->objects.next);
    SetBrush* distant = fresh.Box(150, -150, -16, 180, -120, 16);
    fresh.m.current_entity = fresh.m.world;
    ASSERT_EQ(CurrentMap(), &fresh.m);
    Work();

    std::vector<SetBrush*> changed;
    for (int i : c.toggled) {
      brushes[i]->setSelected(!brushes[i]->IsSelected());
      brushes[i]->current_face = nullptr;
      changed.push_back(brushes[i]);
    }
    Shift(distant, -40);
    view->RedrawSelectionOf(changed);
    Shift(distant, 40);
    auto layers = [&] {
      return std::vector<Layer>{Layer(view->plainDC, view->winWidth, view->winHeight), Base(),
                                Layer(view->finishedDC, view->winWidth, view->winHeight),
                                Layer(view->workDC, view->winWidth, view->winHeight)};
    };
    std::vector<Layer> about = layers();
    view->RedrawContents();
    std::vector<Layer> whole = layers();
    const char* names[] = {"plain", "base", "finished", "work"};
    for (int i = 0; i < 4; i++) EXPECT_EQ(about[i] == whole[i], c.apart) << names[i];
    EXPECT_GT(whole[3].count(RGB(200, 0, 200)), 0);
  }
}

// A box cut by the vertical plane from (ax, ay) to (bx, by), keeping what lies right of that
// direction, so that its outline crosses rows at a slant.
static SetBrush* CutBox(PlanMap& pm, float x0, float y0, float x1, float y1, float ax, float ay, float bx, float by) {
  SetBrush* b = pm.Box(x0, y0, -16, x1, y1, 16);
  face_s* cut = NewFace();
  float points[3][3] = {{ax, ay, 64}, {ax, ay, 0}, {bx, by, 0}};
  memcpy(cut->planepts, points, sizeof points);
  cut->texdef = b->faces.next->texdef;
  b->addObject(cut);
  b->calcWindings();
  b->removeUnusedFaces();
  return b;
}

// A map with enough brushes in view is drawn band by band of rows on the processors; the picture
// is the one drawn brush by brush on one thread: overlapping boxes with the pens changing, slanted
// and clipped outlines across many bands, knobs of either shape, an arrow and a connection.
TEST_F(PlanLayers, BandsDrawWhatOneDrawingDraws) {
  const COLORREF entity = RGB(10, 200, 10);
  set.connections_xy = 1;
  set.color_connection = RGB(200, 0, 200);
  set.show_names = 0;
  struct Case {
    const char* name;
    int crossKnobs;
    float knobScale;
  } cases[] = {{"cross knobs beyond the boxes", 1, 4}, {"square knobs", 0, 1}, {"knobs within, arrows beyond", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set.center_knobs_xy = 1, set.center_knobs_use_x = c.crossKnobs, set.center_knobs_scale = c.knobScale;
    PlanMap fresh;
    for (int row = 0; row < 66; row++)
      for (int col = 0; col < 84; col++) {
        float x = -210 + col * 5.0f, y = -165 + row * 5.0f;
        if (x > -40 && x < 10) continue;  // a lane for the connection
        if ((row * 84 + col) % 97 == 0) {
          Entity* wall = fresh.AddEntity("func_wall", true, x, y, x + 6, y + 6);
          wall->objects.next->entity_color = entity;
        } else {
          fresh.Box(x, y, -16, x + 6, y + 6, 16);
        }
      }
    CutBox(fresh, -150, -160, -20, 150, -150, 150, -20, -160);
    CutBox(fresh, 20, -400, 180, 400, 20, -400, 180, 400);
    CutBox(fresh, -300, -30, 300, 30, -300, 30, 300, -30);
    Entity* door = fresh.AddEntity("func_door", true, -30, 140, -20, 150);
    door->setKey("target", "lamp");
    Entity* start = fresh.AddEntity("info_player_start", false, -10, -150, 6, -134);
    start->setKey("angle", "135");
    start->setKey("targetname", "lamp");
    // Arrows far longer than their entities, some across the rows where one band meets the next.
    for (int i = 0; i < 80; i++) {
      float x = i % 2 ? -36 : -6, y = -120 + i * 2.0f;
      Entity* spot = fresh.AddEntity("info_null", false, x, y, x + 2, y + 2);
      spot->setKey("angle", i % 2 ? "90" : "270");
    }
    fresh.m.current_entity = fresh.m.world;
    ASSERT_EQ(CurrentMap(), &fresh.m);

    RECT all = {0, 0, view->winWidth, view->winHeight};
    HBRUSH background = CreateSolidBrush(BG);
    auto drawn = [&](bool whole) {
      FillRect(view->workDC, &all, background);
      view->DrawGrid();
      if (whole) {
        view->XYTraverseUnselected(view->workDC);
      } else {
        for (Entity* e = fresh.m.entities.next; e != &fresh.m.entities; e = e->next)
          for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->XYDrawSelf(view->workDC, xy_eye, 0);
      }
      return Layer(view->workDC, view->winWidth, view->winHeight);
    };
    Layer banded = drawn(true), one = drawn(false);
    DeleteObject(background);
    EXPECT_TRUE(banded == one);
    EXPECT_GT(one.count(entity), 100);
    EXPECT_GT(one.count(RGB(200, 0, 200)), 20);
  }
}

// test_planviews.cpp -- the plan views in their windows: view axes and snapping, the window caption,
// the polygon clippers, the pen rules and the camera commands.
#include "core/settings.h"
#include "model/group.h"
#include "planviewtest.h"
#include "views/wireproj.h"
#include "views/xybrush.h"
#include "views/xymath.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

// Checks the plan views by setting the globals they read, calling one view method or free
// function, and comparing the result with numbers worked out by hand. The view, pen and camera
// tests build a PlanMap first and then change set, xy_eye or the map; the clipping and arrow tests
// need no map. For the clippers, a loader fills the input buffer, the clipper returns a point
// count, and the result is read back from FSPoints or from the CP buffer that cpClip.dst names.
TEST(PlanMapping, ViewAxesAndEyePerViewType) {
  PlanMap pm;
  const struct {
    int type, u, v, d;
    const char* name;
  } views[] = {{0, 0, 1, 2, "XY_Top"}, {1, 1, 2, 0, "XY_Right"}, {2, 0, 2, 1, "XY_Front"}};
  // Starts away from the origin so that the zero sum checked below must come from the constructor.
  // Later passes start from the 10 and 20 left by the pass before.
  xy_eye[0] = 10, xy_eye[1] = 20, xy_eye[2] = 30;
  for (const auto& c : views) {
    TXYViewWindow v(nullptr, "view", c.type);
    EXPECT_EQ(v.axisU, c.u);
    EXPECT_EQ(v.axisV, c.v);
    EXPECT_EQ(v.axisDepth, c.d);
    EXPECT_EQ(v.eyeDir[c.d], -1);
    EXPECT_STREQ(v.WP_WindowName(), c.name);
    // The constructor puts the eye at the origin.
    EXPECT_EQ(xy_eye[0] + xy_eye[1] + xy_eye[2], 0);
    xy_eye[c.u] = 10, xy_eye[c.v] = 20;
    set.scale = 2;
    POINT centre = {200, 150};
    // The result is in view order, not world order: for type 1, w[0] is the eye's Y and w[1] its
    // Z.
    float w[3];
    v.ConvertPoint(centre, w);
    EXPECT_FLOAT_EQ(w[0], 10);
    EXPECT_FLOAT_EQ(w[1], 20);
    POINT back;
    // 5 units right of the eye at scale 2 is 10 pixels, so x goes from the centre's 200 to 210.
    float uv[2] = {15, 20};
    v.ConvertPoint(uv, &back);
    EXPECT_EQ(back.x, 210);
    EXPECT_EQ(back.y, 150);
  }
}

TEST(PlanMapping, SnapPoint) {
  PlanMap pm;
  TXYViewWindow v(nullptr, "view", 0);
  // Halves round away from zero: 4 / 8 = 0.5 gives 8 and -4 gives -8, while 23.5 / 16 is about
  // 1.47 and falls back to 16.
  const struct {
    int grid;
    float in, out;
  } cases[] = {{8, 3.9f, 0}, {8, 4, 8}, {8, -4, -8}, {8, -12.1f, -16}, {16, 23.5f, 16}, {1, 2.5f, 3}};
  for (const auto& c : cases) {
    set.gridsize = c.grid;
    // The second coordinate is the negated input, so each row also checks that rounding is
    // symmetric about zero.
    float uv[2] = {c.in, -c.in};
    v.snapPoint(uv);
    EXPECT_EQ(uv[0], c.out) << c.in << " grid " << c.grid;
    EXPECT_EQ(uv[1], -c.out);
  }
  // A grid of 0 never divides: the point stays.
  set.gridsize = 0;
  float uv[2] = {3.5f, 7};
  v.snapPoint(uv);
  EXPECT_EQ(uv[0], 3.5f);
}

TEST(PlanCaption, WindowCaptionFollowsGridScaleAndFlip) {
  PlanMap pm;
  TXYViewWindow v(nullptr, "view", 0);
  set.gridsize = 16;
  set.scale = 1.0f / 16;
  v.SetCaption();
  EXPECT_STREQ(v.caption, "Top   - XY View - [Grid 16 / Scale 1/16]");
  // Turns the eye to the other side of the plan. The caption is built again by SetCaption, and a
  // second turn brings eyeDir back to -1.
  v.CmChangeViewNormal();
  v.SetCaption();
  EXPECT_STREQ(v.caption, "Bottom - XY View - [Grid 16 / Scale 1/16]");
  v.CmChangeViewNormal();
  EXPECT_EQ(v.eyeDir[2], -1);
}

// ==========================================================================
// Clipping
// ==========================================================================

static int LoadTpts(std::initializer_list<std::pair<float, float>> points) {
  int n = 0;
  // The index advances only in the last assignment; the comma operator runs the three in order, so
  // all of them fill the same point.
  for (auto p : points) tpts[n][0] = p.first, tpts[n][1] = p.second, tpts[n++][2] = 0;
  return n;
}

static std::vector<std::pair<long, long>> Out(int n) {
  std::vector<std::pair<long, long>> v;
  for (int i = 0; i < n; i++) v.push_back({FSPoints[i].x, FSPoints[i].y});
  return v;
}

TEST(PlanClip, FastClipXYCases) {
  RECT r = {0, 0, 100, 100};
  // Inside: kept as whole pixels, in order.
  int n = FastClipXY(LoadTpts({{10.7f, 10.2f}, {50, 10}, {50, 50}}), &r);
  EXPECT_EQ(Out(n), (std::vector<std::pair<long, long>>{{10, 10}, {50, 10}, {50, 50}}));
  // A point exactly on a limit is inside.
  n = FastClipXY(LoadTpts({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), &r);
  EXPECT_EQ(n, 4);
  // Crossing the bottom-right corner: the square gains points on both edges.
  n = FastClipXY(LoadTpts({{80, 80}, {120, 80}, {120, 120}, {80, 120}}), &r);
  // The closing edge from (80, 120) to (80, 80) enters at (80, 100), and the expected list starts
  // with that crossing, not with the first input point. The comparison fixes the order as well as
  // the set of points.
  EXPECT_EQ(Out(n), (std::vector<std::pair<long, long>>{{80, 100}, {80, 80}, {100, 80}, {100, 100}}));
  // A triangle over the left edge.
  n = FastClipXY(LoadTpts({{-20, 50}, {20, 30}, {20, 70}}), &r);
  // The corner at x = -20 is lost and its two edges cross x = 0 at y = 40 and y = 60, so three
  // points become four.
  EXPECT_EQ(n, 4);
  for (auto p : Out(n)) EXPECT_GE(p.first, 0);
  // Entirely outside.
  EXPECT_EQ(FastClipXY(LoadTpts({{200, 10}, {300, 10}, {300, 50}}), &r), 0);
  // More points than the buffers hold: nothing, rather than overflow.
  EXPECT_EQ(FastClipXY(PROJ_POINTS + 1, &r), 0);
}

TEST(PlanClip, FastClipXYVerticalSegmentOnHorizontalEdges) {
  // Both crossing edges have no change in x, so a slope taken as dy / dx would divide by zero.
  RECT r = {0, 0, 100, 100};
  // An edge from (50, 50) to (50, 150) crosses the bottom at x = 50.
  int n = FastClipXY(LoadTpts({{50, 50}, {50, 150}, {60, 150}, {60, 50}}), &r);
  EXPECT_EQ(Out(n), (std::vector<std::pair<long, long>>{{50, 50}, {50, 100}, {60, 100}, {60, 50}}));
}

static void LoadCP(std::initializer_list<std::array<float, 3>> points) {
  // Points are loaded into buffer 0, so src has to name it again before each clip.
  cpClip.src = 0, cpClip.dst = 1;
  int i = 0;
  for (auto& p : points) {
    CP[0][i][0] = p[0], CP[0][i][1] = p[1], CP[0][i][2] = p[2];
    i++;
  }
}

TEST(PlanClip, ZClipSlab) {
  // Depth is negative in front: keep -1000 <= z <= -10.
  LoadCP({{0, 0, -100}, {10, 0, -100}, {10, 10, -100}});
  // The arguments are the point count, the near limit and the far limit.
  EXPECT_EQ(Z_Clip(3, -10, -1000), 3);
  // Entirely beyond the far limit, or in front of the near limit: nothing.
  LoadCP({{0, 0, -2000}, {10, 0, -2000}, {10, 10, -2000}});
  EXPECT_EQ(Z_Clip(3, -10, -1000), 0);
  LoadCP({{0, 0, -5}, {10, 0, -5}, {10, 10, 0}});
  EXPECT_EQ(Z_Clip(3, -10, -1000), 0);
  // On the limit is inside.
  LoadCP({{0, 0, -10}, {10, 0, -10}, {10, 10, -1000}});
  EXPECT_EQ(Z_Clip(3, -10, -1000), 3);
  // Crossing the near limit: the crossing points lie on it, interpolated in x and y.
  LoadCP({{0, 0, 0}, {20, 0, -20}, {0, 20, -20}});
  // The edge from z = 0 to z = -20 meets -10 halfway, at (10, 0), and the closing edge meets it at
  // (0, 10). Two kept points and two crossings make four.
  int n = Z_Clip(3, -10, -1000);
  EXPECT_EQ(n, 4);
  bool onNear = false;
  for (int i = 0; i < n; i++) {
    const float* p = CP[cpClip.dst][i];
    EXPECT_LE(p[2], -10);
    // Exact comparison works here because the halfway fraction 0.5 and its products have no
    // rounding error.
    if (p[2] == -10 && p[0] == 10 && p[1] == 0) onNear = true;
  }
  EXPECT_TRUE(onNear);
}

TEST(PlanClip, Transform2AppliesThreeRows) {
  // The fourth column is added as a shift: 1 x 1 + 5 = 6 and -1 x 3 + 1 = -2. The nines would show
  // in the result if the last row were used.
  float M[4][4] = {{1, 0, 0, 5}, {0, 2, 0, 0}, {0, 0, -1, 1}, {9, 9, 9, 9}};
  float out[3];
  transform2(1, 2, 3, M, out);
  EXPECT_EQ(out[0], 6);
  EXPECT_EQ(out[1], 4);
  EXPECT_EQ(out[2], -2);
}

// ==========================================================================
// Pens
// ==========================================================================

TEST(PlanPens, ChoiceTable) {
  PlanMap pm;
  // Each source has its own colour, so the colour of a pen tells which rule chose it.
  set.color_otherbrush = RGB(1, 1, 1);
  set.color_selection = RGB(2, 2, 2);
  set.color_lock = RGB(3, 3, 3);
  set.color_foreground = RGB(4, 4, 4);
  set.selection_thickness = 3;
  Entity* door = pm.AddEntity("func_door", true, 0, 0, 64, 64);
  SetBrush* worldBrush = pm.Box(0, 0, 0, 32, 32, 32);
  SetBrush* doorBrush = door->objects.next;
  doorBrush->entity_color = RGB(5, 5, 5);
  int group = pm.m.groups->AddGroup("walls");
  pm.m.groups->SetGroupColor(group, RGB(6, 6, 6));
  worldBrush->group = group;
  Entity* world = pm.m.world;

  // The rows show the precedence. Locked replaces the selection colour but keeps its width of 3.
  // In group mode 1 a world brush takes its group's colour and an entity's brush takes
  // entity_color, even when that entity is not current. In mode 0 a brush outside the current
  // entity gets the other-brush colour.
  struct {
    SetBrush* b;
    Entity* current;
    bool selected, locked, ghost;
    int groupMode;
    int style, width;
    COLORREF color;
  } cases[] = {
      {worldBrush, world, false, false, true, 0, XY_PEN_DOTTED, 1, RGB(1, 1, 1)},
      {worldBrush, world, true, false, false, 0, XY_PEN_SOLID, 3, RGB(2, 2, 2)},
      {worldBrush, world, true, true, false, 0, XY_PEN_SOLID, 3, RGB(3, 3, 3)},
      {worldBrush, world, false, false, false, 0, XY_PEN_SOLID, 1, RGB(4, 4, 4)},
      {worldBrush, world, false, false, false, 1, XY_PEN_SOLID, 1, RGB(6, 6, 6)},
      {worldBrush, door, false, false, false, 0, XY_PEN_SOLID, 1, RGB(1, 1, 1)},
      {doorBrush, door, false, false, false, 0, XY_PEN_SOLID, 1, RGB(4, 4, 4)},
      {doorBrush, world, false, false, false, 1, XY_PEN_SOLID, 1, RGB(5, 5, 5)},
  };
  for (const auto& c : cases) {
    // The rows share two brushes, so both flags are set afresh for each one.
    c.b->setSelected(c.selected);
    c.b->setLocked(c.locked);
    set.group_mode = c.groupMode;
    clipDraw = c.ghost;
    xypen_t p = XY_PenFor(c.b, world, c.current);
    // A global flag, cleared at once so that it does not reach later tests.
    clipDraw = false;
    EXPECT_EQ(p.style, c.style);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.color, c.color) << "brush of " << c.b->parent->classname << " current " << c.current->classname;
  }
}

TEST(PlanPens, DetailMarkOnlyInQuake2) {
  PlanMap pm;
  SetBrush* b = pm.Box(0, 0, 0, 32, 32, 32);
  b->faces.next->texdef.contents = CONTENTS_DETAIL;
  GameScope quake2(GAME_QUAKE2);
  EXPECT_TRUE(XY_ShowsDetail(b));
  {
    GameScope quake(GAME_QUAKE);
    EXPECT_FALSE(XY_ShowsDetail(b));
  }
  b->faces.next->texdef.contents = 0;
  // Detail on the second face alone is not enough; the first face's contents decide.
  b->faces.next->next->texdef.contents = CONTENTS_DETAIL;
  EXPECT_FALSE(XY_ShowsDetail(b));
}

// ==========================================================================
// Arrows and cameras
// ==========================================================================

TEST(PlanArrows, CameraArrowInTopView) {
  // Yaw 0 looks toward -Y: in window rows (y down) the arrow points down.
  float r[2], r1[2], r2[2];
  // The arguments are the view type, the pitch and the yaw, with angles in radians.
  XY_CameraDirections(0, 0, 0, r, r1, r2);
  EXPECT_NEAR(r[0], 0, 1e-6);
  EXPECT_NEAR(r[1], 1, 1e-6);
  xyarrow_t a = XY_CameraArrow(100, 100, 10, r, r1, r2);
  // With size 10 the tail lies 3 pixels behind the centre and the tip 7 ahead, 10 in all; the head
  // starts at 5 and its outline returns there.
  EXPECT_EQ(a.p[0].y, 97);
  EXPECT_EQ(a.p[1].y, 105);
  EXPECT_EQ(a.p[3].y, 107);
  EXPECT_EQ(a.p[3].x, 100);
  EXPECT_EQ(a.p[5].x, a.p[1].x);
  EXPECT_EQ(a.p[5].y, a.p[1].y);
  // The front view takes sin(yaw) across and -pitch up.
  XY_CameraDirections(2, 0.5f, 1, r, r1, r2);
  EXPECT_FLOAT_EQ(r[0], std::sin(1.0f));
  EXPECT_FLOAT_EQ(r[1], std::sin(-0.5f));
  // Across the right view runs world Y, so looking toward -Y points to -1.
  XY_CameraDirections(1, 0, 0, r, r1, r2);
  EXPECT_FLOAT_EQ(r[0], -1);
}

TEST(PlanArrows, AngleArrowAndConnectionHead) {
  xyarrow_t a = XY_AngleArrow(100, 100, 0, 1);
  EXPECT_EQ(a.p[0].x, 92);
  EXPECT_EQ(a.p[1].x, 108);
  EXPECT_EQ(a.p[3].x, 112);
  EXPECT_EQ(a.p[3].y, 100);
  xyhead_t h;
  // Coinciding ends give no direction, so there is no head to place.
  EXPECT_FALSE(XY_ConnectionHead({5, 5}, {5, 5}, 1, &h));
  ASSERT_TRUE(XY_ConnectionHead({0, 0}, {100, 0}, 1, &h));
  EXPECT_EQ(h.mid.x, 50);
  // The ends of the head lie 8 pixels back from the midpoint and 8 to either side.
  EXPECT_EQ(h.a0.x, 42);
  EXPECT_EQ(h.a0.y, -8);
  EXPECT_EQ(h.b1.x, 42);
  EXPECT_EQ(h.b1.y, 8);
  // The opposite connection has its head at the same midpoint, pointing the other way.
  xyhead_t back;
  ASSERT_TRUE(XY_ConnectionHead({100, 0}, {0, 0}, 1, &back));
  EXPECT_EQ(back.mid.x, 50);
  EXPECT_EQ(back.a0.x, 58);
}

TEST(PlanCameras, SelectingALockedCameraKeepsItsPlace) {
  PlanMap pm;
  TXYViewWindow v(nullptr, "view", 0);
  set.lock_cameras = 1;
  set.lock_camera_offset[0] = 0, set.lock_camera_offset[1] = 0, set.lock_camera_offset[2] = 48;
  pm.m.cameras[2][0] = 100, pm.m.cameras[2][1] = 200, pm.m.cameras[2][2] = 300;
  // Selecting moves the views to the camera less the offset, and a locked camera follows the views
  // with the offset added. If the two did not cancel, the camera would drift by 48 in z each
  // round.
  for (int round = 0; round < 3; round++) {
    // The command counts cameras from 0 and CameraSelect from 1, so both calls choose cameras[2].
    v.WndProc(WM_COMMAND, XY_CMD_CAMERA1 + 2, 0);
    v.CameraSelect(3);
    EXPECT_EQ(pm.m.current_camera, 2);
    EXPECT_EQ(pm.m.cameras[2][0], 100);
    EXPECT_EQ(pm.m.cameras[2][1], 200);
    EXPECT_EQ(pm.m.cameras[2][2], 300);
  }
  // The views centre on the camera less the offset.
  EXPECT_EQ(xy_eye[0], 100);
  EXPECT_EQ(xy_eye[2], 252);
  // Without the lock the offset is left out and the views centre on the camera itself.
  set.lock_cameras = 0;
  v.CameraSelect(1);
  EXPECT_EQ(pm.m.current_camera, 0);
  EXPECT_EQ(xy_eye[0], pm.m.cameras[0][0]);
  EXPECT_EQ(xy_eye[2], pm.m.cameras[0][2]);
}

TEST(PlanCameras, MoveEyePositionPlacesTheCurrentCamera) {
  PlanMap pm;
  set.lock_camera_offset[0] = 1, set.lock_camera_offset[1] = 2, set.lock_camera_offset[2] = 3;
  pm.m.current_camera = 4;
  float eye[3] = {10, 20, 30};
  // The reverse of selecting a locked camera: the offset is added to the eye, 10 + 1 = 11, and
  // only the current camera's entry is checked.
  MoveEyePosition(eye);
  EXPECT_EQ(pm.m.cameras[4][0], 11);
  EXPECT_EQ(pm.m.cameras[4][1], 22);
  EXPECT_EQ(pm.m.cameras[4][2], 33);
}

// test_planviews.cpp -- the plan views' arithmetic: mapping both ways, snapping, captions, the cull box, grid steps and
// label thinning, scale texts, the polygon clippers, the pen rules and the camera commands.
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

TEST(PlanMapping, WindowToWorldAndBack) {
  struct {
    float s, eu, ev;
    int W, H;
    int x, y;
    float u, v;
  } cases[] = {
      {1, 0, 0, 400, 300, 200, 150, 0, 0},
      {1, 0, 0, 400, 300, 0, 0, -200, 150},
      {2, 64, -32, 400, 300, 300, 50, 114, 18},
      {0.25f, 0, 0, 401, 301, 0, 301, -802, -602},
      {1.0f / 16, 1000, 500, 1024, 768, 1024, 768, 1000 + 8192, 500 - 6144},
  };
  for (const auto& c : cases) {
    xymap_t m = {c.s, c.eu, c.ev, c.W, c.H};
    float w[3];
    XY_WindowToWorld(m, c.x, c.y, w);
    EXPECT_FLOAT_EQ(w[0], c.u) << c.x << "," << c.y << " at " << c.s;
    EXPECT_FLOAT_EQ(w[1], c.v);
    EXPECT_EQ(w[2], 0);
    int x, y;
    XY_WorldToWindow(m, w, &x, &y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(PlanMapping, DrawingFormUsesIntegerHalves) {
  // W = 401: the float half is 200.5, the integer half 200.
  xymap_t m = {1, 0, 0, 401, 301};
  float uv[2] = {0, 0};
  int x, y;
  XY_WorldToWindow(m, uv, &x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 150);
  EXPECT_EQ(XY_ScreenX(m, 0), 200);
  EXPECT_EQ(XY_ScreenY(m, 0), 301 - 150);
  EXPECT_EQ(XY_ScreenX(m, 10.6f), 211);
  EXPECT_EQ(XY_ScreenY(m, 10.6f), 301 - 161);
  xymap_t half = {0.5f, 100, 100, 400, 300};
  EXPECT_EQ(XY_ScreenX(half, 0), 150);
  EXPECT_EQ(XY_ScreenY(half, 0), 300 - 100);
}

TEST(PlanMapping, ViewAxesAndEyePerViewType) {
  PlanMap pm;
  const struct {
    int type, u, v, d;
    const char* name;
  } views[] = {{0, 0, 1, 2, "XY_Top"}, {1, 1, 2, 0, "XY_Right"}, {2, 0, 2, 1, "XY_Front"}};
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
    float w[3];
    v.ConvertPoint(centre, w);
    EXPECT_FLOAT_EQ(w[0], 10);
    EXPECT_FLOAT_EQ(w[1], 20);
    POINT back;
    float uv[2] = {15, 20};
    v.ConvertPoint(uv, &back);
    EXPECT_EQ(back.x, 210);
    EXPECT_EQ(back.y, 150);
  }
}

TEST(PlanMapping, SnapPoint) {
  PlanMap pm;
  TXYViewWindow v(nullptr, "view", 0);
  const struct {
    int grid;
    float in, out;
  } cases[] = {{8, 3.9f, 0}, {8, 4, 8}, {8, -4, -8}, {8, -12.1f, -16}, {16, 23.5f, 16}, {1, 2.5f, 3}};
  for (const auto& c : cases) {
    set.gridsize = c.grid;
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

TEST(PlanCaption, FormatsPerViewAndFlip) {
  const struct {
    int type;
    bool flipped;
    const char* text;
  } cases[] = {
      {0, false, "Top   - XY View - [Grid 8 / Scale 100.0%]"},
      {1, false, "Right - YZ View - [Grid 8 / Scale 100.0%]"},
      {2, false, "Front - XZ View - [Grid 8 / Scale 100.0%]"},
      {0, true, "Bottom - XY View - [Grid 8 / Scale 100.0%]"},
      {1, true, "Left   - YZ View - [Grid 8 / Scale 100.0%]"},
      {2, true, "Back   - XZ View - [Grid 8 / Scale 100.0%]"},
  };
  for (const auto& c : cases) {
    char text[256];
    XY_CaptionText(text, sizeof text, c.type, c.flipped, 8, "100.0%");
    EXPECT_STREQ(text, c.text);
  }
  // A text longer than the buffer is cut, never written past it.
  char small[12];
  memset(small, 'x', sizeof small);
  std::string scale(300, '9');
  XY_CaptionText(small, 8, 0, false, 8, scale.c_str());
  EXPECT_STREQ(small, "Top   -");
  EXPECT_EQ(small[8], 'x');
}

TEST(PlanCaption, WindowCaptionFollowsGridScaleAndFlip) {
  PlanMap pm;
  TXYViewWindow v(nullptr, "view", 0);
  set.gridsize = 16;
  set.scale = 1.0f / 16;
  v.SetCaption();
  EXPECT_STREQ(v.caption, "Top   - XY View - [Grid 16 / Scale 1/16]");
  v.CmChangeViewNormal();
  v.SetCaption();
  EXPECT_STREQ(v.caption, "Bottom - XY View - [Grid 16 / Scale 1/16]");
  v.CmChangeViewNormal();
  EXPECT_EQ(v.eyeDir[2], -1);
}

TEST(PlanScaleText, Table) {
  const struct {
    float s;
    const char* text;
  } cases[] = {{1.0f / 16, "1/16"}, {1.0f / 64, "1/64"}, {0.2f, "1/5"}, {0.75f, " 75.0%"}, {0.3f, " 30.0%"},
               {0.15f, " 15.0%"}, {1, "100.0%"}, {16, "1600.0%"}, {0.25f, " 25.0%"}};
  for (const auto& c : cases) {
    char text[32];
    int n = XY_ScaleText(c.s, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.s;
    EXPECT_EQ(n, (int)strlen(c.text));
  }
}

TEST(PlanCull, VisibleBoxAndStrictOverlap) {
  xymap_t m = {2, 100, -50, 401, 300};
  float mins[3], maxs[3];
  XY_VisibleBox(m, 0, 2, 1, mins, maxs);
  EXPECT_FLOAT_EQ(mins[0], 0);  // (401 / 2) / 2 = 100
  EXPECT_FLOAT_EQ(maxs[0], 200);
  EXPECT_FLOAT_EQ(mins[2], -125);
  EXPECT_FLOAT_EQ(maxs[2], 25);
  EXPECT_EQ(mins[1], -8192);
  EXPECT_EQ(maxs[1], 8192);
  const struct {
    float lo[3], hi[3];
    bool seen;
  } boxes[] = {
      {{10, 0, -10}, {20, 10, 0}, true},
      {{200, 0, 0}, {260, 10, 10}, false},      // touches the right edge only
      {{-50, 0, 0}, {0.5f, 10, 10}, true},
      {{10, 8192, 0}, {20, 9000, 10}, false},   // beyond the depth limit
      {{10, -9000, 0}, {20, -8191, 10}, true},
      {{10, 0, 25}, {20, 10, 40}, false},
  };
  for (const auto& b : boxes) EXPECT_EQ(XY_BoxOverlaps(b.lo, b.hi, mins, maxs), b.seen) << b.lo[0] << " " << b.lo[1];
}

TEST(PlanGrid, MajorStepTable) {
  const struct {
    float g, s;
    int major;
  } cases[] = {{8, 1, 64}, {8, 0.25f, 64}, {8, 1.0f / 16, 128}, {8, 0.125f, 64}, {64, 1, 64}, {64, 0.99f, 64},
               {65, 1, 128}, {128, 1, 128}, {129, 1, 256}, {256, 1, 256}, {512, 1, 512}, {513, 1, 1024},
               {64, 1.0f / 64, 1024}, {1, 1.0f / 256, 256}};
  for (const auto& c : cases) EXPECT_EQ(XY_MajorStep(c.g, c.s), c.major) << c.g << " / " << c.s;
}

TEST(PlanGrid, SpansAndLimits) {
  xyspan_t minor = XY_MinorSpan(-150, 150, 8);
  EXPECT_EQ(minor.first, -160);
  EXPECT_EQ(minor.last, 144);
  xyspan_t major = XY_MajorSpan(-150, 150, 8, 64);
  EXPECT_EQ(major.first, -192);
  EXPECT_EQ(major.last, 128);
  xyspan_t wide = XY_MinorSpan(-100000, 100000, 64);
  EXPECT_EQ(wide.first, -32765);
  EXPECT_EQ(wide.last, 32765);
  xyspan_t wideMajor = XY_MajorSpan(-100000, 100000, 64, 1024);
  EXPECT_EQ(wideMajor.first, -32765);
  EXPECT_EQ(wideMajor.last, 32765);
}

TEST(PlanGrid, LabelThinning) {
  // At scale 1 and major 64 every label stands (k = 0); at 1/4, k = 3: every third.
  for (long p = -640; p <= 640; p += 64) EXPECT_TRUE(XY_LabelShown(p, 64, 1));
  const struct {
    long p;
    bool shown;
  } quarter[] = {{0, true}, {64, false}, {128, false}, {192, true}, {384, true}, {-192, true}, {-64, false}};
  for (const auto& c : quarter) EXPECT_EQ(XY_LabelShown(c.p, 64, 0.25f), c.shown) << c.p;
  // k = 50 / (64 * 0.5) = 1: every label.
  EXPECT_TRUE(XY_LabelShown(64, 64, 0.5f));
}

TEST(PlanNames, FontHeightTable) {
  const struct {
    float s;
    int h;
  } cases[] = {{0.25f, 7}, {0.5f, 7}, {0.58f, 7}, {0.6f, 7}, {0.75f, 9}, {1, 12}, {1.5f, 18}, {4, 18}};
  for (const auto& c : cases) EXPECT_EQ(XY_NameFontHeight(c.s), c.h) << c.s;
}

TEST(PlanSettings, ZeroScaleAndGridAreNoDivisors) {
  PlanMap pm;
  set.scale = 0;
  set.gridsize = 0;
  EXPECT_EQ(XY_Scale(), XY_MIN_SCALE);
  EXPECT_EQ(XY_Grid(), 1);
  set.scale = -3;
  EXPECT_EQ(XY_Scale(), XY_MIN_SCALE);
  set.scale = 0.5f;
  set.gridsize = 32;
  EXPECT_EQ(XY_Scale(), 0.5f);
  EXPECT_EQ(XY_Grid(), 32);
}

// ==========================================================================
// Clipping
// ==========================================================================

static int LoadTpts(std::initializer_list<std::pair<float, float>> points) {
  int n = 0;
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
  EXPECT_EQ(Out(n), (std::vector<std::pair<long, long>>{{80, 100}, {80, 80}, {100, 80}, {100, 100}}));
  // A triangle over the left edge.
  n = FastClipXY(LoadTpts({{-20, 50}, {20, 30}, {20, 70}}), &r);
  EXPECT_EQ(n, 4);
  for (auto p : Out(n)) EXPECT_GE(p.first, 0);
  // Entirely outside.
  EXPECT_EQ(FastClipXY(LoadTpts({{200, 10}, {300, 10}, {300, 50}}), &r), 0);
  // More points than the buffers hold: nothing, rather than overflow.
  EXPECT_EQ(FastClipXY(PROJ_POINTS + 1, &r), 0);
}

TEST(PlanClip, FastClipXYVerticalSegmentOnHorizontalEdges) {
  RECT r = {0, 0, 100, 100};
  // An edge from (50, 50) to (50, 150) crosses the bottom at x = 50.
  int n = FastClipXY(LoadTpts({{50, 50}, {50, 150}, {60, 150}, {60, 50}}), &r);
  EXPECT_EQ(Out(n), (std::vector<std::pair<long, long>>{{50, 50}, {50, 100}, {60, 100}, {60, 50}}));
}

static void LoadCP(std::initializer_list<std::array<float, 3>> points) {
  CP_src = 0, CP_dst = 1;
  int i = 0;
  for (auto& p : points) {
    CP[0][i][0] = p[0], CP[0][i][1] = p[1], CP[0][i][2] = p[2];
    i++;
  }
}

TEST(PlanClip, ZClipSlab) {
  // Depth is negative in front: keep -1000 <= z <= -10.
  LoadCP({{0, 0, -100}, {10, 0, -100}, {10, 10, -100}});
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
  int n = Z_Clip(3, -10, -1000);
  EXPECT_EQ(n, 4);
  bool onNear = false;
  for (int i = 0; i < n; i++) {
    const float* p = CP[CP_dst][i];
    EXPECT_LE(p[2], -10);
    if (p[2] == -10 && p[0] == 10 && p[1] == 0) onNear = true;
  }
  EXPECT_TRUE(onNear);
}

TEST(PlanClip, Transform2AppliesThreeRows) {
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
    c.b->setSelected(c.selected);
    c.b->setLocked(c.locked);
    set.group_mode = c.groupMode;
    clipDraw = c.ghost;
    xypen_t p = XY_PenFor(c.b, world, c.current);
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
  set.game_type = 2;
  EXPECT_TRUE(XY_ShowsDetail(b));
  set.game_type = 0;
  EXPECT_FALSE(XY_ShowsDetail(b));
  set.game_type = 2;
  b->faces.next->texdef.contents = 0;
  b->faces.next->next->texdef.contents = CONTENTS_DETAIL;
  EXPECT_FALSE(XY_ShowsDetail(b));
}

// ==========================================================================
// Arrows and cameras
// ==========================================================================

TEST(PlanArrows, CameraArrowInTopView) {
  // Yaw 0 looks toward -Y: in window rows (y down) the arrow points down.
  float r[2], r1[2], r2[2];
  XY_CameraDirections(0, 0, 0, r, r1, r2);
  EXPECT_NEAR(r[0], 0, 1e-6);
  EXPECT_NEAR(r[1], 1, 1e-6);
  xyarrow_t a = XY_CameraArrow(100, 100, 10, r, r1, r2);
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
  EXPECT_FALSE(XY_ConnectionHead({5, 5}, {5, 5}, 1, &h));
  ASSERT_TRUE(XY_ConnectionHead({0, 0}, {100, 0}, 1, &h));
  EXPECT_EQ(h.mid.x, 50);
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
  for (int round = 0; round < 3; round++) {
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
  MoveEyePosition(eye);
  EXPECT_EQ(pm.m.cameras[4][0], 11);
  EXPECT_EQ(pm.m.cameras[4][1], 22);
  EXPECT_EQ(pm.m.cameras[4][2], 33);
}

// test_xydrag_draw.cpp -- the plan views' drags drawn for real under Wine: a view in an MDI client draws the rotation
// preview (at most drag_brushes of it), the new brush's ghost, the selection box and the dragged
// camera into its work layer.
#include "core/settings.h"
#include "planviewtest.h"
#include "toolkit_fixture.h"
#include "views/xydrag.h"
#include "views/xymath.h"
#include "views/xyview.h"
#include <gtest/gtest.h>

// Runs real drags against a window and judges them by counting pixels of exact colours in the
// layer the drag paints. The fixture builds a fresh map and top view for each test. Start redraws
// the view and begins an action, MoveTo restores the base picture and lets the action paint over
// it, and CountIn counts one colour in a world rectangle. Start has to come first, since MoveTo
// uses its action code and drag origin.
static const COLORREF BG = RGB(0, 0, 0), FG = RGB(255, 255, 255), SEL = RGB(255, 0, 0), OTHER = RGB(128, 128, 128),
                      CAMERA = RGB(0, 128, 255);

class XYDragDraw : public ::testing::Test {
protected:
  void SetUp() override {
    UseCaptionMetrics();
    frame = std::make_unique<TestFrame>();
    pm = std::make_unique<PlanMap>();
    set.color_background = BG;
    set.color_foreground = FG;
    set.color_selection = SEL;
    set.color_otherbrush = OTHER;
    set.color_curface = SEL;
    set.color_activecamera = CAMERA;
    set.selection_thickness = 1;
    set.show_grid = 0;
    set.show_coordinates = 0;
    set.zero_crosshair = 0;
    set.show_eye = 0;
    set.show_cameras = 0;
    set.center_knobs_xy = 0;
    set.group_mode = 0;
    set.ghosts_xy = 0;
    set.gridsize = 8;
    set.scale = 1;
    set.look_at_sel = 0;
    set.trackxyin3d = 0;
    set.select_delta = 4;
    set.rotate_step = 1;
    // A fatal failure here makes gtest skip the test body, so no test goes on with a view that was
    // not made; TearDown still runs.
    ASSERT_TRUE(MakeTopView(view, frame->clientHwnd(), slots));
    xy_eye[0] = xy_eye[1] = xy_eye[2] = 0;
  }
  void TearDown() override {
    xyWindow = nullptr;
    view.reset();
    pm.reset();
    frame.reset();
  }

  xystart_t Start(int c, float u, float v) {
    code = c;
    view->RedrawContents();
    float work[2] = {u, v}, p[3] = {u, v, 32765}, q[3] = {u, v, -32765};
    view->dragStart[0] = view->dragCurrent[0] = u;
    view->dragStart[1] = view->dragCurrent[1] = v;
    view->dragTotal[0] = view->dragTotal[1] = 0;
    return XYActionStart(view.get(), c, work, p, q, false);
  }
  // A move as the dispatch makes it: the base layer into the work layer, then the action's step.
  Layer MoveTo(float du, float dv) {
    // The step is measured from the previous total, so it has to be taken before dragTotal is
    // overwritten: totals of 8 and then 20 give steps of 8 and 12.
    view->dragStep[0] = du - view->dragTotal[0];
    view->dragStep[1] = dv - view->dragTotal[1];
    view->dragTotal[0] = du, view->dragTotal[1] = dv;
    view->dragCurrent[0] = view->dragStart[0] + du;
    view->dragCurrent[1] = view->dragStart[1] + dv;
    BitBlt(view->workDC, 0, 0, view->winWidth, view->winHeight, view->baseDC, 0, 0, SRCCOPY);
    XYActionMove(view.get(), code);
    return Layer(view->workDC, view->winWidth, view->winHeight);
  }
  // Pixels of colour c within the world box (u0, v0)-(u1, v1), one pixel of slack.
  int CountIn(const Layer& l, COLORREF c, float u0, float v0, float u1, float v1) {
    xymap_t m = view->Mapping(xy_eye);
    int n = 0;
    // Screen rows grow downwards, so the upper edge v1 gives the first row. Both ends count: a 40
    // by 32 box at scale 1 scans 43 columns and 35 rows.
    for (int y = XY_ScreenY(m, v1) - 1; y <= XY_ScreenY(m, v0) + 1; y++)
      for (int x = XY_ScreenX(m, u0) - 1; x <= XY_ScreenX(m, u1) + 1; x++) n += l.at(x, y) == c;
    return n;
  }

  std::unique_ptr<TestFrame> frame;
  std::unique_ptr<PlanMap> pm;
  std::unique_ptr<TXYViewWindow> view;
  TXYViewWindow* slots[3] = {};
  int code = 0;
};

TEST_F(XYDragDraw, RotationPreviewDrawsAtMostDragBrushes) {
  for (int limit : {1, 0}) {
    pm->m.makeGlobalPerform(PM_DESELECT);
    // The loop takes the head of the list anew each time, since b is deleted and its next pointer
    // can no longer be read.
    for (SetBrush* b = pm->m.world->objects.next; b != &pm->m.world->objects; b = pm->m.world->objects.next) {
      pm->m.world->removeObject(b);
      delete b;
    }
    pm->Box(-100, -20, -16, -60, 20, 16)->setSelected(true);
    pm->Box(60, -20, -16, 100, 20, 16)->setSelected(true);
    set.drag_brushes = limit;
    ASSERT_EQ(Start(XYA_ROTATE, -100, -20), XYS_DRAG);
    // Too little turn for a whole degree: the preview lies on the brushes themselves.
    Layer work = MoveTo(0.2f, 0);
    EXPECT_EQ(XYRotateDegrees(view.get()), 0);
    int left = CountIn(work, SEL, -100, -20, -60, 20), right = CountIn(work, SEL, 60, -20, 100, 20);
    // Limit 1 has to draw one of the two brushes, whichever it is; limit 0 has to draw both, so 0
    // means no limit here.
    if (limit == 1)
      EXPECT_TRUE((left > 0) != (right > 0)) << left << " " << right;
    else
      EXPECT_TRUE(left > 0 && right > 0) << left << " " << right;
    XYActionRelease(view.get(), code);
  }
}

TEST_F(XYDragDraw, NewBrushGhostAndSelectionBox) {
  ASSERT_EQ(Start(XYA_NEWBRUSH, 0, 0), XYS_DRAG);
  Layer ghost = MoveTo(40, 32);
  EXPECT_GT(CountIn(ghost, OTHER, 0, 0, 40, 32), 20);
  EXPECT_EQ(CountIn(ghost, SEL, 0, 0, 40, 32), 0) << "a ghost, not the selection pen";
  XYActionRelease(view.get(), code);
  pm->m.makeGlobalPerform(PM_DESELECT);

  ASSERT_EQ(Start(XYA_SELECT, -120, -100), XYS_DRAG);
  Layer box = MoveTo(64, 48);
  EXPECT_GT(CountIn(box, SEL, -120, -100, -56, -52), 100);
  // The middle has to stay background, as the box is only an outline. That outline is 2 * (64 +
  // 48) = 224 pixels long, so the bound of 100 leaves room for gaps in the line.
  EXPECT_EQ(box.at(XY_ScreenX(view->Mapping(xy_eye), -88), XY_ScreenY(view->Mapping(xy_eye), -76)), BG);
  XYActionRelease(view.get(), code);
}

TEST_F(XYDragDraw, DraggedCameraFollowsTheCursor) {
  set.show_cameras = 1;
  set.camera_size = 12;
  pm->m.cameras[2][0] = 50, pm->m.cameras[2][1] = 50;
  ASSERT_EQ(Start(XYA_CAMERADRAG, 50, 50), XYS_DRAG);
  Layer work = MoveTo(40, -30);
  EXPECT_GT(CountIn(work, CAMERA, 84, 14, 96, 26), 10);
  // The old place has to be empty, so the base layer under the preview must not hold the dragged
  // camera.
  EXPECT_EQ(CountIn(work, CAMERA, 44, 44, 56, 56), 0);
  XYActionRelease(view.get(), code);
}

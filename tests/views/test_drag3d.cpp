// test_drag3d.cpp -- the 3D view's mouse under Wine: mouse messages posted to a software 3D view
// pick faces and run the actions of the set-ups on a cube and on a real map, with their undo.
#include "planviewtest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "app/mapslots.h"
#include "core/settings.h"
#include "model/brushdrag.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "model/winding.h"
#include "toolkit/wstatus.h"
#include "toolkit/wprogram.h"
#include "ui/helpwindow.h"
#include "toolkit/wutil.h"
#include "views/editwin.h"
#include "views/mouse3d.h"
#include "views/render.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const char* const kSetups = R"(3
1
{ "Editing"
  { SELECT;NAVIGATE LEFT }
  { SELECTONE LEFT SHIFT }
  { CLICKFACEDRAG LEFT CTRL }
  { CLICKFACESHEAR LEFT SHIFT CTRL }
  { DRAGBRUSHES RIGHT }
  { DRAGBRUSHESSIDE RIGHT SHIFT }
  { NAVIGATE_STRAFE RIGHT CTRL }
  { MLOOK MIDDLE }
  { LIFT&APPLY MIDDLE SHIFT }
  { EDGEDRAG MIDDLE CTRL }
}
{ "Texturing"
  { SELECT LEFT }
  { SHIFT_TEXTURE LEFT CTRL }
  { STRETCH_TEXTURE LEFT SHIFT }
  { ROTATE_TEXTURE LEFT SHIFT CTRL }
}
{ "Walk" { MLOOK LEFT } }
)";

enum { EDITING = 0, TEXTURING = 1 };

// A software 3D view, its render size its client size, over a map built in code with the
// camera at the origin looking along -y; the set-ups read from the test's own settings folder.
class Drag3d : public ::testing::Test {
protected:
  void SetUp() override {
    WriteFileBytes(home.file("settings/zekmou3d.cfg"), kSetups);
    Mouse3d_FreeSetups();
    UseCaptionMetrics();
    frame = std::make_unique<TestFrame>();
    pm = std::make_unique<PlanMap>();
    set.gl_mode = 0, set.sin_mode = 0, set.render_auto = 0;
    set.drawmode = 2, set.fov = 90, set.show_3d_grid = 0, set.ghosts_3d = 0;
    set.show_texturedrag = 1, set.tex_shiftstep = 1, set.tex_scalestep = 0.1f, set.tex_rotatestep = 1;
    set.stepsize = 16, set.lock_cameras = 0, set.multi_select = 1, set.gridsize = 8;
    map& m = pm->m;
    m.current_camera = 0;
    memset(m.cameras, 0, sizeof m.cameras);
    memset(m.camera_angles, 0, sizeof m.camera_angles);
    cube = pm->Box(-64, -200, -64, 64, -100, 64);
    view = std::make_unique<TEditWindow>(frame->clientHwnd(), "test");
    view->x = 10, view->y = 10, view->width = 300, view->height = 220;
    ASSERT_TRUE(view->Create(true));
    PumpMessages();
    set.render_width = EditSize.cx, set.render_height = EditSize.cy;
    view->RedrawContents();
    status = new WStatus(frame->hwnd, STATUS_PARTS);
  }
  void TearDown() override {
    delete status;
    status = nullptr;
    view.reset();
    REN_bestBrush = nullptr;
    REN_bestFace = nullptr;
    pm.reset();
    frame.reset();
    Mouse3d_FreeSetups();
  }

  // A mouse message posted at a client point, with the real pointer put there first so that a
  // move the system makes up on its own lands on the same point.
  void Post(unsigned message, WPARAM keys, int x, int y) {
    POINT p = {x, y};
    ClientToScreen(view->hwnd, &p);
    SetCursorPos(p.x, p.y);
    PostMessageA(view->hwnd, message, keys, MAKELPARAM(x, y));
    PumpMessages();
  }
  // A press, moves in steps to the end point and the release of one button.
  void Drag(unsigned down, unsigned up, WPARAM keys, POINT from, POINT to) {
    Post(down, keys, from.x, from.y);
    for (int i = 1; i <= 4; i++)
      Post(WM_MOUSEMOVE, keys, from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4);
    Post(up, keys & ~(MK_LBUTTON | MK_MBUTTON | MK_RBUTTON), to.x, to.y);
  }
  void Click(unsigned down, unsigned up, WPARAM keys, POINT at) { Drag(down, up, keys, at, at); }

  // Where the view axis meets the picture: on the cube's near face (y = -100).
  POINT Axis() const { return POINT{(LONG)r_width_2, (LONG)renCamera.height_2}; }
  static POINT Off(POINT p, int dx, int dy) { return POINT{p.x + dx, p.y + dy}; }
  face_s* NearFace() {
    for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next)
      if (f->plane.normal[1] > 0.99f) return f;
    return nullptr;
  }
  std::string UndoLabel() { return pm->m.undo ? pm->m.undo->label : ""; }
  void Undo() {
    map* replacement = nullptr;
    pm->m.Undo(&pm->m, &replacement);
    ASSERT_EQ(replacement, nullptr) << "a partial record";
    for (Entity* e = pm->m.entities.next; e != &pm->m.entities; e = e->next)
      for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
        b->setDrawable();
        if (b->parent == pm->m.world) cube = b;
      }
  }

  TempProgramDir home;
  std::unique_ptr<TestFrame> frame;
  std::unique_ptr<PlanMap> pm;
  std::unique_ptr<TEditWindow> view;
  SetBrush* cube = nullptr;
};

TEST_F(Drag3d, ClickPicksTheFaceUnderThePointerAndFallsThroughOverEmptySpace) {
  ASSERT_EQ(numEventTypes3d, 3);
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis());
  EXPECT_EQ(REN_bestBrush, cube);
  EXPECT_EQ(REN_bestFace, NearFace());
  EXPECT_TRUE(cube->IsSelected());
  EXPECT_EQ(cube->current_face, NearFace());
  EXPECT_EQ(view->currentAction, 0);
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis());
  EXPECT_FALSE(cube->IsSelected()) << "a second click deselects";

  // Over empty space SELECT fails and NAVIGATE, the next action of the binding, walks.
  POINT corner = {3, 3};
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, corner, Off(corner, 0, 8));
  EXPECT_EQ(REN_bestBrush, nullptr);
  EXPECT_FALSE(cube->IsSelected());
  EXPECT_NEAR(pm->m.cameras[0][1], 2 * 16, 1e-3f) << "two steps back along +y";
  EXPECT_EQ(view->currentAction, 0);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Drag3d, ModifiersMustMatchTheBindingExactly) {
  // Shift and Ctrl shear; Shift alone is SELECTONE, Ctrl alone CLICKFACEDRAG, all three nothing.
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, Axis());
  EXPECT_TRUE(cube->IsSelected());
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Click(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_SHIFT | MK_CONTROL, Axis());
  EXPECT_EQ(UndoLabel(), "Earlier") << "no binding for the middle button with Shift and Ctrl";
}

TEST_F(Drag3d, SelectOneLeavesOnlyThePickedBrushWithTheWorldCurrent) {
  Entity* door = pm->AddEntity("func_door", true, 200, 200, 264, 264);
  SetBrush* other = pm->Box(300, 300, 0, 364, 364, 64);
  other->setSelected(true);
  SetBrush* doorBrush = door->objects.next;
  doorBrush->setSelected(true);
  pm->m.setCurrentEntity(door);
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, Axis());
  EXPECT_TRUE(cube->IsSelected());
  EXPECT_FALSE(other->IsSelected());
  EXPECT_FALSE(doorBrush->IsSelected());
  EXPECT_EQ(pm->m.current_entity, pm->m.world);
  // On a brush that is already selected nothing stays selected.
  other->setSelected(true);
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, Axis());
  EXPECT_FALSE(cube->IsSelected());
  EXPECT_FALSE(other->IsSelected());
}

TEST_F(Drag3d, FaceDragOnACubeMovesTheCurrentFaceAlongTheNormalWithItsUndo) {
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis());  // the near face becomes current
  cube->setSelected(false);
  // Four pixels are a unit along the normal (0, 1, 0), and the face moves by whole grid steps of
  // 8, as in the plan views: 8 pixels up (2 units) move it not at all, and keep the earlier record.
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, Axis(), Off(Axis(), 1, -8));
  EXPECT_EQ(UndoLabel(), "Earlier");
  EXPECT_FLOAT_EQ(cube->maxs[1], -100);
  // 40 pixels up are 10 units: one grid step.
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, Axis(), Off(Axis(), 1, -40));
  EXPECT_EQ(UndoLabel(), "Drag Current Face (3d)");
  EXPECT_EQ(pm->m.undo->kind, UNDO_BRUSH);
    EXPECT_FLOAT_EQ(cube->maxs[1], -108);
  EXPECT_FLOAT_EQ(cube->mins[1], -200);
  Undo();
    EXPECT_FLOAT_EQ(cube->maxs[1], -100);

  // Without a current face on the picked brush the drag does not start.
  cube->current_face = nullptr;
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, Axis(), Off(Axis(), 0, -8));
  EXPECT_EQ(UndoLabel(), "Earlier");
}

// The right button pressed and let go during a left face drag leaves the drag running: the face
// follows the pointer to the left button's release.
TEST_F(Drag3d, AnotherButtonLeavesTheFaceDragRunning) {
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis());  // the near face becomes current
  cube->setSelected(false);
  POINT at = Axis();
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at.x, at.y);
  Post(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, at.x + 1, at.y - 40);
  EXPECT_FLOAT_EQ(cube->maxs[1], -108);
  Post(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON | MK_CONTROL, at.x + 1, at.y - 40);
  Post(WM_RBUTTONUP, MK_LBUTTON | MK_CONTROL, at.x + 1, at.y - 40);
  Post(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, at.x + 1, at.y - 72);
  Post(WM_LBUTTONUP, MK_CONTROL, at.x + 1, at.y - 72);
  EXPECT_FLOAT_EQ(cube->maxs[1], -116) << "18 units: two grid steps, where the pointer let go";
}

TEST_F(Drag3d, ShearOfAnUnselectedCubeTakesThePickedBrushRecord) {
  ASSERT_FALSE(cube->IsSelected());
  double before[6][9];
  int k = 0;
  for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next) memcpy(before[k++], f->planepts, sizeof before[0]);
  // 8 pixels right are two steps along the near face's s axis (+x).
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT | MK_CONTROL, Axis(), Off(Axis(), 8, 0));
  EXPECT_EQ(UndoLabel(), "Shear Face (3d)");
  EXPECT_EQ(pm->m.undo->kind, UNDO_BRUSH) << "the sheared brush is not selected: a selection record holds nothing";
  face_s* front = NearFace();
  ASSERT_NE(front, nullptr);
  ASSERT_NE(front->w, nullptr);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < front->w->numpoints; i++) lo = std::min(lo, front->w->points[i][0]), hi = std::max(hi, front->w->points[i][0]);
  EXPECT_FLOAT_EQ(lo, -62);
  EXPECT_FLOAT_EQ(hi, 66);
    EXPECT_FLOAT_EQ(cube->mins[0], -64) << "the back face stays";
  Undo();
  k = 0;
  for (face_s* f = cube->faces.next; f != &cube->faces; f = f->next)
    EXPECT_EQ(memcmp(before[k++], f->planepts, sizeof before[0]), 0) << "the plane points from before the shear";
}

TEST_F(Drag3d, TextureDragsWithAndWithoutLiveFeedback) {
  Mouse3d_SetCurrent(TEXTURING);
  face_s* front = NearFace();
  front->texdef.rotate = 30;
  // Without the live drag a rotation of ten steps (40 pixels down) is applied at the release.
  set.show_texturedrag = 0;
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT | MK_CONTROL, Axis(), Off(Axis(), 0, 40));
  EXPECT_FLOAT_EQ(NearFace()->texdef.rotate, 40);
  EXPECT_EQ(UndoLabel(), "Rotate Texture");

  // A live stretch far down never takes the scale to 0 and the live shift after it stays finite.
  set.show_texturedrag = 1;
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_SHIFT, Axis(), Off(Axis(), -100, 100));
  EXPECT_EQ(UndoLabel(), "Stretch Texture");
  EXPECT_GT(NearFace()->texdef.scale[0], 0);
  EXPECT_GT(NearFace()->texdef.scale[1], 0);
  Post(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, Axis().x, Axis().y);
  Post(WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, Axis().x + 40, Axis().y + 20);
  char shown[64];
  snprintf(shown, sizeof shown, "(S %d, T %d)     ", (int)NearFace()->texdef.shift[0], (int)NearFace()->texdef.shift[1]);
  EXPECT_STREQ(status->parts[0].text, shown);
  Post(WM_LBUTTONUP, MK_CONTROL, Axis().x + 40, Axis().y + 20);
  EXPECT_EQ(UndoLabel(), "Shift Texture");
  EXPECT_TRUE(std::isfinite(NearFace()->texdef.shift[0]) && std::isfinite(NearFace()->texdef.shift[1]));
  EXPECT_NE(NearFace()->texdef.shift[0], 0);

  // Outside the textured mode the texture drags fail and leave the undo record.
  set.drawmode = 1;
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, Axis(), Off(Axis(), 40, 0));
  EXPECT_EQ(UndoLabel(), "Earlier");
}

TEST_F(Drag3d, BrushDragsSaveAnUndoStepOnlyOnceTheyMove) {
  cube->setSelected(true);
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, Axis());
  EXPECT_EQ(UndoLabel(), "Earlier") << "a click that moves nothing keeps the record";
  // 8 pixels down are two steps: the selection moves -2 along the near face's normal.
  Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, Axis(), Off(Axis(), 0, 8));
  EXPECT_EQ(UndoLabel(), "Drag Brushes (3d)");
    EXPECT_FLOAT_EQ(cube->maxs[1], -98);
  Undo();
    EXPECT_FLOAT_EQ(cube->maxs[1], -100);

  cube->setSelected(true);
  Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON | MK_SHIFT, Axis(), Off(Axis(), 8, 0));
  EXPECT_EQ(UndoLabel(), "Drag Brushes Sideways (3d)");
    EXPECT_FLOAT_EQ(cube->mins[0], -62);

  // An unselected brush is not dragged: the binding's only action fails.
  cube->setSelected(false);
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Drag(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, Axis(), Off(Axis(), 0, 8));
  EXPECT_EQ(UndoLabel(), "Earlier");
}

TEST_F(Drag3d, LiftAndApplyTakesAnUndoRecordOfTheSelectionFirst) {
  SetBrush* other = pm->Box(300, 300, 0, 364, 364, 64);
  other->setSelected(true);
  snprintf(NearFace()->texdef.name, sizeof NearFace()->texdef.name, "%s", "lifted");
  // Without a texture window the current texture cannot follow the lift: the brushes keep their
  // own, but the record is taken before the change is tried.
  Click(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_SHIFT, Axis());
  EXPECT_EQ(UndoLabel(), "Lift and Apply (3d)");
  // Nothing selected: nothing changes and the earlier record stays.
  other->setSelected(false);
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Click(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_SHIFT, Axis());
  EXPECT_EQ(UndoLabel(), "Earlier");
}

TEST_F(Drag3d, MouseLookKeepsItsAnglesWithinATurnAndNeverDividesByZero) {
  set.mlook_vert_step = 0;
  set.mlook_horiz_step = 0;
  Drag(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, Axis(), Off(Axis(), 37, -53));
  for (int i = 1; i <= 2; i++) {
    float a = pm->m.camera_angles[0][i];
    EXPECT_TRUE(std::isfinite(a));
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 6.2832f);
  }
}

TEST_F(Drag3d, EdgeKnobDragMovesTheSelectedBrushEdge) {
  set.center_knobs_3d = 1;
  set.edge_use_grid = 1;
  cube->setSelected(true);
  view->RedrawContents();
  auto lowest = [&]() {
    float z = 1e9f;
    for (int i = 0; i < NearFace()->w->numpoints; i++) z = std::min(z, NearFace()->w->points[i][2]);
    return z;
  };
  // The knob of the near face's bottom edge, at (0, -100, -64).
  const float knob[3] = {0, -100, -64};
  int x, y;
  ASSERT_TRUE(REN_FindCameraPoint(knob, 0, &x, &y));
  EXPECT_TRUE(view->mouseOnEdgeKnob(x, y));
  EXPECT_TRUE(view->mouseOnEdgeKnob(x + 3, y - 3));
  EXPECT_FALSE(view->mouseOnEdgeKnob(x, y + 20));
  // The edge runs along x: 8 pixels up are one grid step, and the edge snaps 8 units up.
  Drag(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_CONTROL, POINT{x, y}, POINT{x, y - 8});
  EXPECT_EQ(UndoLabel(), "Drag Edge (3d)");
  EXPECT_FLOAT_EQ(lowest(), -56);
  EXPECT_FLOAT_EQ(cube->mins[2], -64) << "the far bottom edge stays";
  EXPECT_EQ(multicontrolpoints, 0) << "the edge's points are freed at the release";
  Undo();
  EXPECT_FLOAT_EQ(lowest(), -64);

  // With the knobs off the press grabs nothing.
  set.center_knobs_3d = 0;
  pm->m.saveForUndo("Earlier", UNDO_MODE_PICKED);
  Drag(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON | MK_CONTROL, POINT{x, y}, POINT{x, y - 8});
  EXPECT_EQ(UndoLabel(), "Earlier");
}

// A texture drag that the view cannot show does nothing, and says why in the status bar.
TEST_F(Drag3d, TextureDragOutsideTheTexturedModeSaysWhy) {
  Mouse3d_SetCurrent(TEXTURING);
  static const struct {
    int drawmode;
    bool refused;
  } cases[] = {{0, true}, {1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawmode);
    set.drawmode = c.drawmode;
    status->SetText(STATUS_MESSAGE, "", false);
    float shift = NearFace()->texdef.shift[0];
    Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, Axis(), Off(Axis(), 40, 0));
    EXPECT_EQ(NearFace()->texdef.shift[0] == shift, c.refused);
    EXPECT_EQ(std::string(status->parts[STATUS_MESSAGE].text) == "Texture drags need the Textured draw mode...",
              c.refused);
  }
}

// A right click on the caption opens the caption menu and nothing else: no system menu after it.
TEST_F(Drag3d, RightClickOnTheCaptionOpensOnlyTheCaptionMenu) {
  RECT w;
  GetWindowRect(view->hwnd, &w);
  POINT caption = {(w.left + w.right) / 2, w.top + CaptionHeight / 2};
  ASSERT_EQ(SendMessageA(view->hwnd, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
  SetCursorPos(caption.x, caption.y);
  MenuWatch menus;
  PostMessageA(view->hwnd, WM_NCRBUTTONDOWN, HTCAPTION, MAKELPARAM(caption.x, caption.y));
  PostMessageA(view->hwnd, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(caption.x, caption.y));
  PumpMessages();
  EXPECT_EQ(menus.loops(), 1);
}

TEST_F(Drag3d, CaptionMenuListsTheSetupsAndItsCommandsSwitchThem) {
  Popup menu;
  view->BuildCaptionMenu(menu);
  const char* names[] = {"Editing", "Texturing", "Walk"};
  for (int i = 0; i < 3; i++) {
    char text[64] = "";
    GetMenuStringA(menu.menu, EW_SETUP_FIRST + i, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, names[i]);
    EXPECT_EQ((GetMenuState(menu.menu, EW_SETUP_FIRST + i, MF_BYCOMMAND) & MF_CHECKED) != 0, i == 0);
  }
  EXPECT_EQ(GetMenuState(menu.menu, EW_SETUP_FIRST + 3, MF_BYCOMMAND), (UINT)-1);
  SendMessageA(view->hwnd, WM_COMMAND, EW_SETUP_FIRST + 2, 0);
  EXPECT_EQ(curEventType3d, 2);
  SendMessageA(view->hwnd, WM_COMMAND, EW_SETUP_FIRST + 3, 0);
  SendMessageA(view->hwnd, WM_COMMAND, EW_SETUP_LAST, 0);
  EXPECT_EQ(curEventType3d, 2) << "beyond the number of set-ups nothing changes";
  // The forced mode replaces the actions of a left press without modifiers.
  SendMessageA(view->hwnd, WM_COMMAND, 2441, 0);  // "Move Camera"
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis(), Off(Axis(), 0, -8));
  EXPECT_NEAR(pm->m.cameras[0][1], -32, 1e-3f);
}

TEST_F(Drag3d, ClipperFromTheClickedFaceInOrderOrReversed) {
  face_s* front = NearFace();
  const struct {
    int mode;              // caption-menu forced mode
    int second, third;     // plane points the clipper's second and third points are
    const char* message;
  } cases[] = {{2439, 1, 2, "Clipper Lifted..."}, {2440, 2, 1, "Inverted Clipper Lifted..."}};
  for (const auto& c : cases) {
    pm->m.clipper.num_points = 0;
    SendMessageA(view->hwnd, WM_COMMAND, c.mode, 0);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis());
    EXPECT_EQ(pm->m.clipper.num_points, 3) << c.message;
    for (int j = 0; j < 3; j++) {
      EXPECT_EQ(pm->m.clipper.points[0][j], front->planepts[0][j]) << c.message;
      EXPECT_EQ(pm->m.clipper.points[1][j], front->planepts[c.second][j]) << c.message;
      EXPECT_EQ(pm->m.clipper.points[2][j], front->planepts[c.third][j]) << c.message;
    }
    EXPECT_FALSE(cube->IsSelected()) << "the forced mode replaced SELECT";
  }
  // Over empty space there is no face to take: the clipper stays as it was.
  pm->m.clipper.num_points = 0;
  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, POINT{3, 3});
  EXPECT_EQ(pm->m.clipper.num_points, 0);
}

TEST_F(Drag3d, DisplaySettingsWritesTheCurrentSetupIntoTheHelpWindow) {
  THelpWindow help(frame->clientHwnd(), "ZEK Help...");
  ASSERT_TRUE(help.Create(false));
  helpWindow = &help;
  SendMessageA(view->hwnd, WM_COMMAND, EW_SETUP_FIRST + 2, 0);
  SendMessageA(view->hwnd, WM_COMMAND, EW_MOUSE_HELP, 0);
  char caption[64] = "";
  GetWindowTextA(help.hwnd, caption, sizeof caption);
  std::string text(GetWindowTextLengthA(help.edit->hwnd) + 1, '\0');
  text.resize(GetWindowTextA(help.edit->hwnd, &text[0], (int)text.size()));
  helpWindow = nullptr;
  KillAllWindows = 1;
  DestroyWindow(help.hwnd);
  KillAllWindows = 0;
  EXPECT_STREQ(caption, "3D Mouse Settings...");
  EXPECT_EQ(text, "Current 3d Window Mouse Settings\r\nWalk\r\n" + std::string(62, '-') +
                      "\r\n1\tLeft Click:\r\n\tMLOOK\r\n\r\n");
}

// The installation's own set-ups read whole, every action known.
TEST(Drag3dShipped, TheInstalledSetupsReadWithoutAProblem) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string file = (std::filesystem::path(self).parent_path() / ZEK_INSTALL_FROM_TESTS / "settings" /
                      "zekmou3d.cfg").string();
  TempProgramDir home;
  Mouse3d_ReadSetups(ReadFileBytes(file).c_str());
  EXPECT_FALSE(FileExists(home.file("zek.log"))) << ReadFileBytes(home.file("zek.log"));
  EXPECT_EQ(numEventTypes3d, 3);
  EXPECT_STREQ(EventTypes3d[curEventType3d], "Standard");
  int bindings = 0;
  for (int i = 0; i < numEventTypes3d; i++)
    for (const mouseEventType* b = head3d[i]; b; b = b->next, bindings++)
      for (int a = 0; a < b->numActions; a++) EXPECT_NE(Mouse3d_TranslateCommand(b->actions[a]), 0) << b->actions[a];
  EXPECT_GT(bindings, 20);
  Mouse3d_FreeSetups();
}

// ==========================================================================
// A real map
// ==========================================================================

std::string Saved(map& m, const std::string& path) {
  EXPECT_TRUE(m.writeMapFile(path.c_str(), MAP_WITH_HEADER, MAP_EVERY_BRUSH));
  return ReadFileBytes(path);
}

TEST_F(Drag3d, RealMapClickSelectsTheFaceAndAShiftDragIsSavedAndUndone) {
  SKIP_WITHOUT_REALDATA();
  ScriptedPrompts answers;  // a missing wad takes its default answer
  ScriptedFiles none({""});
  map m;
  pm->Show(&m);
  ASSERT_TRUE(m.readMapFile(RealDataPath("maps/alignment.map").c_str()));
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next) {
    if (!strcmp(e->valueForQKey("classname"), "info_player_start")) e->getVector(m.cameras[0], "origin");
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) b->setDrawable();
  }
  m.current_camera = 0;
  memset(m.camera_angles, 0, sizeof m.camera_angles);
  view->RedrawContents();
  const std::string before = Saved(m, home.file("before.map"));

  // The face the view axis meets first, found by a ray from the eye along the view (-y).
  const float* eye = m.cameras[0];
  float beyond[3] = {eye[0], eye[1] - 8192, eye[2]};
  SetBrush* hitBrush = nullptr;
  face_s* hitFace = nullptr;
  float best = 1e9f;
  for (Entity* e = m.entities.next; e != &m.entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      float dist = -1;
      face_s* f = nullptr;
      b->hitByRay(const_cast<float*>(eye), beyond, &dist, &f);
      if (f && dist > 0 && dist < best) best = dist, hitBrush = b, hitFace = f;
    }
  ASSERT_NE(hitFace, nullptr);

  Click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, Axis());
  EXPECT_EQ(REN_bestBrush, hitBrush);
  EXPECT_EQ(REN_bestFace, hitFace);
  EXPECT_TRUE(hitBrush->IsSelected());
  hitBrush->setSelected(false);
  EXPECT_EQ(Saved(m, home.file("selected.map")), before) << "a selecting click changes nothing saved";

  Mouse3d_SetCurrent(TEXTURING);
  const float shift = hitFace->texdef.shift[0];
  Drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, Axis(), Off(Axis(), 20, 0));
  ASSERT_NE(m.undo, nullptr);
  EXPECT_STREQ(m.undo->label, "Shift Texture");
  EXPECT_NE(hitFace->texdef.shift[0], shift);
  const std::string after = Saved(m, home.file("after.map"));
  EXPECT_NE(after, before);

  map* replacement = nullptr;
  m.Undo(&m, &replacement);
  EXPECT_EQ(replacement, nullptr);
  EXPECT_EQ(Saved(m, home.file("undone.map")), before) << "undo gives the file back byte for byte";
  REN_bestBrush = nullptr;
  REN_bestFace = nullptr;
  pm->Show(&pm->m);
}

}  // namespace

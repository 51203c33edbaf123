// test_xydrag.cpp -- the plan views' drag operations as plain calls on a map in code with a top view's geometry:
// which actions accept, rotation steps, box selection, new brushes, panning, face drags and the
// undo record each change leaves.
#include "core/prompt.h"
#include "core/settings.h"
#include "model/brushdrag.h"
#include "model/group.h"
#include "model/winding.h"
#include "planviewtest.h"
#include "testsupport.h"
#include "views/dragundo.h"
#include "views/xydrag.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// A top view of 400 x 300 pixels at scale 1 without a window, and its drag bookkeeping.
struct Drag {
  explicit Drag(int type = 0) : v(nullptr, "view", type) {
    v.winWidth = 400, v.winHeight = 300;
    set.scale = 1;
    set.gridsize = 8;
    set.look_at_sel = 0;
    set.trackxyin3d = 0;
  }
  // The picking ray through (u, v) along the depth axis, from the viewer's side.
  void Ray(float u, float w) {
    for (int i = 0; i < 3; i++) p[i] = q[i] = 0;
    p[v.axisU] = q[v.axisU] = u;
    p[v.axisV] = q[v.axisV] = w;
    p[v.axisDepth] = -32765 * v.eyeDir[v.axisDepth];
    q[v.axisDepth] = 32765 * v.eyeDir[v.axisDepth];
  }
  xystart_t Start(int c, float u, float w, bool doubleClick = false) {
    code = c;
    Ray(u, w);
    float work[2] = {u, w};
    v.dragStart[0] = v.dragCurrent[0] = u;
    v.dragStart[1] = v.dragCurrent[1] = w;
    v.dragTotal[0] = v.dragTotal[1] = 0;
    xystart_t r = XYActionStart(&v, c, work, p, q, doubleClick);
    if (r == XYS_DRAG) v.dragAction = c;
    return r;
  }
  // A mouse move to the total (du, dv) from the start, as the dispatch hands it on.
  bool MoveTo(float du, float dv) {
    v.dragStep[0] = du - v.dragTotal[0];
    v.dragStep[1] = dv - v.dragTotal[1];
    v.dragTotal[0] = du, v.dragTotal[1] = dv;
    v.dragCurrent[0] = v.dragStart[0] + du;
    v.dragCurrent[1] = v.dragStart[1] + dv;
    return XYActionMove(&v, code);
  }
  void Release() {
    DragUndo_End();
    XYActionRelease(&v, code);
    v.dragAction = 0;
  }
  TXYViewWindow v;
  int code = 0;
  float p[3], q[3];
};

std::string UndoLabel(map& m) { return m.undo ? m.undo->label : "(none)"; }

int BrushCount(Entity* e) {
  int n = 0;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) n++;
  return n;
}

}  // namespace

TEST(XYDrag, WhichActionsAccept) {
  PlanMap pm;
  Drag d;
  SetBrush* cube = pm.Box(0, 0, 0, 64, 64, 64);

  // Nothing selected: a new brush starts, a brush drag finds no selected brush to grab.
  EXPECT_EQ(d.Start(XYA_NEWBRUSH, 100, 100), XYS_DRAG);
  d.MoveTo(0, 0);
  d.Release();
  pm.m.cleanUpInvalidObjects();
  EXPECT_EQ(d.Start(XYA_BRUSHDRAG, 32, 32), XYS_DECLINE);
  EXPECT_EQ(d.Start(XYA_FACEDRAG, 80, 32), XYS_DECLINE);

  cube->setSelected(true);
  const struct {
    int code;
    float u, v;
    xystart_t result;
  } cases[] = {
      {XYA_NEWBRUSH, 100, 100, XYS_DECLINE},    // with a selection the next action runs
      {XYA_BRUSHDRAG, 32, 32, XYS_DRAG},
      {XYA_BRUSHDRAG, 200, 200, XYS_DECLINE},   // the ray misses the selection
      {XYA_FACEDRAG, 80, 32, XYS_DRAG},
      {XYA_FACEDRAG, 32, 32, XYS_DECLINE},      // inside the brush no face faces the cursor
      {XYA_CURFACEDRAG, 500, 500, XYS_DRAG},
      {XYA_CAMERADIRECTION, 0, 0, XYS_DRAG},
      {XYA_CLIPPOINTDRAG, 0, 0, XYS_DECLINE},   // no clip point to pick
      {XYA_CLIPPLANEDRAG, 0, 0, XYS_DECLINE},
      {XYA_KNOB, 0, 0, XYS_DECLINE},
      {XYA_OBJECTTOOL, 0, 0, XYS_DECLINE},
      {XYA_NONE, 0, 0, XYS_DECLINE},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(d.Start(c.code, c.u, c.v), c.result) << "action " << c.code << " at " << c.u << "," << c.v;
    if (d.v.dragAction) d.Release();
  }

  // A camera drag needs the cameras shown and the cursor within half the symbol of one.
  set.show_cameras = 1;
  set.camera_size = 12;
  pm.m.cameras[3][0] = 300, pm.m.cameras[3][1] = 300;
  EXPECT_EQ(d.Start(XYA_CAMERADRAG, 307, 300), XYS_DECLINE);
  EXPECT_EQ(d.Start(XYA_CAMERADRAG, 305, 296), XYS_DRAG);
  EXPECT_EQ(eyetomove, 3);
  d.Release();
  set.show_cameras = 0;
  EXPECT_EQ(d.Start(XYA_CAMERADRAG, 300, 300), XYS_DECLINE);
}

TEST(XYDrag, RotationSteps) {
  const float deg = (float)(XY_PI / 180);
  const struct {
    int step;
    float degrees;
    int shown;
  } cases[] = {
      {15, 0.5f, 0},   {15, 7.9f, 0},   {15, 14.9f, 0},  {15, 15.2f, 15}, {15, 29.9f, 15},
      {15, 30.5f, 30}, {15, -7, 0},     {15, -22, -15},  {1, 7.9f, 7},    {1, -7.9f, -7},
      {360, 7.9f, 7},  {360, 181.5f, 181}, {0, 44.9f, 44}, {2, 7.5f, 6},
  };
  int saved = set.rotate_step;
  for (const auto& c : cases) {
    set.rotate_step = c.step;
    EXPECT_EQ(XY_RotateStep(c.degrees * deg), c.shown) << c.degrees << " by " << c.step;
  }
  set.rotate_step = saved;
}

TEST(XYDrag, RotateDragPreviewsAndTurnsTheSelection) {
  PlanMap pm;
  Drag d;
  set.rotate_step = 15;
  set.select_delta = 4;
  SetBrush* b = pm.Box(0, 0, 0, 64, 32, 16);
  b->setSelected(true);
  // Grabbed at the corner (64, 32): the centre (32, 16) is the pivot.
  ASSERT_EQ(d.Start(XYA_ROTATE, 64, 32), XYS_DRAG);
  EXPECT_EQ(UndoLabel(pm.m), "(none)") << "the map changes only at the release";
  // A quarter turn counter-clockwise about the centre, which counts negative, seen in steps:
  // 7 degrees shows 0.
  const float r = std::sqrt(32.f * 32 + 16 * 16), a0 = std::atan2(16.f, 32.f);
  auto At = [&](float degrees) {
    float a = a0 + degrees * (float)XY_PI / 180;
    d.MoveTo(32 + r * std::cos(a) - 64, 16 + r * std::sin(a) - 32);
    return XYRotateDegrees(&d.v);
  };
  EXPECT_EQ(At(7), 0);
  EXPECT_EQ(At(20), -15);
  EXPECT_EQ(At(90.5f), -90);
  ASSERT_NE(rotateMap, nullptr);
  EXPECT_FLOAT_EQ(std::fabs(rpy[2]), 90);
  // The map itself turns only at the release.
  EXPECT_FLOAT_EQ(b->maxs[0] - b->mins[0], 64);
  d.Release();
  EXPECT_EQ(rotateMap, nullptr);
  EXPECT_EQ(UndoLabel(pm.m), "Rotate Brushes");
  SetBrush* turned = pm.m.world->objects.next;
  EXPECT_NEAR(turned->maxs[0] - turned->mins[0], 32, 0.01);
  EXPECT_NEAR(turned->maxs[1] - turned->mins[1], 64, 0.01);
}

TEST(XYDrag, BoxSelectTouchingAndContaining) {
  PlanMap pm;
  Drag d;
  SetBrush* b = pm.Box(32, 32, 0, 64, 64, 64);
  pm.m.modified = 0;
  pm.m.saveForUndo("Earlier", UNDO_MODE_SELECTION);

  // A click on empty ground: the box starts empty and the click changes nothing.
  ASSERT_EQ(d.Start(XYA_SELECT, 0, 0), XYS_DRAG);
  ASSERT_NE(selBrush, nullptr);
  EXPECT_FALSE(b->IsSelected());
  d.MoveTo(40, 40);
  EXPECT_TRUE(b->IsSelected()) << "the box touches the brush";
  d.MoveTo(20, 20);
  EXPECT_FALSE(b->IsSelected()) << "shrunk away from it";
  d.MoveTo(48, 48);
  d.Release();
  EXPECT_TRUE(b->IsSelected());
  EXPECT_EQ(selBrush, nullptr);
  // Selecting is no change of the level: no save question, and the earlier undo stays.
  EXPECT_EQ(pm.m.modified, 0);
  EXPECT_EQ(UndoLabel(pm.m), "Earlier");

  // Select total takes only brushes inside the box.
  pm.m.makeGlobalPerform(PM_DESELECT);
  pm.m.modified = 0;
  ASSERT_EQ(d.Start(XYA_SELECTTOTAL, 0, 0), XYS_DRAG);
  d.MoveTo(48, 48);
  EXPECT_FALSE(b->IsSelected());
  d.MoveTo(72, 72);
  EXPECT_TRUE(b->IsSelected());
  d.Release();
  EXPECT_TRUE(b->IsSelected());
  EXPECT_EQ(pm.m.modified, 0);
}

TEST(XYDrag, SelectClickTogglesAndDoubleClickClears) {
  PlanMap pm;
  Drag d;
  SetBrush* a = pm.Box(0, 0, 0, 64, 64, 64);
  SetBrush* b = pm.Box(128, 0, 0, 192, 64, 64);
  b->setSelected(true);
  pm.m.modified = 0;
  pm.m.saveForUndo("Earlier", UNDO_MODE_SELECTION);
  set.center_knobs_xy = 0;

  // Released without a move: the box has no size and only the toggle stays.
  ASSERT_EQ(d.Start(XYA_SELECT, 32, 32), XYS_DRAG);
  d.Release();
  EXPECT_TRUE(a->IsSelected());
  EXPECT_TRUE(b->IsSelected());
  ASSERT_EQ(d.Start(XYA_SELECT, 32, 32), XYS_DRAG);
  d.Release();
  EXPECT_FALSE(a->IsSelected());

  // A double click clears everything first, then toggles what it hits.
  ASSERT_EQ(d.Start(XYA_SELECT, 32, 32, true), XYS_DRAG);
  d.Release();
  EXPECT_TRUE(a->IsSelected());
  EXPECT_FALSE(b->IsSelected());
  EXPECT_EQ(pm.m.modified, 0);
  EXPECT_EQ(UndoLabel(pm.m), "Earlier");
}

TEST(XYDrag, NewBrushFollowsTheCornerAndDiesWithoutVolume) {
  PlanMap pm;
  Drag d;
  set.new_brush_depth = 32;
  xy_eye[2] = 3;  // the eye's depth snaps to 0
  Entity* w = pm.m.world;
  ASSERT_EQ(d.Start(XYA_NEWBRUSH, 10, 21), XYS_DRAG);
  EXPECT_TRUE(d.v.dragSnap);
  EXPECT_EQ(UndoLabel(pm.m), "(none)") << "the record waits for the brush to stay";
  ASSERT_NE(newbrush, nullptr);
  SetBrush* b = newbrush;
  EXPECT_EQ(BrushCount(w), 1);
  EXPECT_FLOAT_EQ(neworg[0], 8);
  EXPECT_FLOAT_EQ(neworg[1], 24);
  d.MoveTo(-16, 24);
  EXPECT_FLOAT_EQ(b->mins[0], -8);
  EXPECT_FLOAT_EQ(b->maxs[0], 8);
  EXPECT_FLOAT_EQ(b->mins[1], 24);
  EXPECT_FLOAT_EQ(b->maxs[1], 48);
  EXPECT_FLOAT_EQ(b->mins[2], 0);
  EXPECT_FLOAT_EQ(b->maxs[2], 32);
  d.Release();
  EXPECT_EQ(newbrush, nullptr);
  EXPECT_EQ(BrushCount(w), 1);
  EXPECT_TRUE(b->IsSelected());
  EXPECT_FALSE(b->IsInvalid());
  ASSERT_EQ(UndoLabel(pm.m), "New Brush");
  undoinfo_s* kept = pm.m.undo;

  // Dragged back onto its start point it is deleted at the release.
  b->setSelected(false);
  ASSERT_EQ(d.Start(XYA_NEWBRUSH, 100, 100), XYS_DRAG);
  EXPECT_EQ(BrushCount(w), 2);
  d.MoveTo(16, 16);
  d.MoveTo(0, 0);
  d.Release();
  EXPECT_EQ(BrushCount(w), 1);
  EXPECT_EQ(w->objects.next, b);
  EXPECT_EQ(pm.m.undo, kept) << "a brush that did not stay takes no record";
}

TEST(XYDrag, NewBrushInAHiddenGroupAsksToShowIt) {
  PlanMap pm;
  Drag d;
  set.group_mode = 1;
  pm.m.groups->SetVisible(0, 0);
  for (int answer : {PROMPT_IDNO, PROMPT_IDYES}) {
    ScriptedPrompts prompts({answer});
    pm.m.makeGlobalPerform(PM_DESELECT);
    ASSERT_EQ(d.Start(XYA_NEWBRUSH, 0, 0), XYS_DRAG);
    d.MoveTo(32, 32);
    d.Release();
    ASSERT_EQ(prompts.boxes.size(), 1u);
    EXPECT_EQ(prompts.boxes[0].text, "New Brush added to invisible group, make invisible group visible?");
    EXPECT_EQ(prompts.boxes[0].caption, "ZEK - New Brush");
    EXPECT_EQ(prompts.boxes[0].style, (unsigned)(PROMPT_YESNO | PROMPT_ICONQUESTION));
    EXPECT_EQ(pm.m.groups->GetVisible(0), answer == PROMPT_IDYES ? 1 : 0);
  }
  EXPECT_TRUE(pm.m.world->objects.next->IsDrawable());
}

TEST(XYDrag, PanKeepsTheGrabbedPointUnderTheCursor) {
  PlanMap pm;
  Drag d;
  set.xy_drag_move = 1;
  set.scale = 2;
  xy_eye[0] = 100, xy_eye[1] = 200;
  POINT at = {150, 90};
  float grabbed[3];
  d.v.ConvertPoint(at, grabbed);
  ASSERT_EQ(d.Start(XYA_MOVECAMERA, grabbed[0], grabbed[1]), XYS_DRAG);
  EXPECT_FLOAT_EQ(xydrag_offset_U, 100 + grabbed[0]);
  EXPECT_FLOAT_EQ(xydrag_offset_V, 200 + grabbed[1]);
  const POINT path[] = {{166, 90}, {180, 60}, {120, 140}, {150, 90}};
  for (POINT c : path) {
    // The dispatch hands on the cursor taken with the eye of the pan's start.
    float cursor[3];
    XY_WindowToWorld(d.v.Mapping(xydrag_eye), c.x, c.y, cursor);
    EXPECT_TRUE(d.MoveTo(cursor[0] - d.v.dragStart[0], cursor[1] - d.v.dragStart[1]));
    float under[3];
    d.v.ConvertPoint(c, under);
    EXPECT_NEAR(under[0], grabbed[0], 1e-3) << c.x << "," << c.y;
    EXPECT_NEAR(under[1], grabbed[1], 1e-3);
  }
  EXPECT_NEAR(xy_eye[0], 100, 1e-3);
  EXPECT_NEAR(xy_eye[1], 200, 1e-3);

  // Without the drag setting a click centres the view on the point.
  set.xy_drag_move = 0;
  EXPECT_EQ(d.Start(XYA_MOVECAMERA, 40, -24), XYS_DONE);
  EXPECT_EQ(xy_eye[0], 40);
  EXPECT_EQ(xy_eye[1], -24);
}

TEST(XYDrag, FaceDragMovesTheCubesPlusXFaceOneGridStep) {
  PlanMap pm;
  Drag d;
  set.face_drag = 0;
  set.snap_back = 0;
  SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
  b->setSelected(true);
  ASSERT_EQ(d.Start(XYA_FACEDRAG, 80, 32), XYS_DRAG);
  EXPECT_EQ(numcontrolpoints, 3);
  EXPECT_EQ(UndoLabel(pm.m), "(none)") << "the record waits for the first step";
  d.MoveTo(8, 0);
  d.Release();
  EXPECT_EQ(UndoLabel(pm.m), "Drag XY Face");
  EXPECT_FLOAT_EQ(b->maxs[0], 72);
  EXPECT_FLOAT_EQ(b->mins[0], 0);
  EXPECT_FLOAT_EQ(b->maxs[1], 64);
  EXPECT_FALSE(b->IsInvalid());
  EXPECT_EQ(b->CountFaces(), 6);
  EXPECT_EQ(pm.m.modified, 1);
}

// The record is taken at the first step, of the cube as it was at the press: until then the
// earlier record stays.
TEST(XYDrag, EveryChangeKeepsItsUndoRecord) {
  set.face_drag = 0;
  set.vertex_select_mode = 2;
  set.select_delta = 4;
  const struct {
    int code;
    float u, v;
    const char* label;
    float du = 8, dv = 8;  // the move
  } cases[] = {
      {XYA_BRUSHDRAG, 32, 32, "Drag Selection"},
      {XYA_FACEDRAG, 80, 32, "Drag XY Face"},
      {XYA_CURFACEDRAG, 0, 0, "Drag Current Face"},
      {XYA_SHEAR, 80, 32, "Shear Face"},
      {XYA_VERTEXDRAG, 64, 64, "Manipulate Vertex"},
      // A turn of an eighth about the centre (32, 32): a move along the radius turns nothing.
      {XYA_ROTATE, 64, 64, "Rotate Brushes", -32, 8},
      {XYA_MULTIFACEDRAG, 80, 32, "Multi Drag XY Faces"},
      {XYA_MULTIFACEDRAGSTRICT, 80, 32, "Multi Drag XY Faces"},
      {XYA_EDGEDRAG, 64, 64, "Manipulate Edge"},
      // Without a texture window there is nothing to paint: the earlier record stays.
      {XYA_TEXTUREBRUSH, 32, 32, "Earlier"},
      {XYA_TEXTUREFACE, 32, 32, "Earlier"},
  };
  for (const auto& c : cases) {
    PlanMap pm;
    Drag d;
    SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
    b->setSelected(true);
    pm.m.saveForUndo("Earlier", UNDO_MODE_SELECTION);
    xystart_t r = d.Start(c.code, c.u, c.v);
    ASSERT_NE(r, XYS_DECLINE) << c.label;
    EXPECT_EQ(UndoLabel(pm.m), "Earlier") << c.label;
    if (r != XYS_DRAG) continue;
    d.MoveTo(c.du, c.dv);
    d.Release();
    EXPECT_EQ(UndoLabel(pm.m), c.label);
    pm.m.cleanUpInvalidObjects();
    // The record brings the cube back as it was.
    map* whole = nullptr;
    pm.m.Undo(&pm.m, &whole);
    ASSERT_EQ(whole, nullptr) << c.label;
    SetBrush* back = pm.m.world->objects.next;
    ASSERT_NE(back, &pm.m.world->objects) << c.label;
    EXPECT_FLOAT_EQ(back->mins[0], 0) << c.label;
    EXPECT_FLOAT_EQ(back->maxs[0], 64) << c.label;
    EXPECT_FLOAT_EQ(back->maxs[1], 64) << c.label;
  }
}

TEST(XYDrag, EntityConnectKeepsTheEarlierRecordWhenRefused) {
  PlanMap pm;
  Drag d;
  pm.Box(-64, -64, 0, -32, -32, 16);
  Entity* door = pm.AddEntity("func_door", true, 0, 0, 32, 32);
  Entity* button = pm.AddEntity("func_button", true, 100, 0, 132, 32);
  pm.m.saveForUndo("Earlier", UNDO_MODE_SELECTION);
  pm.m.setCurrentEntity(button);
  EXPECT_EQ(d.Start(XYA_ENTITYCONNECT, -48, -48), XYS_DECLINE) << "the world is no target";
  EXPECT_EQ(UndoLabel(pm.m), "Earlier");
  pm.m.setCurrentEntity(button);
  EXPECT_EQ(d.Start(XYA_ENTITYCONNECT, 16, 16), XYS_DONE);
  EXPECT_EQ(UndoLabel(pm.m), "Entity Connect");
  EXPECT_STRNE(button->target, "");
  EXPECT_STREQ(button->target, door->targetname);
}

TEST(XYDrag, MultiFaceDragMovesTheFacesOfEveryBrush) {
  PlanMap pm;
  Drag d;
  set.face_drag = 0;
  set.multi_face_normal_eps = 0.1f;
  set.multi_face_distance_eps = 2;
  SetBrush* a = pm.Box(0, 0, 0, 64, 64, 64);
  SetBrush* b = pm.Box(0, 100, 0, 48, 164, 64);
  a->setSelected(true);
  b->setSelected(true);
  // Loose: every +x face moves; strict: only the one in the winning face's plane.
  ASSERT_EQ(d.Start(XYA_MULTIFACEDRAG, 80, 32), XYS_DRAG);
  d.MoveTo(16, 0);
  d.Release();
  EXPECT_FLOAT_EQ(a->maxs[0], 80);
  EXPECT_FLOAT_EQ(b->maxs[0], 64);
  EXPECT_EQ(mcontrolpoints, nullptr);
  EXPECT_EQ(maxmulticontrolpoints, 0);
  ASSERT_EQ(d.Start(XYA_MULTIFACEDRAGSTRICT, 96, 32), XYS_DRAG);
  d.MoveTo(8, 0);
  d.Release();
  EXPECT_FLOAT_EQ(a->maxs[0], 88);
  EXPECT_FLOAT_EQ(b->maxs[0], 64);
}

TEST(XYDrag, CameraDragPlacesTheCameraAtTheCursor) {
  PlanMap pm;
  Drag d(2);  // front view: across x, up z
  set.show_cameras = 1;
  set.camera_size = 12;
  set.lock_cameras = 0;
  pm.m.current_camera = 0;
  pm.m.cameras[1][0] = 64, pm.m.cameras[1][1] = -500, pm.m.cameras[1][2] = 32;
  ASSERT_EQ(d.Start(XYA_CAMERADRAG, 66, 30), XYS_DRAG);
  EXPECT_FALSE(d.v.dragSnap);
  d.MoveTo(30, 100);
  EXPECT_EQ(pm.m.current_camera, 1);
  EXPECT_FLOAT_EQ(pm.m.cameras[1][0], 96);
  EXPECT_FLOAT_EQ(pm.m.cameras[1][1], -500) << "the depth stays";
  EXPECT_FLOAT_EQ(pm.m.cameras[1][2], 130);
  d.MoveTo(40, 110);
  d.Release();
  EXPECT_FLOAT_EQ(pm.m.cameras[1][0], 106);
  EXPECT_FLOAT_EQ(pm.m.cameras[1][2], 140);
}

TEST(XYDrag, ClipPointActionsLeaveTheUndoRecord) {
  PlanMap pm;
  Drag d;
  pm.Box(0, 0, 0, 64, 64, 64)->setSelected(true);
  pm.m.saveForUndo("Earlier", UNDO_MODE_SELECTION);
  EXPECT_EQ(d.Start(XYA_ADDCLIPPOINT, 10, 10), XYS_DRAG);
  d.Release();
  EXPECT_EQ(pm.m.clipper.num_points, 1);
  // The point went to (8, 8): picked within 5 pixels, not beyond.
  EXPECT_EQ(d.Start(XYA_CLIPPOINTDRAG, 10, 10), XYS_DRAG);
  d.Release();
  EXPECT_EQ(d.Start(XYA_CLIPPOINTDRAG, 14, 8), XYS_DECLINE);
  EXPECT_EQ(d.Start(XYA_CLIPPLANEDRAG, 40, 40), XYS_DECLINE);
  EXPECT_EQ(UndoLabel(pm.m), "Earlier");

  // Moving and releasing a clip drag: the points move by the step and snap on the view's axes.
  Clipper& c = pm.m.clipper;
  c.num_points = 2;
  c.points[0][0] = 3, c.points[0][1] = 5, c.points[0][2] = 7;
  c.points[1][0] = 20, c.points[1][1] = 20, c.points[1][2] = 7;
  c.current_point = 1;
  d.code = XYA_CLIPPOINTDRAG;
  set.animate_clip_points = 0;
  d.MoveTo(9, -2);
  EXPECT_FLOAT_EQ(c.points[1][0], 29);
  EXPECT_FLOAT_EQ(c.points[1][1], 18);
  EXPECT_FLOAT_EQ(c.points[0][0], 3);
  d.Release();
  EXPECT_FLOAT_EQ(c.points[1][0], 32);
  EXPECT_FLOAT_EQ(c.points[1][1], 16);
  EXPECT_FLOAT_EQ(c.points[0][0], 3) << "only the current point snaps";
  d.code = XYA_CLIPPLANEDRAG;
  d.v.dragTotal[0] = d.v.dragTotal[1] = 0;
  d.MoveTo(-1, 1);
  d.Release();
  EXPECT_FLOAT_EQ(c.points[0][0], 0);
  EXPECT_FLOAT_EQ(c.points[0][1], 8);
  EXPECT_FLOAT_EQ(c.points[0][2], 7) << "the depth stays";
  EXPECT_EQ(UndoLabel(pm.m), "Earlier");

  // With the points animated, only track_clippers 1 leaves the finishing steps to the dispatch.
  set.animate_clip_points = 1;
  for (int track : {0, 1, 2}) {
    set.track_clippers = track;
    d.v.dragTotal[0] = d.v.dragTotal[1] = 0;
    EXPECT_EQ(d.MoveTo(8, 8), track != 1) << track;
  }
  set.animate_clip_points = 0;
  EXPECT_TRUE(d.MoveTo(16, 16));
}

// Whether some face of b has a winding point within 0.01 of p.
static bool HasCorner(SetBrush* b, float x, float y, float z) {
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    for (int i = 0; f->w && i < f->w->numpoints; i++)
      if (std::fabs(f->w->points[i][0] - x) < 0.01f && std::fabs(f->w->points[i][1] - y) < 0.01f &&
          std::fabs(f->w->points[i][2] - z) < 0.01f)
        return true;
  return false;
}

TEST(XYDrag, VertexEdgeAndShearDragsReshapeTheCube) {
  set.face_drag = 0;
  set.vertex_select_mode = 2;
  set.select_delta = 4;
  set.snap_back = 0;
  set.vertex_use_grid = 1;
  set.edge_use_grid = 1;
  const struct {
    int code;
    float u, v, du, dv;
    float moved[3], kept[3], gone[3];
  } cases[] = {
      // The bottom corner under the cursor goes out diagonally; the top one stays.
      {XYA_VERTEXDRAG, 64, 64, 8, 8, {72, 72, 0}, {64, 64, 64}, {64, 64, 0}},
      // The vertical edge seen end-on moves whole.
      {XYA_EDGEDRAG, 64, 64, 8, 8, {72, 72, 64}, {0, 0, 0}, {64, 64, 64}},
      // Beyond the +x face: that face slides along y, the opposite face stays.
      {XYA_SHEAR, 80, 32, 0, 8, {64, 72, 64}, {0, 64, 64}, {64, 0, 64}},
  };
  for (const auto& c : cases) {
    PlanMap pm;
    Drag d;
    SetBrush* b = pm.Box(0, 0, 0, 64, 64, 64);
    b->setSelected(true);
    ASSERT_EQ(d.Start(c.code, c.u, c.v), XYS_DRAG) << c.code;
    d.MoveTo(c.du, c.dv);
    d.Release();
    EXPECT_FALSE(b->IsInvalid()) << c.code;
    EXPECT_TRUE(HasCorner(b, c.moved[0], c.moved[1], c.moved[2])) << c.code;
    EXPECT_TRUE(HasCorner(b, c.kept[0], c.kept[1], c.kept[2])) << c.code;
    EXPECT_FALSE(HasCorner(b, c.gone[0], c.gone[1], c.gone[2])) << c.code;
  }
}

// A wedge the clipper leaves of the cube: the half on the upper left of the diagonal from (0, 0)
// to (64, 64) in the top view, its slanted face along that diagonal.
static SetBrush* Wedge(PlanMap& pm) {
  pm.Box(0, 0, 0, 64, 64, 64)->setSelected(true);
  const float plane[3][3] = {{72, 72, 0}, {-8, -8, 0}, {-8, -8, 64}};
  memcpy(pm.m.clipper.points, plane, sizeof(plane));
  pm.m.clipper.num_points = 3;
  pm.m.clipper.carve();
  SetBrush* w = pm.m.world->objects.next;
  w->setSelected(true);
  return w;
}

// The faces of b with a winding: a closed solid has at least four.
static int Sides(SetBrush* b) {
  int n = 0;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) n += f->w != nullptr;
  return n;
}

// A drag step that would leave the brush no closed solid keeps the last valid shape: the drags
// that start a pixel or two from a corner of a wedge, or beyond its slanted face, and run on
// across it leave the wedge whole, where they once left it invalid for the release to delete.
TEST(XYDrag, DragsOfAWedgeNeverDeleteIt) {
  set.face_drag = 0;
  set.vertex_select_mode = 2;
  set.select_delta = 4;
  set.snap_back = 0;
  const struct {
    int code;
    float u, v, du, dv;  // the start, and each of the eight steps
  } cases[] = {
      {XYA_VERTEXDRAG, -1.4f, 1.4f, 0, 8},     // beside the corner at the diagonal's foot
      {XYA_VERTEXDRAG, 65.4f, 65.4f, -8, 0},   // beside the corner at its top
      {XYA_EDGEDRAG, -1.4f, 1.4f, 0, 8},
      {XYA_SHEAR, 46.5f, 46.5f, -8, 0},        // on the slanted face, dragged into the wedge
      {XYA_SHEAR, 64, 30, -6, 6},              // 24 units outside the slanted face
  };
  for (const auto& c : cases) {
    PlanMap pm;
    Drag d;
    SetBrush* w = Wedge(pm);
    ASSERT_EQ(w->CountFaces(), 5);
    ASSERT_EQ(d.Start(c.code, c.u, c.v), XYS_DRAG) << c.code << " at " << c.u << "," << c.v;
    for (int s = 1; s <= 8; s++) {
      d.MoveTo(c.du * s, c.dv * s);
      EXPECT_TRUE(!w->IsInvalid() && Sides(w) >= 4) << c.code << " at " << c.u << "," << c.v << " step " << s;
    }
    d.Release();
    pm.m.cleanUpInvalidObjects();
    if (BrushCount(pm.m.world) != 1) {
      ADD_FAILURE() << "deleted: " << c.code << " at " << c.u << "," << c.v;
      continue;
    }
    EXPECT_FALSE(w->IsInvalid());
    EXPECT_GE(w->CountFaces(), 4);
  }
}

// test_navigation_commands.cpp -- the camera, navigation and walk-through commands on a new map with one selected cube: steps,
// strafes, orbits and turns of the current camera with their status texts and redraw flags, the
// five cameras, jumps, the walk-through ticks, the view parameters and the selection nudges.
#include "app/frame.h"
#include "app/handlers.h"
#include "app/mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "toolkit/wstatus.h"
#include "views/xyview.h"
#include "testsupport.h"
#include "picktest.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>

namespace {

// Runs the navigation commands directly, without key or menu input, and reads their effects from
// the current map's cameras, the global settings, the status text and the redraw flags. NavMap
// gives each test a fresh map with known settings and closes it afterwards. Cameras hold a
// position and three angles, of which index 1 is the pitch and index 2 the yaw; yaw 0 looks along
// -y. In run mode the movement commands only add to run_velocity, and Navigation_IdleTick later
// turns that into motion.
const float PI_F = 3.14159265f;

// A new map with the selected cube (0 0 0)-(64 64 64), the current camera at (0 0 0) looking along
// yaw 0, and the walk-through at rest; with `withStatus` a status bar on a hidden window, which
// also makes Show_Frame consume the redraw flags. Closed without saving at the end.
class NavMap {
public:
  // The scopes in the initializer list set the settings before the body runs, so CmNew already
  // works with them. A turn_step of 2 pi / 16 makes one turn command pi / 8.
  explicit NavMap(bool withStatus = true)
      : step(set.stepsize, 16.0f), grid(set.gridsize, 8), fly(set.flymode, 0), look(set.look_at_sel, 0),
        lock(set.lock_cameras, 0), run(set.run_mode, 0), active(ZEK_Active, true),
        turn(set.turn_step, (float)(2 * 3.14159265358979323846 / 16)), clip(set.far_clip_distance, -8192.0f),
        mag(set.mag, 4.0f), ppd(set.ppd, 32.0f), mode(set.drawmode, 0) {
    CmNew();
    m = CurrentMap();
    float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64};
    AddBox(m->world, lo, hi)->setSelected(true);
    m->setCurrentEntity(m->world);
    m->current_camera = 0;
    // cam() and angles() look up the current camera, so current_camera has to be 0 before this
    // loop.
    for (int i = 0; i < 3; i++) cam()[i] = angles()[i] = 0;
    for (int i = 0; i < 3; i++) set.run_velocity[i] = xy_eye[i] = 0;
    // The earlier status bar is kept for the destructor; with withStatus false the commands run
    // with a null one.
    savedStatus = status;
    status = nullptr;
    if (withStatus) {
      owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
      status = new WStatus(owner, 8);
    }
    // Cleared last, so that whatever a test finds in the flags was put there by its own command
    // and not by this setup.
    set.redraw_xy = set.redraw_3d = 0;
    c_noupdate = false;
  }
  // The status bar is deleted while its owner window still exists. The scopes end only after this
  // body, so CmClose still runs under the test's settings, and its save question is answered with
  // No.
  ~NavMap() {
    delete status;
    status = savedStatus;
    if (owner) DestroyWindow(owner);
    ScriptedPrompts no({PROMPT_IDNO});
    CmClose();
    c_noupdate = false;
  }
  // Looked up on every call, so the pointer follows a camera change, and a map replaced by an
  // undo.
  float* cam() { return CurrentMap()->cameras[CurrentMap()->current_camera]; }
  float* angles() { return CurrentMap()->camera_angles[CurrentMap()->current_camera]; }
  const char* message() { return status->parts[0].text; }
  // The objects form a ring around the list head, so prev is the last one, here the single cube.
  SetBrush* cube() { return CurrentMap()->world->objects.prev; }

  TempProgramDir home;
  map* m;
  SettingScope<float> step;
  SettingScope<int> grid, fly, look, lock, run;
  SettingScope<bool> active;
  SettingScope<float> turn, clip, mag, ppd;
  SettingScope<int> mode;
  WStatus* savedStatus = nullptr;
  HWND owner = nullptr;
};

// The xy and view3d values are the redraw flags expected when there is no status bar; noUpdate is
// the expected c_noupdate afterwards.
struct move_case_t {
  void (*command)();
  const char* name;
  float dx, dy, dz;
  const char* message;
  int xy, view3d;
  bool noUpdate;
};

// With a step of 16 and yaw 0, forward takes y to -16 and left takes x to +16. The two last
// commands leave the camera at the origin because xy_eye and the angles are zero already.
const move_case_t moves[] = {
    {CmForward, "forward", 0, -16, 0, "Forward...", 2, 2, true},
    {CmBack, "back", 0, 16, 0, "Backward...", 2, 2, true},
    {CmMoveLeft, "left", 16, 0, 0, "Strafe Left...", 2, 2, false},
    {CmMoveRight, "right", -16, 0, 0, "Strafe Right...", 2, 2, false},
    {CmMoveUp, "up", 0, 0, 16, "Moving up...", 2, 2, true},
    {CmMoveDown, "down", 0, 0, -16, "Moving down", 2, 2, true},
    {CmJumpXY, "jump xy", 0, 0, 0, "Jumped to XY Center...", 1, 1, false},
    {CmResetAngles, "reset angles", 0, 0, 0, "Angles reset for current map...", 1, 1, false},
};

}  // namespace

TEST(NavigationCommands, MovesStepTheCurrentCameraWithTheirTextAndFlags) {
  for (const move_case_t& c : moves) {
    SCOPED_TRACE(c.name);
    {
      // Lives in its own block so that this map is closed before the quiet one is opened.
      NavMap level;
      c.command();
      EXPECT_NEAR(level.cam()[0], c.dx, 1e-3);
      EXPECT_NEAR(level.cam()[1], c.dy, 1e-3);
      EXPECT_NEAR(level.cam()[2], c.dz, 1e-3);
      EXPECT_STREQ(level.message(), c.message);
      EXPECT_EQ(c_noupdate, c.noUpdate);
      EXPECT_EQ(set.redraw_xy, 0) << "the redrawing Show_Frame consumed the flags";
    }
    // Without a status bar nothing consumes the flags, so the values the command set can still be
    // read.
    NavMap quiet(false);
    c.command();
    EXPECT_EQ(set.redraw_xy, c.xy);
    EXPECT_EQ(set.redraw_3d, c.view3d);
  }
}

TEST(NavigationCommands, WithoutAMapOnlyTheThreeTogglesAct) {
  NavMap level;
  // The map itself still exists, which lets the checks below read its camera and cube. Declared
  // after level, this scope ends first, before the destructor calls CmClose.
  SettingScope<int> closed(set.map_open, 0);
  status->SetText(0, "before", false);
  void (*const inert[])() = {CmForward, CmBack,  CmMoveLeft, CmMoveRight, CmMoveUp,     CmMoveDown,
                             CmLeft,    CmRight, CmPitchUp,  CmPitchDown, Cm180,        CmResetAngles,
                             CmNextCamera, CmPrevCamera, CmJump, CmJumpXY,  CmJump3D,   CmStepUp,
                             CmStepDown, CmClipIn, CmClipOut, CmMagUp,    CmMagDown,    CmPPDUp,
                             CmPPDDown, CmToggleMode, CmKP4, CmKP6,       CmKP2,        CmKP8,
                             CmMinus,   CmPlus};
  for (auto command : inert) command();
  EXPECT_STREQ(level.message(), "before");
  EXPECT_EQ(set.stepsize, 16);
  EXPECT_EQ(set.far_clip_distance, -8192);
  EXPECT_EQ(set.mag, 4);
  EXPECT_EQ(set.ppd, 32);
  EXPECT_EQ(set.drawmode, 0);
  EXPECT_EQ(level.m->current_camera, 0);
  EXPECT_EQ(level.m->world->objects.prev->mins[0], 0) << "no nudge";
  // The text is a valid point, so the refusal comes from the closed map alone.
  EXPECT_FALSE(Navigation_JumpTo("1 2 3"));

  CmLookAtSel();
  EXPECT_EQ(set.look_at_sel, 1);
  CmRunMode();
  EXPECT_EQ(set.run_mode, 1);
  // Run mode is on by now, so this would add an impulse if a map were open.
  CmForward();
  EXPECT_EQ(set.run_velocity[0], 0) << "no impulse without a map";
  CmToggleFlymode();
  EXPECT_EQ(set.flymode, 1);
  EXPECT_STREQ(level.message(), "Fly mode toggled...");
}

TEST(NavigationCommands, FlyModeForwardFollowsThePitch) {
  NavMap level;
  set.flymode = 1;
  // Straight up: the whole step of 16 goes into z and none into y.
  level.angles()[1] = PI_F / 2;
  CmForward();
  EXPECT_NEAR(level.cam()[0], 0, 1e-3);
  EXPECT_NEAR(level.cam()[1], 0, 1e-3);
  EXPECT_NEAR(level.cam()[2], 16, 1e-3);
  CmBack();
  EXPECT_NEAR(level.cam()[2], 0, 1e-3);
  // The pitch is still pi / 2, yet the step keeps its full length of 16 along -y instead of
  // shrinking with the cosine.
  set.flymode = 0;
  CmForward();
  EXPECT_NEAR(level.cam()[1], -16, 1e-3) << "on the ground the pitch is ignored";
  EXPECT_NEAR(level.cam()[2], 0, 1e-3);
}

TEST(NavigationCommands, TurnsWrapIntoAFullCircle) {
  NavMap level;
  for (int i = 0; i < 16; i++) {
    CmLeft();
    EXPECT_GE(level.angles()[2], 0);
    EXPECT_LE(level.angles()[2], 2 * PI_F + 1e-4f);
  }
  // The last turn may end at 0 or at a full circle; fmod folds both to 0.
  EXPECT_NEAR(std::fmod(level.angles()[2], 2 * PI_F), 0, 1e-4) << "once round";
  EXPECT_STREQ(level.message(), "Left");
  level.angles()[2] = 0;
  CmRight();
  // 0 - pi / 8 is negative and wraps to 15 pi / 8.
  EXPECT_NEAR(level.angles()[2], 2 * PI_F - PI_F / 8, 1e-5);
  EXPECT_STREQ(level.message(), "Right");
  CmPitchDown();
  EXPECT_NEAR(level.angles()[1], 2 * PI_F - PI_F / 8, 1e-5);
  EXPECT_STREQ(level.message(), "Pitching down...");
  CmPitchUp();
  EXPECT_NEAR(std::fmod(level.angles()[1], 2 * PI_F), 0, 1e-5) << "back to level";
  // Adding pi gives 2.5 pi, which wraps to 0.5 pi.
  level.angles()[2] = 1.5f * PI_F;
  Cm180();
  EXPECT_NEAR(level.angles()[2], 0.5f * PI_F, 1e-5);
  EXPECT_STREQ(level.message(), "Turning around...");
  EXPECT_NEAR(level.cam()[0] + level.cam()[1] + level.cam()[2], 0, 1e-6) << "turning leaves the position";
  // The turns above leave index 0 alone, so it gets a value here to show that the reset clears it
  // too.
  level.angles()[0] = 1;
  CmResetAngles();
  for (int i = 0; i < 3; i++) EXPECT_EQ(level.angles()[i], 0);
}

TEST(NavigationCommands, OrbitKeepsTheDistanceAndFacesTheSelection) {
  NavMap level;
  set.look_at_sel = 1;
  level.cam()[0] = 32, level.cam()[1] = 132, level.cam()[2] = 32;  // 100 north of the cube's centre
  // The camera has to face the cube before the first strafe; from there each one must keep it
  // facing the centre.
  level.m->lookAtSelection(true);
  for (auto command : {CmMoveLeft, CmMoveRight, CmMoveLeft, CmMoveLeft}) {
    command();
    float dx = level.cam()[0] - 32, dy = level.cam()[1] - 32;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 100, 1e-2);
    EXPECT_NEAR(level.cam()[2], 32, 1e-6);
    float yaw = level.angles()[2];
    // The heading is (cos(yaw - pi/2), sin(yaw - pi/2)). At the start dy is 100 and yaw 0, giving
    // (0, -1), which equals -dy / 100. Testing cosine and sine together rules out a heading that
    // is merely mirrored.
    EXPECT_NEAR(std::cos(yaw - PI_F / 2), -dx / 100, 1e-4) << "forward points at the centre";
    EXPECT_NEAR(std::sin(yaw - PI_F / 2), -dy / 100, 1e-4);
  }
  EXPECT_GT(level.cam()[0], 32) << "twice left, once right: east of the centre";
  EXPECT_STREQ(level.message(), "Strafe Left...");
}

TEST(NavigationCommands, CamerasCycleThroughFive) {
  NavMap level;
  // Indices run from 0 to 4 and the text shows the index plus one, so stepping back from 0 gives
  // index 4 and "Camera 5".
  CmPrevCamera();
  EXPECT_EQ(level.m->current_camera, 4);
  EXPECT_STREQ(level.message(), "Camera 5 Active...");
  CmNextCamera();
  EXPECT_EQ(level.m->current_camera, 0);
  EXPECT_STREQ(level.message(), "Camera 1 Active...");
  CmNextCamera();
  EXPECT_STREQ(level.message(), "Camera 2 Active...");
  level.cam()[0] = 5;
  CmForward();
  // Index 1 is current here; a step forward would have changed y of camera 0 to -16.
  EXPECT_EQ(level.m->cameras[0][1], 0) << "only the current camera moves";
}

TEST(NavigationCommands, JumpsToATypedPointAndBetweenTheViewCentres) {
  NavMap level;
  EXPECT_TRUE(Navigation_JumpTo("100 200 50"));
  EXPECT_EQ(level.cam()[0], 100);
  EXPECT_EQ(level.cam()[1], 200);
  EXPECT_EQ(level.cam()[2], 50);
  EXPECT_STREQ(level.message(), "Jumped...");
  // Texts without three numbers are refused and must leave the camera where the good jump put it.
  for (const char* bad : {"100 200", "", "x y z"}) {
    EXPECT_FALSE(Navigation_JumpTo(bad)) << bad;
    EXPECT_EQ(level.cam()[1], 200);
  }
  CmJump3D();
  EXPECT_EQ(xy_eye[0], 100);
  EXPECT_EQ(xy_eye[2], 50);
  EXPECT_STREQ(level.message(), "Jumped to 3D Center...");
  // A value unlike the camera's y of 200, so the copy back from the plan view centre can be told
  // from no copy at all.
  xy_eye[1] = -7;
  CmJumpXY();
  EXPECT_EQ(level.cam()[1], -7);
}

TEST(NavigationCommands, WalkThroughCoastsToAStop) {
  NavMap level;
  CmRunMode();
  EXPECT_EQ(set.run_mode, 1);
  EXPECT_STREQ(level.message(), "Run mode set...");
  status->SetText(0, "quiet", false);
  CmForward();
  EXPECT_EQ(set.run_velocity[0], 32);
  EXPECT_EQ(level.cam()[1], 0) << "an impulse does not move the camera";
  EXPECT_STREQ(level.message(), "quiet");
  EXPECT_TRUE(c_noupdate);
  // A tick first moves the camera by the velocity, then takes 16 off it: 32 moves y to -32 and
  // leaves 16, the next moves it to -48 and leaves 0.
  Navigation_IdleTick();
  EXPECT_NEAR(level.cam()[1], -32, 1e-3);
  EXPECT_EQ(set.run_velocity[0], 16);
  Navigation_IdleTick();
  EXPECT_NEAR(level.cam()[1], -48, 1e-3);
  EXPECT_EQ(set.run_velocity[0], 0);
  Navigation_IdleTick();
  EXPECT_NEAR(level.cam()[1], -48, 1e-3) << "at rest";

  // Six impulses of 32 would add up to -192; the speed stops at -128.
  for (int i = 0; i < 6; i++) CmBack();
  EXPECT_EQ(set.run_velocity[0], -128) << "held at the limit";
  CmMoveLeft();
  EXPECT_EQ(set.run_velocity[1], -32);
  ZEK_Active = false;
  Navigation_IdleTick();
  EXPECT_NEAR(level.cam()[1], -48, 1e-3) << "not while the program is inactive";
  ZEK_Active = true;
  // Both axes move in one tick: y goes from -48 by 128 to 80 and x from 0 to 32. Each velocity
  // then loses 16 towards zero, whatever its sign.
  Navigation_IdleTick();
  EXPECT_NEAR(level.cam()[1], 80, 1e-3);
  EXPECT_NEAR(level.cam()[0], 32, 1e-3) << "a left impulse goes left of the heading";
  EXPECT_EQ(set.run_velocity[0], -112);
  EXPECT_EQ(set.run_velocity[1], -16);
  CmRunMode();
  EXPECT_EQ(set.run_mode, 0);
  EXPECT_EQ(set.run_velocity[0], 0) << "leaving run mode stops the walk";
}

TEST(NavigationCommands, ViewParametersStayWithinTheirBounds) {
  NavMap level;
  // Each step halves the size, starting from 16, and the last entry repeats because 1 is the lower
  // bound.
  const float down[] = {8, 4, 2, 1, 1};
  for (float expected : down) {
    CmStepDown();
    EXPECT_EQ(set.stepsize, expected);
  }
  EXPECT_STREQ(level.message(), "step: 1.00");
  set.stepsize = 512;
  CmStepUp();
  // The second step up would double 1024 and is held there.
  CmStepUp();
  EXPECT_EQ(set.stepsize, 1024);
  EXPECT_STREQ(level.message(), "step: 1024.00");

  set.stepsize = 16;
  // The clip distance is negative and changes by the step size: -8 + 16 would pass zero, so it is
  // held at -2.
  set.far_clip_distance = -8;
  CmClipIn();
  EXPECT_EQ(set.far_clip_distance, -2);
  EXPECT_STREQ(level.message(), "zmax: -2.00");
  // -16380 - 16 would be -16396, past the far bound of -16384.
  set.far_clip_distance = -16380;
  CmClipOut();
  EXPECT_EQ(set.far_clip_distance, -16384);

  set.mag = 0.27f;
  CmMagDown();
  EXPECT_EQ(set.mag, 0.25f);
  EXPECT_STREQ(level.message(), "mag:  0.25");
  // From the lower bound, one step up adds a tenth: 0.25 * 1.1 = 0.275.
  CmMagUp();
  EXPECT_NEAR(set.mag, 0.275f, 1e-6);

  set.ppd = 0.5f;
  CmPPDDown();
  CmPPDDown();
  EXPECT_EQ(set.ppd, 0.25f);
  EXPECT_STREQ(level.message(), "ppd: 0.25");
  // Already at the upper bound, so a step up changes nothing.
  set.ppd = 1024;
  CmPPDUp();
  EXPECT_EQ(set.ppd, 1024);

  const char* const modes[] = {"Mode set to Flat", "Mode set to Texture", "Mode set to Wire"};
  // Starting from mode 0 the order is 1, 2, 0, so modes[i] is the text for mode (i + 1) % 3.
  for (int i = 0; i < 3; i++) {
    CmToggleMode();
    EXPECT_EQ(set.drawmode, (i + 1) % 3);
    EXPECT_STREQ(level.message(), modes[i]);
  }
  // A mode outside 0 to 2 falls back to 0 instead of counting on to 8.
  set.drawmode = 7;
  CmToggleMode();
  EXPECT_EQ(set.drawmode, 0);
}

TEST(NavigationCommands, LookAtSelectionTurnsTheCameraWhenSwitchedOn) {
  NavMap level;
  level.cam()[0] = 32, level.cam()[1] = 132, level.cam()[2] = 32;
  CmLookAtSel();
  EXPECT_EQ(set.look_at_sel, 1);
  EXPECT_NEAR(level.angles()[2], 0, 1e-5) << "due south, at the cube";
  EXPECT_STREQ(level.message(), "Look at Selection toggled...");
  // A yaw that does not face the cube, to show that switching the option off leaves the camera
  // unturned.
  level.angles()[2] = 1;
  CmLookAtSel();
  EXPECT_EQ(set.look_at_sel, 0);
  EXPECT_EQ(level.angles()[2], 1);
  CmLookAtSel();
  // The camera rises from 32 to 48 while the centre stays at 32. The pitch set by looking at the
  // selection is plainly negative, unlike the one from CmPitchDown, which wraps into 0 to 2 pi.
  CmMoveUp();
  EXPECT_LT(level.angles()[1], 0) << "above the centre, the camera looks down";
}

TEST(NavigationCommands, NudgesMoveTheSelectionByTheGridAsAnUndoStep) {
  struct nudge_t {
    void (*command)();
    int axis;
    float by;
    const char* message;
  };
  const nudge_t nudges[] = {
      {CmKP4, 0, -8, "Selection moved left..."}, {CmKP6, 0, 8, "Selection moved right..."},
      {CmKP2, 1, -8, "Selection moved down..."}, {CmKP8, 1, 8, "Selection moved up..."},
      {CmMinus, 2, -8, "Selection moved in..."}, {CmPlus, 2, 8, "Selection moved out..."},
  };
  for (const nudge_t& n : nudges) {
    SCOPED_TRACE(n.message);
    NavMap level;
    TXYViewWindow** views = xyWindow;
    xyWindow = nullptr;  // without the plan views the axes are x, y and z
    // Adding the cube may have marked the map, so the flag is cleared for the nudge to set.
    level.m->modified = 0;
    n.command();
    // Put back before any check, so a failing assertion cannot leave the global pointer null for
    // later tests.
    xyWindow = views;
    for (int i = 0; i < 3; i++) {
      // Both corners shift by the grid of 8, so the cube keeps its size: CmKP4 gives x from -8 to
      // 56.
      EXPECT_EQ(level.cube()->mins[i], i == n.axis ? n.by : 0);
      EXPECT_EQ(level.cube()->maxs[i], i == n.axis ? 64 + n.by : 64);
    }
    EXPECT_STREQ(level.message(), n.message);
    EXPECT_EQ(level.m->modified, 1);
    ASSERT_NE(level.m->undo, nullptr);
    EXPECT_STREQ(level.m->undo->label, "Move Selection");
    CmUndo();
    EXPECT_EQ(level.cube()->mins[n.axis], 0) << "undo puts the brush back";
  }
}

TEST(NavigationCommands, CameraMovesKeepTheUndoRecord) {
  NavMap level;
  // A command that saved its own undo step would replace this label.
  level.m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
  for (auto command : {CmForward, CmMoveLeft, CmLeft, Cm180, CmNextCamera, CmJumpXY, CmStepUp, CmToggleMode})
    command();
  ASSERT_NE(level.m->undo, nullptr);
  EXPECT_STREQ(level.m->undo->label, "Earlier");
}

// The nudges follow the current plan view's axes: in a view across y and up z, the keypad's right
// moves along y and plus along x, the axis through the view.
TEST(NavigationCommands, NudgesFollowTheCurrentPlanView) {
  NavMap level(false);
  TXYViewWindow side(nullptr, "Side", 1);
  TXYViewWindow* views[1] = {&side};
  // The globals point at local objects here. These scopes are declared after them, so they end
  // before the view and the array are destroyed.
  SettingScope<TXYViewWindow**> windows(xyWindow, views);
  SettingScope<int> count(set.xy_count, 1), current(set.xy_current, 0);
  // In this view right is +y, plus is +x and down is -z, each by the grid of 8.
  CmKP6();
  CmPlus();
  CmKP2();
  EXPECT_EQ(level.cube()->mins[0], 8);
  EXPECT_EQ(level.cube()->mins[1], 8);
  EXPECT_EQ(level.cube()->mins[2], -8);
}

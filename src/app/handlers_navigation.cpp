// handlers_navigation.cpp -- moving through a map from the keyboard: stepping, turning and orbiting
// the current camera, the five cameras, jumps, the walk-through, the view parameters and the
// selection nudges along the current plan view's axes.
#include "handlers_navigation.h"
#include "app/frame.h"
#include "core/settings.h"
#include "model/map.h"
#include "model/vecmath.h"
#include "toolkit/wdialog.h"
#include "views/xyview.h"
#include <windows.h>
#include <cmath>
#include <cstdio>

namespace {

// Indexes into a camera's three angles, which are kept in radians.
enum { ROLL = 0, PITCH = 1, YAW = 2 };
// Speeds below this count as standing still in the idle tick.
const float VELOCITY_REST = 0.01f;

// A camera index out of range (a damaged header) falls back to the first camera.
int CameraIndex(map* m) {
  if (m->current_camera < 0 || m->current_camera >= MAP_CAMERAS) m->current_camera = 0;
  return m->current_camera;
}
// Camera and Angles point into the map's own arrays, so writing through them changes the camera
// itself. After a change of current_camera the pointer must be fetched again.
float* Camera(map* m) { return m->cameras[CameraIndex(m)]; }
float* Angles(map* m) { return m->camera_angles[CameraIndex(m)]; }

void MoveEye(map* m) { m->MoveEyePosition(Camera(m), set.lock_cameras); }

// The flags are raised before the eye moves, so a plan-view follow (lock_cameras) still gets its
// full redraw.
void Raise(int xy, int view3d) {
  // A zero leaves the flag as it is, so a redraw that was already requested is not cancelled.
  if (xy) set.redraw_xy = xy;
  if (view3d) set.redraw_3d = view3d;
}

void Finish(const char* message, bool noUpdate) {
  // False does not clear c_noupdate; it only leaves it alone.
  if (noUpdate) c_noupdate = true;
  Show_Frame(message, true);
}

// Keeps the angle within one turn: 6.2 plus 0.3 gives 6.5, which wraps to about 0.217. A single
// correction is enough only while the angle starts in range and the change is less than a full
// turn.
void TurnAngle(float* angle, double by) {
  double a = (double)*angle + by;
  if (a > 2 * PI)
    a -= 2 * PI;
  else if (a < 0)
    a += 2 * PI;
  *angle = (float)a;
}

// Step the camera along its heading; `sign` 1 forward, -1 back.
void Step(map* m, int sign) {
  float* c = Camera(m);
  const float* ang = Angles(m);
  double s = set.stepsize, p = ang[PITCH], y = ang[YAW];
  if (set.flymode) {
    // -sin(p - PI / 2) equals cos(p), and cos(p - PI / 2) equals sin(p), so the step is split
    // between level and vertical travel and keeps its length. With a step of 32, pitch 0 moves 32
    // level and 0 up; pitch PI / 6 moves about 27.7 level and 16 up.
    float h = (float)(-std::sin(p - PI / 2) * s);
    c[0] = (float)(c[0] + sign * std::cos(y - PI / 2) * h);
    c[1] = (float)(c[1] + sign * std::sin(y - PI / 2) * h);
    c[2] = (float)(c[2] + sign * s * std::cos(p - PI / 2));
  } else {
    // Without fly mode the pitch is ignored and the height stays. Yaw 0 heads along negative y,
    // yaw PI / 2 along positive x.
    c[0] = (float)(c[0] + sign * std::cos(y - PI / 2) * s);
    c[1] = (float)(c[1] + sign * std::sin(y - PI / 2) * s);
  }
}

void ForwardOrBack(int sign, const char* message) {
  map* m = OpenMap();
  if (!m) return;
  if (set.run_mode) {
    // In run mode the key only adds velocity; Navigation_IdleTick does the moving and the
    // redrawing.
    CmImpulse(sign, 0, 0);
    c_noupdate = true;
    return;
  }
  Step(m, sign);
  Raise(2, 2);
  MoveEye(m);
  Finish(message, true);
}

// Strafe, or orbit the selection with look_at_sel; `sign` -1 left, 1 right.
void Sideways(int sign, const char* message) {
  map* m = OpenMap();
  if (!m) return;
  if (set.run_mode) {
    CmImpulse(0, sign, 0);
    return;
  }
  float* c = Camera(m);
  double s = set.stepsize, y = Angles(m)[YAW];
  Raise(2, 2);
  if (set.look_at_sel && m->numSelected() > 0) {
    // The centre is read from sb_ctr below, so it has to be worked out first.
    m->getSelectedCenter();
    double dx = c[0] - sb_ctr[0], dy = c[1] - sb_ctr[1];
    double r = std::sqrt(dx * dx + dy * dy);
    // For a camera facing the selection, y - PI is its present place on the circle around it. The
    // arc added is a quarter turn divided by the step size: 90 degrees at 1, about 5.6 degrees at
    // 16. Radius and height are kept.
    double a = (y - PI) + sign * (2 * PI / s * 0.25);
    c[0] = (float)(sb_ctr[0] + std::sin(a) * r);
    c[1] = (float)(sb_ctr[1] - std::cos(a) * r);
    MoveEye(m);
    // The next orbit step starts from the yaw again, so the camera must be turned to the selection
    // after each move.
    m->lookAtSelection(true);
  } else {
    // Sideways is the heading turned by a further quarter: at yaw 0 the camera faces negative y
    // and its right is negative x.
    c[0] = (float)(c[0] + sign * std::cos(y - PI) * s);
    c[1] = (float)(c[1] + sign * std::sin(y - PI) * s);
    MoveEye(m);
  }
  Finish(message, false);
}

void UpOrDown(int sign, const char* message) {
  map* m = OpenMap();
  if (!m) return;
  // Run mode is not consulted here, so the height changes at once by one step.
  Camera(m)[2] += sign * set.stepsize;
  Raise(2, 2);
  MoveEye(m);
  m->lookAtSelection(false);
  Finish(message, true);
}

void Turn(int angle, double by, int xy, int view3d, const char* message) {
  map* m = OpenMap();
  if (!m) return;
  // The change is in radians. Only an angle changes, so no MoveEye is needed.
  TurnAngle(&Angles(m)[angle], by);
  Raise(xy, view3d);
  Finish(message, true);
}

void SelectCamera(int by) {
  map* m = OpenMap();
  if (!m) return;
  // Adding MAP_CAMERAS keeps the dividend from going negative: with five cameras, stepping back
  // from 0 gives (0 - 1 + 5) % 5 = 4, shown as Camera 5.
  m->current_camera = (CameraIndex(m) + by + MAP_CAMERAS) % MAP_CAMERAS;
  Raise(1, 1);
  char text[32];
  snprintf(text, sizeof text, "Camera %i Active...", m->current_camera + 1);
  Finish(text, false);
}

// A view parameter's new value in the status bar; only the software-camera ones redraw (the 3D view).
void ShowValue(const char* format, float value, bool redraw3d) {
  char text[64];
  snprintf(text, sizeof text, format, value);
  if (redraw3d) Raise(0, 1);
  Show_Frame(text, redraw3d);
}

// The current plan view's axis: 0 across, 1 up, 2 through the view.
int PlanAxis(int which) {
  TXYViewWindow* v =
      xyWindow && set.xy_current >= 0 && set.xy_current < set.xy_count ? xyWindow[set.xy_current] : nullptr;
  // With no current plan view the number itself serves as the axis, so across is x, up is y and
  // depth is z.
  if (!v) return which;
  const int axes[3] = {v->axisU, v->axisV, v->axisDepth};
  return axes[which];
}

// Unlike a drag, a nudge is one keystroke, so each is its own undo step: without one, undo would
// go back past the nudge to whatever came before it.
void NudgeInPlanView(int which, int sign, const char* message) {
  map* m = OpenMap();
  if (!m) return;
  int axis = PlanAxis(which);
  // Checked before the undo save, so a bad axis leaves no empty undo step behind.
  if (axis < 0 || axis > 2) return;
  m->saveForUndo("Move Selection", UNDO_MODE_SELECTION);
  // sb_translate is shared and may hold an earlier move, so it is zeroed before the one axis is
  // set. With a grid of 8, a nudge left along x gives (-8, 0, 0).
  VectorCopy(vec3_origin, sb_translate);
  sb_translate[axis] = (float)(sign * set.gridsize);
  m->makeSelectedPerform(PM_TRANSLATE);
  m->modified = 1;
  Raise(1, 1);
  Finish(message, false);
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

}  // namespace

// ---------------------------------------------------------------- the walk-through

void CmImpulse(int forward, int side, int vertical) {
  // The order forward, side, vertical is also the order of run_velocity, run_accel, run_limit and
  // run_decay. With acceleration 4 and limit 10, a velocity of 8 becomes 10, not 12.
  const int impulse[3] = {forward, side, vertical};
  for (int i = 0; i < 3; i++)
    set.run_velocity[i] =
        Clamp(set.run_velocity[i] + impulse[i] * set.run_accel[i], -set.run_limit[i], set.run_limit[i]);
}

void Navigation_IdleTick() {
  map* m = OpenMap();
  if (!m || !ZEK_Active) return;
  float* v = set.run_velocity;
  // Without this test a resting camera would ask for a redraw on every idle tick.
  if (std::fabs(v[0]) < VELOCITY_REST && std::fabs(v[1]) < VELOCITY_REST && std::fabs(v[2]) < VELOCITY_REST)
    return;
  float* c = Camera(m);
  double y = Angles(m)[YAW];
  // v[0] runs along the heading and v[1] to its right, the same directions that Step and Sideways
  // use.
  c[0] = (float)(c[0] + std::cos(y - PI / 2) * v[0] + std::cos(y - PI) * v[1]);
  c[1] = (float)(c[1] + std::sin(y - PI / 2) * v[0] + std::sin(y - PI) * v[1]);
  Raise(2, 2);
  MoveEye(m);
  Show_Frame("", true);
  for (int i = 0; i < 3; i++) {
    // Each component falls towards zero and is stopped there, so it can't swing into reverse: with
    // a decay of 2, a speed of 5 goes 3, 1, 0. A tiny positive rest takes the else branch and is
    // zeroed there.
    if (v[i] > VELOCITY_REST) {
      v[i] -= set.run_decay[i];
      if (v[i] < 0) v[i] = 0;
    } else {
      v[i] += set.run_decay[i];
      if (v[i] > 0) v[i] = 0;
    }
  }
}

void CmRunMode() {
  set.run_mode = !set.run_mode;
  // The idle tick does not look at run_mode, so clearing the velocity is what stops the camera
  // when the mode is switched off.
  VectorCopy(vec3_origin, set.run_velocity);
  Raise(2, 2);
  Show_Frame("Run mode set...", true);
}

// ---------------------------------------------------------------- moving and turning

void CmForward() { ForwardOrBack(1, "Forward..."); }
void CmBack() { ForwardOrBack(-1, "Backward..."); }
void CmMoveLeft() { Sideways(-1, "Strafe Left..."); }
void CmMoveRight() { Sideways(1, "Strafe Right..."); }
void CmMoveUp() { UpOrDown(1, "Moving up..."); }
void CmMoveDown() { UpOrDown(-1, "Moving down"); }
// A growing yaw turns left, from negative y towards positive x.
void CmLeft() { Turn(YAW, set.turn_step, 2, 2, "Left"); }
void CmRight() { Turn(YAW, -set.turn_step, 2, 2, "Right"); }
void CmPitchUp() { Turn(PITCH, set.turn_step, 2, 1, "Pitching up..."); }
void CmPitchDown() { Turn(PITCH, -set.turn_step, 2, 1, "Pitching down..."); }
void Cm180() { Turn(YAW, PI, 1, 1, "Turning around..."); }

void CmResetAngles() {
  map* m = OpenMap();
  if (!m) return;
  float* a = Angles(m);
  a[ROLL] = a[PITCH] = a[YAW] = 0;
  Raise(1, 1);
  Finish("Angles reset for current map...", false);
}

void CmLookAtSel() {
  // The setting flips even with no map open; only the turn towards the selection needs one.
  set.look_at_sel = !set.look_at_sel;
  map* m = OpenMap();
  if (set.look_at_sel && m) {
    m->lookAtSelection(false);
    Raise(2, 1);
  }
  Show_Frame("Look at Selection toggled...", true);
}

void CmToggleFlymode() {
  set.flymode = !set.flymode;
  Show_Frame("Fly mode toggled...", false);
}

// ---------------------------------------------------------------- cameras and jumps

void CmNextCamera() { SelectCamera(1); }
void CmPrevCamera() { SelectCamera(-1); }

bool Navigation_JumpTo(const char* text) {
  map* m = OpenMap();
  float p[3];
  // The numbers are read into p first, so an incomplete entry such as "10 20" leaves the camera
  // untouched.
  if (!m || !text || sscanf(text, "%f %f %f", &p[0], &p[1], &p[2]) != 3) return false;
  VectorCopy(p, Camera(m));
  Raise(1, 1);
  Show_Frame("Jumped...", true);
  return true;
}

void CmJump() {
  map* m = OpenMap();
  if (!m) return;
  const float* c = Camera(m);
  char text[260];
  // The suggested position is cut to whole units: -12.7 is offered as -12.
  snprintf(text, sizeof text, "%i %i %i", (int)c[0], (int)c[1], (int)c[2]);
  InputDialog dialog(frame ? frame->hwnd : nullptr, "ZEK - Jump To", "Jump where ? ", text, sizeof text);
  if (dialog.Execute() == IDOK) Navigation_JumpTo(text);
}

void CmJumpXY() {
  map* m = OpenMap();
  if (!m) return;
  // VectorCopy takes the source first: here the camera takes the plan view's point, and CmJump3D
  // copies the other way.
  VectorCopy(xy_eye, Camera(m));
  Raise(1, 1);
  Finish("Jumped to XY Center...", false);
}

void CmJump3D() {
  map* m = OpenMap();
  if (!m) return;
  VectorCopy(Camera(m), xy_eye);
  Raise(1, 1);
  Finish("Jumped to 3D Center...", false);
}

// ---------------------------------------------------------------- view parameters

void CmStepUp() {
  if (!set.map_open) return;
  // Doubling and halving keep a power of two exact; from such a value the step stays between 1 and
  // 1024.
  if (set.stepsize < 1024) set.stepsize *= 2;
  ShowValue("step: %04.2f", set.stepsize, false);
}

void CmStepDown() {
  if (!set.map_open) return;
  if (set.stepsize >= 2) set.stepsize /= 2;
  ShowValue("step: %04.2f", set.stepsize, false);
}

void CmClipIn() {
  if (!set.map_open) return;
  // The distance is negative, so moving in adds the step: -100 with a step of 32 becomes -68. It
  // stops at -2 here and at -16384 in CmClipOut.
  set.far_clip_distance = std::fmin(set.far_clip_distance + set.stepsize, -2.0f);
  ShowValue("zmax: %04.2f", set.far_clip_distance, false);
}

void CmClipOut() {
  if (!set.map_open) return;
  set.far_clip_distance = std::fmax(set.far_clip_distance - set.stepsize, -16384.0f);
  ShowValue("zmax: %04.2f", set.far_clip_distance, false);
}

void CmMagUp() {
  if (!set.map_open) return;
  set.mag *= 1.1f;
  ShowValue("mag:  %04.2f", set.mag, true);
}

void CmMagDown() {
  if (!set.map_open) return;
  // One step up and one down do not cancel: 1.1 times 0.9 leaves 0.99 of the start.
  set.mag *= 0.9f;
  if (set.mag < 0.25f) set.mag = 0.25f;
  ShowValue("mag:  %04.2f", set.mag, true);
}

void CmPPDUp() {
  if (!set.map_open) return;
  if (set.ppd < 1024) set.ppd *= 2;
  ShowValue("ppd: %04.2f", set.ppd, true);
}

void CmPPDDown() {
  if (!set.map_open) return;
  if (set.ppd > 0.25f) set.ppd /= 2;
  ShowValue("ppd: %04.2f", set.ppd, true);
}

void CmToggleMode() {
  if (!set.map_open) return;
  static const char* const messages[3] = {"Mode set to Wire", "Mode set to Flat", "Mode set to Texture"};
  // An unexpected mode goes to 0, which keeps the index into messages in range.
  set.drawmode = set.drawmode == 0 ? 1 : set.drawmode == 1 ? 2 : 0;
  Raise(1, 1);
  Finish(messages[set.drawmode], false);
}

// ---------------------------------------------------------------- selection nudges

void CmKP4() { NudgeInPlanView(0, -1, "Selection moved left..."); }
void CmKP6() { NudgeInPlanView(0, 1, "Selection moved right..."); }
void CmKP2() { NudgeInPlanView(1, -1, "Selection moved down..."); }
void CmKP8() { NudgeInPlanView(1, 1, "Selection moved up..."); }
// Axis 2 is the depth of the current plan view, so the map axis that moves depends on how that
// view is turned.
void CmMinus() { NudgeInPlanView(2, -1, "Selection moved in..."); }
void CmPlus() { NudgeInPlanView(2, 1, "Selection moved out..."); }

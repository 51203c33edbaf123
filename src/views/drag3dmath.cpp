// drag3dmath.cpp -- the arithmetic of the 3D view's drags: texture shift, stretch and rotation on a
// face, camera walks, turns and mouse look.
#include "drag3dmath.h"
#include "core/parse.h"
#include "model/face.h"
#include "model/texaxis.h"
#include "model/vecmath.h"
#include <cmath>

// ==========================================================================
// Texture
// ==========================================================================

float Drag3d_StretchScale(float scale, float delta) {
  // With 0 replaced by 1 here, the sign test below has a side of 0 to keep to, and no NaN reaches
  // the result.
  if (scale == 0 || !std::isfinite(scale)) scale = 1;
  float moved = scale + delta;
  if (!std::isfinite(moved)) return scale;
  // Both tests must pass: 0.5 moved by -2 crosses 0 and 0.5 moved by -0.495 lands at 0.005, so
  // both give 0.01. A scale of 0.005 stays put until a single step carries it to 0.01 or beyond.
  if ((moved > 0) == (scale > 0) && std::fabs(moved) >= DRAG3D_MIN_SCALE) return moved;
  float nearest = std::fabs(scale) < DRAG3D_MIN_SCALE ? std::fabs(scale) : DRAG3D_MIN_SCALE;
  return scale > 0 ? nearest : -nearest;
}

void Drag3d_Stretch(texturedef_s* td, float dx, float dy) {
  td->scale[0] = Drag3d_StretchScale(td->scale[0], dx);
  td->scale[1] = Drag3d_StretchScale(td->scale[1], -dy);
}

// Shifts moved by (ds, dt) only when both stay finite: a map never holds inf or NaN.
static void MoveShifts(texturedef_s* td, double ds, double dt) {
  float s = (float)(td->shift[0] + ds), t = (float)(td->shift[1] + dt);
  if (!std::isfinite(s) || !std::isfinite(t)) return;
  td->shift[0] = s;
  td->shift[1] = t;
}

void Drag3d_ShiftStep(texturedef_s* td, const plane_s* plane, float yaw, int dx, int dy, float step) {
  float axis[3][3];
  TextureAxisFromPlaneEx(plane, axis);
  double theta = td->rotate * PI / 180, t = -step * dy;
  // On a floor or ceiling the texture moves as the camera sees it.
  if (std::fabs(axis[0][2]) > 0.5f) {
    // Taking the yaw out of the texture's own rotation makes the step follow the screen instead of
    // the world axes.
    theta = theta - yaw - PI;
    if (axis[0][2] < 0) t = -t;
  }
  double w = step * dx;
  // The comparison is signed: a normal of (0, 1, 0) keeps w, while (1, 0, 0) and (0, 0, 1) negate
  // it.
  if (!(plane->normal[1] > plane->normal[0])) w = -w;
  double c = std::cos(theta), s = std::sin(theta);
  if (td->scale[0] == 0 || td->scale[1] == 0) return;
  // The step is rotated by theta and then divided by the scale, since shifts count texels: at
  // theta 0 and scale 2, a w of 8 shifts s by 4.
  MoveShifts(td, (c * w - s * t) / td->scale[0], (s * w + c * t) / td->scale[1]);
}

void Drag3d_ShiftRelease(texturedef_s* td, int offsetX, int offsetY, float step) {
  MoveShifts(td, (double)offsetX * step, -(double)offsetY * step);
}

float Drag3d_WrapDegrees(float degrees) {
  FixOverflow(degrees, 360);
  return degrees;
}

float Drag3d_RotateRelease(float startRotation, int offsetY, float step) {
  return Drag3d_WrapDegrees(startRotation + offsetY * step);
}

void Drag3d_RotateTo(texturedef_s* td, const plane_s* plane, const float* centre, int width, int height,
                     float degrees) {
  // Width and height are divisors of the integer remainders below and the scales divide the
  // shifts, so none of them may be 0.
  if (width <= 0 || height <= 0 || td->scale[0] == 0 || td->scale[1] == 0 || !std::isfinite(degrees)) return;
  float axis[3][3];
  TextureAxisFromPlaneEx(plane, axis);
  // The two coordinates of the centre that lie in the face's base texture plane.
  float m, o;
  // Written as a negated "less than" so that a NaN coordinate fails too; the bound keeps the casts
  // to long long in range.
  if (!(std::fabs(centre[0]) < 1e9f && std::fabs(centre[1]) < 1e9f && std::fabs(centre[2]) < 1e9f)) return;
  if (std::fabs(axis[0][0]) > 0.1f)
    m = centre[2], o = centre[1];
  else if (std::fabs(axis[0][1]) > 0.1f)
    m = centre[2], o = centre[0];
  else
    m = centre[1], o = centre[0];
  // Each coordinate loses its whole-number remainder by the texture size and keeps its fraction: o
  // = 100 with width 64 gives a = -100 + 36 = -64, and m = 100 with height 64 gives b = 100 - 36 =
  // 64.
  double a = -o - (double)((long long)-o % width), b = m - (double)((long long)m % height);
  double r = degrees * PI / 180, c = std::cos(r), s = std::sin(r);
  float shiftS = (float)((a * c - b * s) / td->scale[0]), shiftT = (float)((b * c + a * s) / td->scale[1]);
  FixOverflow(shiftS, (float)width);
  FixOverflow(shiftT, (float)height);
  td->shift[0] = shiftS;
  td->shift[1] = shiftT;
  td->rotate = Drag3d_WrapDegrees(degrees);
}

// ==========================================================================
// Camera
// ==========================================================================

// An angle in radians wrapped into [0, 2 pi).
static float WrapTurn(double a) {
  a = std::fmod(a, 2 * PI);
  // fmod keeps the sign of its first argument, so -0.1 needs one full turn added and becomes about
  // 6.18.
  if (a < 0) a += 2 * PI;
  return (float)a;
}

void Drag3d_Walk(float* eye, float yaw, int dx, int dy, float stepsize, bool strafe) {
  double forward = -(double)dy * stepsize;
  // At yaw 0 the view looks along -y, at pi / 2 along +x: a drag up of one step with stepsize 8
  // lowers y by 8 in the first case and raises x by 8 in the second.
  eye[0] = (float)(eye[0] + forward * std::cos(yaw - PI / 2));
  eye[1] = (float)(eye[1] + forward * std::sin(yaw - PI / 2));
  if (!strafe) return;
  double side = -(double)dx * stepsize;
  eye[0] = (float)(eye[0] + side * std::cos(yaw));
  eye[1] = (float)(eye[1] + side * std::sin(yaw));
}

void Drag3d_Turn(float* yaw, int dx, float turnStep) {
  // Just the sign of dx counts: 1 and 20 both turn by a single turnStep.
  if (dx >= 1)
    *yaw = WrapTurn(*yaw - turnStep);
  else if (dx <= -1)
    *yaw = WrapTurn(*yaw + turnStep);
}

void Drag3d_Look(float* pitch, float* yaw, int dx, int dy, int vertSteps, int horizSteps) {
  if (vertSteps < 1) vertSteps = 1;
  if (horizSteps < 1) horizSteps = 1;
  // With 360 steps to the turn, a dy of 10 changes the pitch by 10 degrees. An axis without
  // movement is left exactly as it was, not even wrapped.
  if (dy) *pitch = WrapTurn(*pitch - 2 * PI / vertSteps * dy);
  if (dx) *yaw = WrapTurn(*yaw - 2 * PI / horizSteps * dx);
}

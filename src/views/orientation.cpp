// orientation.cpp -- the 3D view's orientation control: where a press lands and the angles and
// field of view that a point on it stands for.
#include "views/orientation.h"
#include "model/vecmath.h"
#include <cmath>

const int fovsz[2] = {25, 100};

bool OrientationInStrip(int x, int y, int width) {
  return x >= width - fovsz[0] - 4 && x < width - 5 && y > 5 && y <= fovsz[1] + 4;
}

int OrientationHit(int x, int y, int width) {
  bool square = x >= width - 55 && x <= width + 5 && y >= -5 && y <= 55;
  bool centre = std::abs(x - (width - 25)) < 2 && std::abs(y - 25) < 2;
  if (square) return centre ? ORIENT_CENTRE : ORIENT_DIAL;
  return OrientationInStrip(x, y, width) ? ORIENT_STRIP : ORIENT_NONE;
}

static double DialDegrees(int x, int y, int width) {
  return -std::atan2((double)(y - 25), (double)(x - (width - 25))) * 180.0 / PI;
}

// The angle to the nearest whole number of steps; a step count below 1 takes one step a degree.
static double Snap(double a, int steps) {
  double step = steps > 0 ? 360.0 / steps : 1.0;
  return (int)((a + step / 2) / step) * step;
}

double OrientationYaw(int x, int y, int width, int steps) {
  int a = (int)DialDegrees(x, y, width);
  while (a < 0) a += 360;
  while (a > 360) a -= 360;
  return Snap(a, steps);
}

double OrientationPitch(int x, int y, int width, int steps) {
  double a = DialDegrees(x, y, width);
  while (a < 0) a += 360;
  return Snap(a, steps);
}

int OrientationFov(int y, bool gl) {
  int largest = gl ? 120 : 180;
  if (y <= 15) return 16;
  if (y > fovsz[1] + 4) return largest;
  int v = (y - 15) * largest / (fovsz[1] - 10);
  return v > largest ? largest : v < 16 ? 16 : v;
}

int OrientationShownDegrees(float radians) {
  int d = (int)std::floor(radians * 180.0 / PI + 0.5);
  d %= 360;
  return d < 0 ? d + 360 : d;
}

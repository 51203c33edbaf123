// orientation.h -- the 3D view's orientation control: where a press lands and the angles and
// field of view that a point on it stands for.
#pragma once

// The field-of-view strip: width and height in pixels.
extern const int fovsz[2];

// Where a press at (x, y) lands on the control of a view `width` pixels wide: the dial's square
// outside its centre 3 x 3 pixels, that centre, the strip outside the square, or none.
enum { ORIENT_NONE = 0, ORIENT_DIAL = 1, ORIENT_CENTRE = 2, ORIENT_STRIP = 3 };
int OrientationHit(int x, int y, int width);
// Whether the point is in the strip.
bool OrientationInStrip(int x, int y, int width);
// The dial's angle at a point in degrees, snapped to 360 / steps steps: yaw truncates and
// wraps into 0..360, pitch only lifts negative angles.
double OrientationYaw(int x, int y, int width, int steps);
double OrientationPitch(int x, int y, int width, int steps);
// The field of view at a height on the strip: 16 up to the largest (120 in OpenGL, 180 in
// software).
int OrientationFov(int y, bool gl);
// An angle in radians as the dial shows it: whole degrees in 0..359.
int OrientationShownDegrees(float radians);

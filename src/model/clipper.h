// clipper.h -- `Clipper`: the clip points a map keeps for cutting the selection with a plane.
#pragma once

struct face_s;
struct HDC__;
class TXYViewWindow;

class Clipper {
public:
  Clipper();

  int num_points;       // placed clip points, 0 to 3
  float points[3][3];
  int current_point;    // the point a drag or a command moves, 0 to 2
  unsigned char blink = 0;  // phase of the outline colour, flipped by the plan views' 50 ms timer

  // Forgets every point; whether there were any.
  bool hide();
  // Reverses the plane: p0 and p1 change places with two points, p0 and p2 with three.
  void flipNormal();

  // A click at plan (plan[0] on axis h, plan[1] on axis v) in a view of depth axis d places a
  // point at the grid position on the eye's depth, or moves a placed point there in depth.
  void XYClick(float* plan, int h, int v, int d);
  // The point within 5 pixels of plan becomes current; whether there was one.
  bool XYDrag(float* plan, int h, int v, int view);
  bool XYDragWhole(float* plan, int h, int v, int view);
  // Moves point index, or all three slots for -1, by dx on axis h and dy on axis v.
  void DragCallBack(float dx, float dy, int index, int h, int v);

  // The cutting face through p0, p1, p2 with the current texture; false with fewer than two
  // points or points on one line. Two points get p2 stood up on the current plan view's depth.
  bool getFace(face_s* out);
  // The three points become those that define face's plane; point 0 is current.
  void setFromFace(const face_s* face);

  // The selected brushes of the current map keep the part behind the plane (carve), or also
  // give the part in front to a new brush, selected when keepBoth is set (split). The points are
  // forgotten afterwards unless clippers_stay is on.
  void carve();
  void split(bool keepBoth);
  // The clip points and plane in a plan view's layer, and the points in the software and the
  // OpenGL 3D view (views).
  void XYDrawSelf(TXYViewWindow* view, HDC__* hdc, bool active);
  void cameraDrawSelf(HDC__* hdc);
  void glCameraDrawSelf();
};

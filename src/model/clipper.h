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

  // A click at plan (plan[0] on axis h, plan[1] on axis v) in a view of depth axis d places or
  // adjusts a point.
  void XYClick(float* plan, int h, int v, int d);
  // The point within 5 pixels of plan becomes current; whether there was one.
  bool XYDrag(float* plan, int h, int v, int view);
  bool XYDragWhole(float* plan, int h, int v, int view);
  // Moves point index, or all three slots for -1, by dx on axis h and dy on axis v.
  void DragCallBack(float dx, float dy, int index, int h, int v);

  // The cutting face through the placed points into out's plane points; false without a plane.
  bool getFace(face_s* out);
  // The clip points and plane in a plan view's layer.
  void XYDrawSelf(TXYViewWindow* view, HDC__* hdc, bool active);
};

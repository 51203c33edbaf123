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

  // The cutting face through the placed points into out's plane points; false without a plane.
  bool getFace(face_s* out);
  // The clip points and plane in a plan view's layer.
  void XYDrawSelf(TXYViewWindow* view, HDC__* hdc, bool active);
};

// xyview.h -- the plan views `xyWindow` as the rest of the program sees them.
#pragma once

class TXYViewWindow {
public:
  // Redraw one plan view completely and show it.
  void RedrawContents();
  // Repaint the finished picture and draw the cameras over it.
  void RedrawFromBase();

  int axisDepth;   // the axis the view looks along: 0 x, 1 y, 2 z
};

// `xy_count` entries (top, front, right); null until the MDI client creates them.
extern TXYViewWindow** xyWindow;

// The eye point (view centre) that the three plan views share.
extern float xy_eye[3];

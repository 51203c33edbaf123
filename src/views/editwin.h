// editwin.h -- the 3D view `editWindow` as the rest of the program sees it.
#pragma once

class TEditWindow {
public:
  // Redraw the 3D view's picture of the current map and show it.
  void RedrawContents();
};

// Null until the MDI client creates the tool windows.
extern TEditWindow* editWindow;

// The last render's start and end in milliseconds, shown with "-time".
extern double startTime, endTime;

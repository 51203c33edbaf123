// surface.h -- the surface-properties window `surfaceWindow` as the rest of the program sees it.
#pragma once

#include "toolwindow.h"

class TSurfaceWindow : public StandingToolWindow {
public:
  TSurfaceWindow(HWND parent, const char* caption) : StandingToolWindow(parent, caption, "Surface", false) {}
};

// Null until the MDI client creates the standing tool windows.
extern TSurfaceWindow* surfaceWindow;

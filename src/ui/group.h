// group.h -- the group window `groupWindow` as the rest of the program sees it.
#pragma once
#include "toolwindow.h"

class TGroupWindow : public StandingToolWindow {
public:
  TGroupWindow(HWND parent, const char* caption) : StandingToolWindow(parent, caption, "Group", true) {}
  // Reloads the group list from the current map's group table.
  void RedrawReload();
  // The current group: the chosen row, -1 while none is chosen.
  int CurrentGroup();
};

// Null until the MDI client creates it.
extern TGroupWindow* groupWindow;

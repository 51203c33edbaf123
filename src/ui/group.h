// group.h -- the group window `groupWindow` as the rest of the program sees it.
#pragma once

class TGroupWindow {
public:
  // Reloads the group list from the current map's group table.
  void RedrawReload();
};

// Null until the MDI client creates it.
extern TGroupWindow* groupWindow;

// keypair.h -- the entity window `kpWindow` as the rest of the program sees it.
#pragma once
#include "toolwindow.h"

class EntityView : public StandingToolWindow {
public:
  EntityView(HWND parent, const char* caption) : StandingToolWindow(parent, caption, "Entity", true) {}
  // Shows the current map's current entity: its class, spawn flags and key/value list.
  void newCurrentEntity(bool force);
};

// Made at start-up; null before.
extern EntityView* kpWindow;

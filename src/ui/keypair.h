// keypair.h -- the entity window `kpWindow` as the rest of the program sees it.
#pragma once

class EntityView {
public:
  // Shows the current map's current entity: its class, spawn flags and key/value list.
  void newCurrentEntity(bool force);
};

// Made at start-up; null before.
extern EntityView* kpWindow;

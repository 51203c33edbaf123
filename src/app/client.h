// client.h -- the MDI client `client`: the ten map slots and the standing tool windows.
#pragma once
#include "toolkit/window.h"

class TZEKWindow : public MDIClient {
public:
  explicit TZEKWindow(HWND frame);
  ~TZEKWindow() override;
  // Make the entity class list and the standing tool windows; closes the splash at its end.
  void SetupWindow();
  // The idle action of the frame's timer.
  void IdleAction(int reason);
};

// Open a map file in the next free slot; false when it could not be read (the slot is closed
// again).
bool OpenMapFile(const char* path);

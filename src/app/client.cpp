// client.cpp -- the MDI client.
#include "client.h"
#include "splash.h"
#include "core/settings.h"

TZEKWindow::TZEKWindow(HWND frame) : MDIClient(frame) {}

TZEKWindow::~TZEKWindow() {}

// The standing tool windows arrive with their own windows; until then the set-up only ends
// the splash.
void TZEKWindow::SetupWindow() {
  delete splash;
  splash = nullptr;
}

// The walk-through camera arrives with the camera commands; until then there is nothing to do.
void TZEKWindow::IdleAction(int) {}

// Map slots arrive with the map commands; until then nothing opens.
bool OpenMapFile(const char*) { return false; }

// surface.h -- the surface-properties window `surfaceWindow` as the rest of the program sees it.
#pragma once

class TSurfaceWindow;

// Null until the MDI client creates the standing tool windows.
extern TSurfaceWindow* surfaceWindow;

// surface.cpp -- the surface-properties window.
#include "surface.h"

TSurfaceWindow* surfaceWindow = nullptr;

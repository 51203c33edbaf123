// splash.cpp -- the splash window.
#include "splash.h"

TZEKSplashWindow* splash = nullptr;

void TZEKSplashWindow::SetText(const char*) {}

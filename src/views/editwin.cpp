// editwin.cpp -- the 3D view.
#include "editwin.h"

TEditWindow* editWindow = nullptr;

void TEditWindow::RedrawContents() {}

double startTime, endTime;

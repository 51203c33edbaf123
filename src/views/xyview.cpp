// xyview.cpp -- the plan views.
#include "xyview.h"

TXYViewWindow** xyWindow = nullptr;

void TXYViewWindow::RedrawContents() {}

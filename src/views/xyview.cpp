// xyview.cpp -- the plan views.
#include "xyview.h"

TXYViewWindow** xyWindow = nullptr;
float xy_eye[3] = {0, 0, 0};

void TXYViewWindow::RedrawContents() {}
void TXYViewWindow::RedrawFromBase() {}

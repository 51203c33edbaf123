// group.cpp -- the group window.
#include "ui/group.h"

TGroupWindow* groupWindow = nullptr;

void TGroupWindow::RedrawReload() {}

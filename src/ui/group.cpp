// group.cpp -- the group window.
#include "ui/group.h"

TGroupWindow* groupWindow = nullptr;

void TGroupWindow::RedrawReload() {}

// The list of rows comes with the window's own issue; until then no row is chosen.
int TGroupWindow::CurrentGroup() { return -1; }

// texcmds.cpp -- the tool-bar texture list, not built yet: it does not exist.
#include "texwindow.h"

void TTextureWindow::RefillToolbarList(texWad*) {}
void TTextureWindow::ToolbarSelect(int) {}
void TTextureWindow::ClearToolbarList() {}

// handlers_build.cpp -- construction and dialog commands.
// Each handler returns at once until its command is built.
#include "handlers.h"
#include "frame.h"
#include "ui/about.h"

void CmSetHeights() {}
void CmSelectValue() {}
void CmMakeClicked() {}
void CmCopyMove() {}
void CmEditScale() {}
void CmReplace() {}
void CmRotateBrush() {}
void CmEditMakeStairs() {}
void CmMakeBrush() {}
void CmMakeArch() {}
void CmMakeWedge() {}
void CmMakeSphere() {}
void CmMakeCylinder() {}
void CmMakeNSided() {}
void CmMakeLights() {}
void CmMakePyramid() {}
void CmSetColors() {}
void CmSetGame() {}
void CmKBSettings() {}
void CmZekSettings() {}
void CmAbout() { TAboutDlg((HWND)Frame_ClientWindow()).Execute(); }
void CmHelp() {}

// handlers_build.cpp -- construction and dialog commands.
// Each handler returns at once until its command is built.
#include "handlers_build.h"
#include "frame.h"
#include "ui/about.h"

void CmReplace() {}
void CmSetColors() {}
void CmSetGame() {}
void CmKBSettings() {}
void CmZekSettings() {}
void CmAbout() { TAboutDlg((HWND)Frame_ClientWindow()).Execute(); }
void CmHelp() {}

// handlers_build.cpp -- construction and dialog commands.
#include "handlers.h"
#include "frame.h"
#include "ui/about.h"

void CmAbout() { TAboutDlg((HWND)Frame_ClientWindow()).Execute(); }

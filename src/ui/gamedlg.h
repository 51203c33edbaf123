// gamedlg.h -- the game dialog: the game folders of the program directory and the OpenGL choice.
#pragma once
#include "toolkit/wdialog.h"
#include "toolkit/wutil.h"
#include <windows.h>

struct TGameBuffer {
  int useGL = 0;           // the OpenGL check box
  ListData games;          // the game folders; the one to preselect flagged
  char gameName[260] = ""; // the chosen folder's name
};

// The sub-folders of `dir` that hold a game.cfg, in the order found. One is flagged: the first,
// unless a folder named QUAKE2 (any case) comes later and takes the flag.
void FindGameFolders(const char* dir, ListData* games);

class TGameDlg : public WDialog {
public:
  TGameDlg(HWND owner, TGameBuffer* buffer);
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  TGameBuffer* buffer;
};

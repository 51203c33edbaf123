// gamedlg.h -- the game dialog: the game folders of the program directory and the OpenGL choice.
#pragma once
#include "toolkit/wutil.h"
#include <windows.h>

struct TGameBuffer {
  int gl;              // the OpenGL check box
  ListData folders;    // the game folders, each with its selected flag
  char chosen[260];    // the chosen folder's name
};

class TGameDlg {
public:
  TGameDlg(HWND owner, TGameBuffer* buffer) : owner(owner), buffer(buffer) {}
  // Modal; IDOK with the buffer filled, or IDCANCEL.
  int Execute();

  HWND owner;
  TGameBuffer* buffer;
};

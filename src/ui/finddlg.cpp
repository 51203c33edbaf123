// finddlg.cpp -- the find and replace dialog.
#include "finddlg.h"

// The dialog arrives with its own window; until then it is never open.
HWND FindReplace_Window() { return nullptr; }

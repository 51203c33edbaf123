// finddlg.h -- the find and replace dialog, the one modeless dialog of the program.
#pragma once
#include <windows.h>

// The dialog's window while it is open; null otherwise.
HWND FindReplace_Window();

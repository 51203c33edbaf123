// gamedlg.cpp -- the game dialog.
#include "gamedlg.h"

// The dialog arrives with the game and export dialogs; until then the choice is cancelled.
int TGameDlg::Execute() { return IDCANCEL; }

// handlers_maps.cpp -- map slots, new, open, close, save, merge and recent files.
// Each handler returns at once until its command is built.
#include "handlers_maps.h"
#include "frame.h"
#include "ui/monster.h"

void CmMonsterWindow() {
  // An open browser stays as it is; a closed one leaves its object behind until now.
  if (monsterWindow && monsterWindow->IsValid()) return;
  HWND mdiClient = (HWND)Frame_ClientWindow();
  if (!mdiClient) return;
  delete monsterWindow;
  monsterWindow = new TMonsterWindow(mdiClient, "Monster Browser");
  monsterWindow->Create(false);
  monsterWindow->ShowWindow(SW_RESTORE);
  monsterWindow->SetFocus();
}

// handlers_windows.cpp -- the commands that show a window: the console, the key list, the monster
// browser and the surface window.
#include "handlers_windows.h"
#include "frame.h"
#include "core/keys.h"
#include "textures/texwindow.h"
#include "toolkit/wstatus.h"
#include "ui/console.h"
#include "ui/monster.h"
#include "ui/surface.h"

void CmToggleConsole() {
  if (!wconsole || !wconsole->hwnd) return;
  HWND console = wconsole->hwnd;
  if (wconsole->IsVisible()) {
    HWND focus = GetFocus();
    if (focus && (focus == console || GetParent(focus) == console)) {
      wconsole->ShowWindow(SW_HIDE);
      if (frame) frame->SetFocus();
      return;
    }
    wconsole->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    wconsole->ShowWindow(SW_RESTORE);
  }
  wconsole->SetFocus();
  if (wconsole->input) ::SetFocus(wconsole->input->hwnd);
}
void CmShowKeyMappings() {
  KBSettings::ShowKeys(acceltable);
  Show_Frame("Keyboard mappings displayed...", true);
}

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

void CmBrushWindow() {
  if (!surfaceWindow || !surfaceWindow->hwnd) return;
  if (surfaceWindow->IsVisible()) {
    ::ShowWindow(surfaceWindow->hwnd, SW_HIDE);
    if (status) status->SetText(STATUS_MESSAGE, "Surface Window Hidden...", true);
    return;
  }
  ::ShowWindow(surfaceWindow->hwnd, SW_RESTORE);
  ::SetFocus(surfaceWindow->hwnd);
  surfaceWindow->SetCaption("Surface");
  surfaceWindow->DoNCPaint();
  if (texWindow) texWindow->SetEditBoxes();
  if (status) status->SetText(STATUS_MESSAGE, "Surface Window Shown...", true);
}

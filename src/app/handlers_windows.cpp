// handlers_windows.cpp -- window arrangement, tool windows, texture loading and configuration files.
// Each handler returns at once until its command is built.
#include "handlers_windows.h"
#include "frame.h"
#include "core/keys.h"
#include "ui/console.h"

void CmTLoadWad() {}
void CmTLoadWal() {}
void CmTLoadDir() {}
void CmTLoadUsed() {}
void CmTUnload() {}
void CmTLoadPak() {}
void CmTLoadPakQ2() {}
void CmSwitchMapView() {}
void CmRestoreTexture() {}
void CmRestoreEntity() {}
void CmRestore3D() {}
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
void WUp() {}
void WDown() {}
void W1() {}
void W2() {}
void W3() {}
void W4() {}
void CmSaveWindowArrangement() {}
void CmWindowPosition() {}
void CmTileChildren() {}
void CmCascadeChildren() {}
void CmArrangeIcons() {}
void CmWriteConfig() {}
void CmWriteGameConfig() {}
void CmShowKeyMappings() {
  KBSettings::ShowKeys(acceltable);
  Show_Frame("Keyboard mappings displayed...", true);
}

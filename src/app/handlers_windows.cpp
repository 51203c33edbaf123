// handlers_windows.cpp -- the console toggle and the key list.
#include "handlers_windows.h"
#include "frame.h"
#include "core/keys.h"
#include "ui/console.h"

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

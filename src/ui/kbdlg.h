// kbdlg.h -- the keyboard settings dialog: key combinations captured and bound to commands on a
// copy of the live bindings, which OK or "Save To Disk" make live.
#pragma once
#include "core/keys.h"
#include "toolkit/wcontrol.h"
#include "toolkit/wdialog.h"

struct ccmd_s;

// The combination captured last; it outlives the dialog, and only a reload clears its key.
extern kbaccel_t key;
extern WNDPROC KBOldShortcutWndProc;

// The binding a pressed key captures, without its modifiers: the keys of the punctuation that
// keyboard.cfg names by character (/ ; [ \ ] `) as characters, every other key by its virtual
// key. False for Shift, Ctrl and Alt alone.
bool KB_ClassifyKey(int virtualKey, unsigned character, kbaccel_t* captured);

LRESULT CALLBACK KBShortcutWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Show `key` in the edit with the modifiers held now, and tell the dialog.
void UpdateKeycombo(HWND edit);

class KeyboardSettingsDlg : public WDialog {
public:
  explicit KeyboardSettingsDlg(HWND owner);
  ~KeyboardSettingsDlg() override;
  INT_PTR DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  void SetDescription(ccmd_s* command);

  KBSettings* working = nullptr;
  WEdit* shortcut = nullptr;
  WCombo* commands = nullptr;
  WStatic* description = nullptr;

private:
  void SetKey();
  bool TakesKeyFromOther(kbaccel_t binding, const char* line);
  void Captured();
};

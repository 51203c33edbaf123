// kbdlg.cpp -- the keyboard settings dialog: capturing a combination in the shortcut box,
// binding it on the working copy, and making the copy live or saving it.
#include "kbdlg.h"
#include "configdlg_res.h"
#include "core/prompt.h"
#include "core/zekresp.h"
#include "toolkit/util.h"
#include <cstdio>
#include <cstring>

// Captures key combinations and binds them to commands. The shortcut box is subclassed:
// KBShortcutWndProc stores a pressed key in the global `key`, UpdateKeycombo adds the modifiers
// held and sends WM_KB_CAPTURED to the dialog, and Captured looks up which command has the
// combination. SetKey then binds `key` to the chosen line, but only in `working`. The live
// bindings change when that copy is written over `kbset`, which Save does before it writes the
// file.
kbaccel_t key = {0, 0, 0};
WNDPROC KBOldShortcutWndProc = nullptr;

// 0xE3 is 1110 0011: masking with it clears bits 2, 3 and 4 and keeps the other flags, so
// modifiers of an earlier capture do not linger.
enum { WM_KB_CAPTURED = WM_USER + 1, KB_MODIFIER_MASK = 0xE3 };

bool KB_ClassifyKey(int virtualKey, unsigned character, kbaccel_t* captured) {
  if (virtualKey >= VK_SHIFT && virtualKey <= VK_MENU) return false;
  // A zero character must be kept from strchr, which would find the string's own terminator and
  // take the key for punctuation. F5, which has no character, is therefore stored as virtual key
  // 0x74, while the / key is stored as the character '/' without KB_VIRTKEY.
  if (character && strchr("/;[\\]`", (int)character)) {
    captured->key = (uint16_t)character;
    captured->fVirt = KB_NOINVERT;
  } else {
    captured->key = (uint16_t)virtualKey;
    captured->fVirt = KB_VIRTKEY | KB_NOINVERT;
  }
  captured->cmd = 0;
  return true;
}

void UpdateKeycombo(HWND edit) {
  if (!key.key) return;
  key.fVirt &= KB_MODIFIER_MASK;
  if (GetKeyState(VK_CONTROL) & 0x8000) key.fVirt |= KB_CONTROL;
  if (GetKeyState(VK_MENU) & 0x8000) key.fVirt |= KB_ALT;
  if (GetKeyState(VK_SHIFT) & 0x8000) key.fVirt |= KB_SHIFT;
  char text[KB_TEXT_SIZE];
  SetWindowTextA(edit, KBSettings::AccelToText(key, text));
  // Sent, not posted, so the dialog has handled the capture by the time this returns.
  SendMessageA(GetParent(edit), WM_KB_CAPTURED, 0, 0);
}

// Every key reaches the box and none is typed into it; Alt and F10 never open the window menu.
LRESULT CALLBACK KBShortcutWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_GETDLGCODE:
    // Without these codes the dialog manager would use Tab and the arrows itself to move the
    // focus.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS;
  case WM_KEYDOWN:
  case WM_SYSKEYDOWN: {
    kbaccel_t captured;
    // Shift, Ctrl or Alt alone leave `key` as it was, yet UpdateKeycombo still reads the modifiers
    // again: K, released, then Ctrl gives Ctrl with K. The mask drops the top bit with which
    // MapVirtualKeyA marks a dead key.
    if (KB_ClassifyKey((int)wParam, MapVirtualKeyA((UINT)wParam, MAPVK_VK_TO_CHAR) & 0xFFFF, &captured)) key = captured;
    UpdateKeycombo(hwnd);
    return 0;
  }
  case WM_CHAR:
  case WM_SYSCHAR:
    return 0;
  case WM_SYSCOMMAND:
    UpdateKeycombo(hwnd);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    SetFocus(hwnd);
    return 0;
  }
  return CallWindowProcA(KBOldShortcutWndProc, hwnd, message, wParam, lParam);
}

KeyboardSettingsDlg::KeyboardSettingsDlg(HWND owner_) : WDialog(owner_, IDD_KEYBOARD) {}

KeyboardSettingsDlg::~KeyboardSettingsDlg() {
  // Done before the deletes, because the handle is read through `shortcut`. The pointers are still
  // null when WM_INITDIALOG never came.
  if (shortcut && shortcut->hwnd && KBOldShortcutWndProc)
    SetWindowLongPtrA(shortcut->hwnd, GWLP_WNDPROC, (LONG_PTR)KBOldShortcutWndProc);
  delete working;
  delete shortcut;
  delete commands;
  delete description;
}

void KeyboardSettingsDlg::SetDescription(ccmd_s* command) {
  if (!command || command->id <= 0) {
    description->SetText("");
    return;
  }
  const char* info = command->info_text ? command->info_text : "";
  char keys[128] = "";
  // Read from the working copy, so a binding made in this dialog shows before it is applied.
  working->ShowAccelsForCommand(command->id, keys, sizeof keys);
  char text[256];
  if (keys[0])
    snprintf(text, sizeof text, "%s\nKeys: %s", info, keys);
  else
    snprintf(text, sizeof text, "%s", info);
  description->SetText(text);
}

// Binds the captured combination to the chosen line's command; "None" and the group headings
// give the id 65535, which runs nothing and is left out of keyboard.cfg.
void KeyboardSettingsDlg::SetKey() {
  if (!key.key) return;
  char line[64] = "";
  commands->GetString(line, commands->GetSelIndex());
  ccmd_s* command = Ccmd_FindCmd(line);
  kbaccel_t binding = key;
  binding.cmd = (uint16_t)(command ? command->id : Ccmd_GetId(line));
  // Asked before anything is written, so a refusal leaves the working copy, the box and `key` as
  // they are.
  if (!TakesKeyFromOther(binding, line)) return;
  working->AddReplaceAccel(&binding);
  shortcut->SetText("");
  SetDescription(command);
}

// A combination bound to another command moves only when the user agrees, told which command
// loses it.
bool KeyboardSettingsDlg::TakesKeyFromOther(kbaccel_t binding, const char* line) {
  KBSettings::node_s* old = working->FindAccel(binding, true, false);
  // Null, and so no question, when the combination is free, already belongs to this command, or
  // has an id for which no command is found.
  ccmd_s* other = old && old->accel.cmd != binding.cmd ? Ccmd_FindCmd((int)old->accel.cmd) : nullptr;
  if (!other) return true;
  char combination[KB_TEXT_SIZE], text[256];
  snprintf(text, sizeof text, "%s is already bound to %s. Bind it to %s instead?",
           KBSettings::AccelToText(binding, combination), other->name, line);
  return Prompt_MessageBox(hwnd, text, "ZEK - Set Key", PROMPT_YESNO | PROMPT_ICONWARNING) == PROMPT_IDYES;
}

void KeyboardSettingsDlg::Captured() {
  KBSettings::node_s* found = working->FindAccel(key, true, false);
  if (!found) {
    description->SetText("");
    commands->SetSelIndex(0);
    return;
  }
  ccmd_s* command = Ccmd_FindCmd((int)found->accel.cmd);
  // A bound id without a command clears the description here and leaves the combo's choice alone.
  SetDescription(command);
  if (command) commands->SetSelIndex(commands->FindStringExact(command->name, -1));
}

INT_PTR KeyboardSettingsDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG: {
    CenterWindow(hwnd);
    working = kbset ? new KBSettings(*kbset) : new KBSettings;
    shortcut = new WEdit(hwnd, IDC_KB_SHORTCUT, "", 0, false);
    description = new WStatic(hwnd, IDC_KB_DESCRIPTION, false);
    commands = new WCombo(hwnd, IDC_KB_COMMANDS, 0, false);
    Ccmd_ForComboLines([this](const char* line) { commands->AddString(line); });
    commands->InsertString("None", 0);
    commands->SetSelIndex(0);
    // Hooked last: a capture makes the dialog use `working`, `commands` and `description`, which
    // must exist by then.
    KBOldShortcutWndProc =
        (WNDPROC)SetWindowLongPtrA(shortcut->hwnd, GWLP_WNDPROC, (LONG_PTR)KBShortcutWndProc);
    return FALSE;
  }
  case WM_KB_CAPTURED:
    Captured();
    return TRUE;
  case WM_CLOSE:
    EndDialog(hwnd, IDCANCEL);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case IDOK:
    case IDCANCEL:
      // Return and Escape are keys to capture; the dialog never closes on them.
      if (GetFocus() == shortcut->hwnd)
        ::SendMessageA(shortcut->hwnd, WM_KEYDOWN, LOWORD(wParam) == IDOK ? VK_RETURN : VK_ESCAPE, 0);
      return TRUE;
    case IDC_KB_SETKEY:
      SetKey();
      return TRUE;
    case IDC_KB_SAVE:
      if (Prompt_MessageBox(hwnd, "Save keyboard settings to disk? Current changes to key settings will be applied first.",
                            "Confirm Save", PROMPT_YESNO) == PROMPT_IDYES) {
        // SaveToDisk is given no set of bindings, so the working copy has to be made live first.
        working->OverwriteAndActivate(kbset);
        KBSettings::SaveToDisk();
      }
      return TRUE;
    case IDC_KB_RELOAD:
      // Emptied first, so bindings missing from the file do not survive the reload.
      working->ClearKeys();
      working->LoadFromDisk("settings/keyboard.cfg");
      // With no key, SetKey and UpdateKeycombo return at once until another key is captured.
      key.key = 0;
      shortcut->SetText("");
      Prompt_MessageBox(hwnd, "Keyboard configuration reloaded from disk", "ZEK", PROMPT_ICONINFORMATION | PROMPT_OK);
      return TRUE;
    case IDC_KB_COMMANDS:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        char line[64] = "";
        commands->GetString(line, commands->GetSelIndex());
        SetDescription(Ccmd_FindCmd(line));
      }
      return TRUE;
    case IDC_KB_OK:
    case IDC_KB_CANCEL: {
      auto apply = [this] {
        if (kbset) working->OverwriteAndActivate(kbset);
      };
      EndOnOkCancel(LOWORD(wParam), apply, IDC_KB_OK, IDC_KB_CANCEL);
      return TRUE;
    }
    }
    return FALSE;
  }
  return FALSE;
}

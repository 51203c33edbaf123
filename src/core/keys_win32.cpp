// keys_win32.cpp -- the binding set as a Win32 accelerator table: making it live, listing it in
// the help window and writing it to settings/keyboard.cfg.
#include "keys.h"
#include "path.h"
#include "report.h"
#include "sys.h"
#include "sysui.h"
#include "zekresp.h"
#include <windows.h>
#include <cstddef>
#include <cstdio>
#include <string>

static_assert(sizeof(kbaccel_t) == sizeof(ACCEL) && offsetof(kbaccel_t, key) == offsetof(ACCEL, key) &&
                  offsetof(kbaccel_t, cmd) == offsetof(ACCEL, cmd),
              "a binding is byte for byte a Win32 ACCEL");
static_assert(KB_VIRTKEY == FVIRTKEY && KB_NOINVERT == FNOINVERT && KB_SHIFT == FSHIFT &&
                  KB_CONTROL == FCONTROL && KB_ALT == FALT,
              "the binding flags are the Win32 ones");

HACCEL KBSettings::CreateAccelTable() const {
  int count = 0;
  for (const node_s* n = head; n; n = n->next) count++;
  if (!count) return nullptr;
  ACCEL* table = new ACCEL[count];
  int i = 0;
  for (const node_s* n = head; n; n = n->next, i++)
    table[i] = {n->accel.fVirt, n->accel.key, n->accel.cmd};
  HACCEL h = CreateAcceleratorTableA(table, count);
  delete[] table;
  return h;
}

void KBSettings::OverwriteAndActivate(KBSettings* live) const {
  KillAccels = true;
  live->ClearKeys();
  if (acceltable) DestroyAcceleratorTable(acceltable);
  live->CopyKeys(*this);
  acceltable = live->CreateAccelTable();
  KillAccels = false;
}

// A copy of a table's entries in new[]; null when it has none.
static ACCEL* TableEntries(HACCEL table, int* count) {
  *count = table ? CopyAcceleratorTableA(table, nullptr, 0) : 0;
  if (*count <= 0) return nullptr;
  ACCEL* entries = new ACCEL[*count];
  *count = CopyAcceleratorTableA(table, entries, *count);
  return entries;
}

// The whole list goes to the help window in one piece: a line at a time redraws the window for
// every binding, and the list stands blank on the screen until the last is in.
void KBSettings::ShowKeys(HACCEL table) {
  std::string list;
  int count;
  ACCEL* entries = TableEntries(table, &count);
  for (int i = 0; i < count; i++) {
    char text[KB_TEXT_SIZE];
    AccelToText({entries[i].fVirt, entries[i].key, entries[i].cmd}, text);
    list += text;
    list += "\r\n\t";
    ccmd_s* c = Ccmd_FindCmd((int)entries[i].cmd);
    if (!c) {
      list += "Unknown Command\r\n\r\n";
      continue;
    }
    // A command is named as its menu item reads, without the mnemonic marks; the internal name
    // stands only for commands without a menu text.
    for (const char* p = c->menu_text && c->menu_text[0] ? c->menu_text : c->name; *p; p++)
      if (*p != '&') list += *p;
    if (c->info_text) {
      list += " - ";
      list += c->info_text;
    }
    list += "\r\n\r\n";
  }
  delete[] entries;
  SysUI_Help("Key Mappings", list.c_str());
}

// Written beside the old file and then put in its place, so a failed write leaves it whole. The
// old file's comments and order stay.
void KBSettings::SaveToDisk() {
  Path path("settings/keyboard.cfg");
  Path temp("settings/keyboard.cfg.new");
  char* old = file_get_contents(path, nullptr);
  int count;
  ACCEL* entries = TableEntries(acceltable, &count);
  std::string text = KB_RewriteCfgText(old, (const kbaccel_t*)entries, count);
  delete[] entries;
  delete[] old;
  FILE* f = fopen(temp.text, "wb");
  if (!f) {
    Msgbox("Error! Couldn't open '%s' for writing...", path.text);
    return;
  }
  bool written = fwrite(text.data(), 1, text.size(), f) == text.size() && !ferror(f) && Sys_FlushFile(f);
  if (fclose(f) != 0) written = false;
  if (!written || !MoveFileExA(temp.text, path.text, MOVEFILE_REPLACE_EXISTING)) {
    remove(temp.text);
    Msgbox("Error! Couldn't open '%s' for writing...", path.text);
  }
}

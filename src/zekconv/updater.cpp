// updater.cpp -- zekconv's one dialog and the batch that converts an earlier installation.
#include "zekconv/updater.h"
#include "zekconv/cmdnames.h"
#include "zekconv/convio.h"
#include "zekconv/convtext.h"
#include "zekconv/settingsup.h"
#include "zekconv/updater_ids.h"
#include <algorithm>
#include <shellapi.h>
#include <string>
#include <vector>

// Converts an earlier installation into a new folder: ConvertInstallation runs the batch, and the
// dialog's convert button calls it with the two folder fields. Game folders come first, then the
// main settings, then the mouse and command files. Each target is looked for before it is written
// and skipped if present, so a second run fills in only what is missing. A failed file is printed
// and makes the result false while the rest goes on, but a failure with the source, output or
// settings folder itself ends the batch at once.
static const char caption[] = "ZEK Updater";

// Whether a finished batch shows its output folder; tests turn it off.
// lifetime: the whole run; Updater_SetOpenExplorer changes it, Updater_Reset turns it back on.
// threads: the main thread.
struct updater_run_s {
  bool open_explorer = true;
};
static updater_run_s updater;

void Updater_SetOpenExplorer(bool open) { updater.open_explorer = open; }
// Assigning a new struct brings back the default member values, so a field added later is reset as
// well if it has one.
void Updater_Reset() { updater = updater_run_s(); }

// ============================================================================================
// The batch
// ============================================================================================

enum convert_kind_e { KIND_SETTINGS, KIND_COMMANDS };

// Converts one old file into a new one that does not exist yet; false when it failed.
static bool ConvertFile(const std::string& from, const std::string& to, convert_kind_e kind) {
  std::string text, report;
  if (!Conv_ReadFile(from, text)) {
    Conv_Print("failed to open for reading: %s\n", from.c_str());
    return false;
  }
  std::string converted = kind == KIND_SETTINGS ? UpgradeSettings(text, from.c_str(), report)
                                                : UpgradeCommandNames(text, report);
  // Printed before the write, so the messages about the old file's lines appear even if the new
  // file cannot be written.
  Conv_PrintText(report);
  if (!Conv_WriteFile(to, converted)) {
    Conv_Print("failed to open for writing: %s\n", to.c_str());
    return false;
  }
  return true;
}

static void Skipping(const std::string& path) {
  Conv_Print("Output file already exists! skipping: %s\n", path.c_str());
}

static bool MakeFolder(const std::string& path) {
  if (Conv_MakeFolders(path)) return true;
  Conv_Print("failed to create folder: %s\n", path.c_str());
  return false;
}

// The sub-folders of `folder` whose names do not begin with ".", in name order.
static std::vector<std::string> SubFolders(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  // On Windows "*.*" also matches names without a dot, so plain folder names are found.
  HANDLE search = FindFirstFileA(Conv_Join(folder, "*.*").c_str(), &found);
  // A folder that cannot be searched gives an empty list, not an error.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // The test for a leading dot also removes the "." and ".." entries, which would otherwise be
    // treated as game folders.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.')
      names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // The order in which the search delivers names depends on the file system; sorting without
  // regard to case keeps the batch's messages in a steady order.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

static bool IsFile(const std::string& path) { return Conv_Exists(path) && !Conv_IsFolder(path); }

static bool ConvertGameFolders(const std::string& source, const std::string& output) {
  bool ok = true;
  for (const std::string& name : SubFolders(source)) {
    std::string old_file = Conv_Join(Conv_Join(source, name), "game.ini");
    // Only a folder that holds a game.ini counts as a game folder; others are passed over and get
    // no folder in the output.
    if (!IsFile(old_file)) continue;
    std::string folder = Conv_Join(output, name);
    std::string new_file = Conv_Join(folder, "game.cfg");
    // A skipped file counts as success. In the other branch `ok` stands last on purpose: placed
    // first, one earlier failure would short-circuit the && and leave the remaining folders
    // unconverted.
    if (Conv_Exists(new_file))
      Skipping(new_file);
    else
      ok = MakeFolder(folder) && ConvertFile(old_file, new_file, KIND_SETTINGS) && ok;
  }
  return ok;
}

// The old zek.ini twice: copied with the window placement of zekwin.ini merged in, and converted
// as it was into zek.cfg.
static bool ConvertMainSettings(const std::string& old_settings, const std::string& new_settings) {
  std::string old_ini = Conv_Join(old_settings, "zek.ini");
  // Without a zek.ini there is nothing to convert, which is not a failure.
  if (!IsFile(old_ini)) return true;
  bool ok = true;
  std::string new_ini = Conv_Join(new_settings, "zek.ini");
  // The window placement is merged only into a copy made just now; a zek.ini already in the output
  // is left untouched.
  if (Conv_Exists(new_ini)) {
    Skipping(new_ini);
  } else if (!Conv_CopyNew(old_ini, new_ini)) {
    Conv_Print("failed to copy %s to %s\n", old_ini.c_str(), new_ini.c_str());
    ok = false;
  } else {
    std::string old_win = Conv_Join(old_settings, "zekwin.ini");
    std::string entries = IsFile(old_win) ? Conv_ReadProfileSection(old_win, window_section) : "";
    // With no entries the write is skipped, so the copy keeps whatever placement the old zek.ini
    // had.
    if (!entries.empty() && !Conv_WriteProfileSection(new_ini, window_section, entries)) {
      Conv_Print("failed to open for writing: %s\n", new_ini.c_str());
      ok = false;
    }
  }
  // Reached even when the copy above failed or was skipped, since the conversion reads the old
  // file and not the copy.
  std::string new_cfg = Conv_Join(new_settings, "zek.cfg");
  if (Conv_Exists(new_cfg))
    Skipping(new_cfg);
  else
    ok = ConvertFile(old_ini, new_cfg, KIND_SETTINGS) && ok;
  return ok;
}

static bool CopyMouseFile(const std::string& from, const std::string& to) {
  // Unlike the other settings files, a missing mouse file is a failure. The source is tested
  // first, so this holds even when the target already exists.
  if (!IsFile(from)) {
    Conv_Print("failed to open for reading: %s\n", from.c_str());
    return false;
  }
  if (Conv_Exists(to)) {
    Skipping(to);
    return true;
  }
  if (Conv_CopyNew(from, to)) return true;
  Conv_Print("failed to copy %s to %s\n", from.c_str(), to.c_str());
  return false;
}

struct settingsfile_t {
  const char* old_name;
  const char* new_name;
};

// Copied unchanged under a new name, without going through a converter.
static const settingsfile_t mouse_files[] = {
    {"zekmouse.ini", "zekmouse.cfg"},
    {"zekmou3d.ini", "zekmou3d.cfg"},
};

// These go through UpgradeCommandNames by way of ConvertSettingsFile.
static const settingsfile_t command_files[] = {
    {"zekbars.ini", "zekbars.cfg"},
    {"groupbar.ini", "groupbar.cfg"},
    {"keyboard.ini", "keyboard.cfg"},
};

bool ConvertSettingsFile(const char* old_name, const char* output, const char* new_name,
                         const char* source) {
  std::string from = Conv_Join(Conv_Join(source, "settings"), old_name);
  // Windows ignores case in file names, so this is the "Settings" folder that ConvertInstallation
  // creates before it calls here.
  std::string to = Conv_Join(Conv_Join(output, "settings"), new_name);
  if (!IsFile(from)) return true;
  if (Conv_Exists(to)) {
    Skipping(to);
    return true;
  }
  return ConvertFile(from, to, KIND_COMMANDS);
}

bool ConvertInstallation(const char* source_text, const char* output_text) {
  // Full names: the profile functions would look for relative ones in the Windows folder.
  std::string source, output;
  if (!Conv_FullPath(source_text, source) || !Conv_FullPath(output_text, output)) {
    Conv_Print("failed to find the full path of %s or %s\n", source_text, output_text);
    return false;
  }
  // Tested before the output folder is made, so a mistyped source leaves no empty folder behind.
  if (!Conv_IsFolder(source)) {
    Conv_Print("source folder not found: %s\n", source.c_str());
    return false;
  }
  if (!MakeFolder(output)) return false;
  bool ok = ConvertGameFolders(source, output);
  std::string old_settings = Conv_Join(source, "settings");
  std::string new_settings = Conv_Join(output, "Settings");
  if (!MakeFolder(new_settings)) return false;
  ok = ConvertMainSettings(old_settings, new_settings) && ok;
  for (const settingsfile_t& file : mouse_files)
    ok = CopyMouseFile(Conv_Join(old_settings, file.old_name), Conv_Join(new_settings, file.new_name)) && ok;
  for (const settingsfile_t& file : command_files)
    ok = ConvertSettingsFile(file.old_name, output.c_str(), file.new_name, source.c_str()) && ok;
  // Also opened when single files failed; only the early returns above leave it closed.
  if (updater.open_explorer) ShellExecuteA(nullptr, "explore", output.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return ok;
}

// ============================================================================================
// The dialog
// ============================================================================================

static std::string FieldText(HWND dialog, int id) {
  // Starts out empty, so a field that cannot be read gives an empty string, which the caller
  // treats as blank.
  char text[CONV_PATH_LIMIT] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

INT_PTR CALLBACK UpdaterDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    // The limit does not count the terminator: 259 characters plus the NUL fill the 260 bytes in
    // FieldText, so a typed path is not cut there.
    SendDlgItemMessageA(dialog, IDC_SOURCE_DIR, EM_LIMITTEXT, CONV_PATH_LIMIT - 1, 0);
    SendDlgItemMessageA(dialog, IDC_OUTPUT_DIR, EM_LIMITTEXT, CONV_PATH_LIMIT - 1, 0);
    SetDlgItemTextA(dialog, IDC_SOURCE_DIR, "C:\\Zek");
    SetDlgItemTextA(dialog, IDC_OUTPUT_DIR, "C:\\zek_updated");
    return TRUE;
  case WM_COMMAND:
    // Escape and the close box arrive as IDCANCEL too. The dialog is modeless, so it is ended with
    // DestroyWindow and not EndDialog.
    if (LOWORD(wparam) == IDCANCEL) {
      DestroyWindow(dialog);
    } else if (LOWORD(wparam) == IDC_CONVERT) {
      std::string source = FieldText(dialog, IDC_SOURCE_DIR);
      std::string output = FieldText(dialog, IDC_OUTPUT_DIR);
      // The batch runs inside this message, so the dialog does not respond until it has finished.
      if (!source.empty() && !output.empty())
        ConvertInstallation(source.c_str(), output.c_str());
      else
        Conv_MessageBox(dialog, "Source and Output directories must not be blank", caption, MB_OK);
    }
    return TRUE;
  case WM_MOUSEACTIVATE:
    // A click brings the dialog to the front with the keyboard, whatever program had it.
    SetForegroundWindow(dialog);
    return FALSE;
  case WM_DESTROY:
    // Ends the loop in RunUpdaterDialog; without it the program would keep waiting after the
    // dialog is gone.
    PostQuitMessage(0);
    return FALSE;
  }
  return FALSE;
}

HWND CreateUpdaterDialog() {
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_UPDATER), nullptr,
                                   UpdaterDialogProc, 0);
  if (!dialog) return nullptr;
  ShowWindow(dialog, SW_SHOW);
  // Started beside the editor, the dialog still takes the keyboard: front, its first field focused.
  SetForegroundWindow(dialog);
  SetFocus(GetDlgItem(dialog, IDC_SOURCE_DIR));
  return dialog;
}

void RunUpdaterDialog() {
  HWND dialog = CreateUpdaterDialog();
  if (!dialog) {
    Conv_MessageBox(nullptr, "Failed to create window!", caption, MB_OK);
    return;
  }
  MSG msg;
  // Stops at WM_QUIT, which gives 0, and also at an error, which gives -1. The window is tested on
  // each round because a message may have destroyed it before WM_QUIT arrives.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    // The dialog's keys: Tab between the fields, Enter and Escape on the buttons.
    if (IsWindow(dialog) && IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// handlers_dialogs.cpp -- the commands that open the settings, keyboard and replace dialogs,
// the replace dialog's result handler, and the help file.
#include "handlers_dialogs.h"
#include "frame.h"
#include "menu.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/shell.h"
#include "model/map.h"
#include "model/texname.h"
#include "textures/texture.h"
#include "textures/texwindow.h"
#include "ui/about.h"
#include "ui/finddlg.h"
#include "ui/group.h"
#include "ui/kbdlg.h"
#include "ui/settingsdlg.h"
#include "views/editwin.h"
#include <cctype>
#include <cstdio>

// ==========================================================================
// Replace
// ==========================================================================

// A dialog already open is brought back to the front rather than made twice.
void CmReplace() {
  if (!set.map_open) return;
  if (FindReplace)
    FindReplace->BringToFront();
  else
    FindReplace = new FindReplaceDlg((HWND)Frame_Window(), "", "", FindReplaceCallback);
}

// A question's box hands the activation to the frame as it closes, which leaves the dialog
// behind it: the dialog comes back in front for the next replacement.
static int AskAboveTheDialog(HWND owner, const char* text, unsigned style) {
  int answer = Prompt_MessageBox(owner, text, "ZEK - Replace Texture", style);
  if (FindReplace) FindReplace->BringToFront();
  return answer;
}

static void UpperCase(char* text) {
  for (; *text; text++) *text = (char)toupper((unsigned char)*text);
}

bool FindReplaceCallback(bool replace, char* find, char* with) {
  if (!replace) {
    delete FindReplace;
    FindReplace = nullptr;
    return true;
  }
  UpperCase(find);
  UpperCase(with);
  HWND frameWindow = (HWND)Frame_Window();
  if (Settings_Game() == GAME_QUAKE2) {
    char dirs[2][32], names[2][64];
    SplitBaseQuiet(find, dirs[0], sizeof dirs[0], names[0], sizeof names[0]);
    SplitBaseQuiet(with, dirs[1], sizeof dirs[1], names[1], sizeof names[1]);
    if (!dirs[0][0] || !dirs[1][0] || !names[0][0] || !names[1][0]) {
      AskAboveTheDialog(frameWindow, "You must include the relative paths, e.g. path1/texname...", PROMPT_ICONWARNING);
      return false;
    }
  }
  char question[160];
  snprintf(question, sizeof question, "Replace %s\nWith %s ? ", find, with);
  if (AskAboveTheDialog(frameWindow, question, PROMPT_YESNO | PROMPT_ICONQUESTION) != PROMPT_IDYES) return false;
  // The map may have been closed while the dialog stood open.
  map* m = CurrentMap();
  if (!set.map_open || !m) return false;
  int faces = m->replaceTexture(find, with);
  set.redraw_xy = set.redraw_3d = 1;
  char text[200];
  snprintf(text, sizeof text, "Texture %s replaced with %s on [%i] faces...", find, with, faces);
  Show_Frame(text, true);
  return false;
}

// ==========================================================================
// Settings and keys
// ==========================================================================

// The settings dialog for a group (null: all), then what every change of it may need redrawn.
static void RunSettings(const char* group, const char* message, bool redraw3d) {
  ZekSettingsDlg((HWND)Frame_ClientWindow(), group).Execute();
  if (texWindow) texWindow->RedrawContents();
  if (groupWindow && groupWindow->hwnd) InvalidateRect(groupWindow->hwnd, nullptr, TRUE);
  if (redraw3d && editWindow) editWindow->RedrawContents();
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmSetColors() { RunSettings("Colors", "Colors set...", false); }
void CmSetGame() { RunSettings("Game", "Game options set...", false); }
void CmZekSettings() { RunSettings(nullptr, "Settings set...", true); }

void CmKBSettings() {
  KeyboardSettingsDlg((HWND)Frame_ClientWindow()).Execute();
  // OK or Save To Disk made new bindings live: the menus show their keys.
  CmMenuRefresh();
  Show_Frame("Keyboard set...", true);
}

// ==========================================================================
// Help
// ==========================================================================

void CmHelp() { Zek_ShellExecute((HWND)Frame_Window(), "open", "help\\zek.chm", nullptr, nullptr, SW_SHOWNORMAL); }

void CmAbout() { TAboutDlg((HWND)Frame_ClientWindow()).Execute(); }

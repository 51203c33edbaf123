// gamedlg.cpp -- the game dialog and the game folders it offers.
#include "gamedlg.h"
#include "configdlg_res.h"
#include "core/findfile.h"
#include "core/path.h"
#include "toolkit/util.h"
#include <cstdio>
#include <strings.h>

namespace {
// Collects the folders that hold a game and lets the user choose one along with the OpenGL option.
// The search passes this struct through an untyped pointer to a callback that fills the list. The
// search has to run before the dialog opens, as WM_INITDIALOG copies the list into the list box.
struct GameSearch {
  const char* dir;
  ListData* games;
};
}  // namespace

static void FoundGameFolder(const char* name, bool directory, void* data) {
  GameSearch* search = (GameSearch*)data;
  // Skips plain files and names starting with a dot, which include "." and "..".
  if (!directory || name[0] == '.') return;
  if (!Path("%s/%s/game.cfg", search->dir, name).Exists()) return;
  bool preferred = !strcasecmp(name, "QUAKE2");
  ListData* games = search->games;
  // A single-choice list holds one preselection: QUAKE2 takes it from the first folder.
  if (preferred)
    for (ListData::node_t* n = games->first; n; n = n->next) n->selected = false;
  games->Add(name, games->count == 0 || preferred);
}

void FindGameFolders(const char* dir, ListData* games) {
  GameSearch search = {dir, games};
  Sys_FindFiles(Path("%s/*.*", dir), FoundGameFolder, &search);
}

TGameDlg::TGameDlg(HWND owner_, TGameBuffer* b) : WDialog(owner_, IDD_GAME), buffer(b) {}

INT_PTR TGameDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM) {
  switch (message) {
  case WM_INITDIALOG:
    CenterWindow(hwnd);
    CheckDlgButton(hwnd, IDC_GAME_GL, buffer->useGL ? BST_CHECKED : BST_UNCHECKED);
    buffer->games.FillList(GetDlgItem(hwnd, IDC_GAME_LIST));
    return TRUE;
  case WM_COMMAND:
    return EndOnOkCancel(LOWORD(wParam), [this] {
      HWND list = GetDlgItem(hwnd, IDC_GAME_LIST);
      LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
      buffer->gameName[0] = 0;
      // LB_GETTEXTLEN leaves out the terminator, so up to 259 characters fit. With no selection or
      // a longer name, gameName stays empty.
      if (at != LB_ERR && SendMessageA(list, LB_GETTEXTLEN, at, 0) < (LRESULT)sizeof buffer->gameName)
        SendMessageA(list, LB_GETTEXT, at, (LPARAM)buffer->gameName);
      buffer->useGL = IsDlgButtonChecked(hwnd, IDC_GAME_GL) == BST_CHECKED;
    }) ? TRUE : FALSE;
  }
  return FALSE;
}

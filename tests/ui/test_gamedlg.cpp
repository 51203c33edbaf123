// test_gamedlg.cpp -- the game dialog on a temporary program directory: the folders offered,
// QUAKE2 preselected alone, the choice and the OpenGL box brought back, Escape cancelling.
#include "ui/gamedlg.h"
#include "ui/configdlg_res.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs FindGameFolders on real folders and checks the resulting ListData, first directly and then
// through a running TGameDlg. Flagged walks the linked nodes once, appending each text to all and
// returning the selected ones, so one pass yields both the offer and the preselection. In the
// dialog test the list travels inside a TGameBuffer, which also carries the choice back.
// WhenDialogShows has to be set up before each Execute, as its callback is what ends the dialog.
std::vector<std::string> Flagged(const ListData& games, std::vector<std::string>* all) {
  std::vector<std::string> out;
  for (const ListData::node_t* n = games.first; n; n = n->next) {
    all->push_back(n->text);
    if (n->selected) out.push_back(n->text);
  }
  return out;
}

TEST(GameDialog, FoldersOfferedWithOnePreselection) {
  static const struct {
    std::vector<std::string> withCfg;
    std::string preselected;
  } cases[] = {
      {{"alpha", "Quake2", "zeta"}, "Quake2"},
      {{"alpha", "zeta"}, ""},  // the first found, whichever that is
      {{"QUAKE2"}, "QUAKE2"},
  };
  for (const auto& c : cases) {
    TempProgramDir home;
    for (const std::string& d : c.withCfg) WriteFileBytes(home.file(d + "/game.cfg"), "");
    // Three decoys that must stay out of the list: a folder lacking game.cfg, a dot folder that
    // has one, and a game.cfg lying in the program directory itself.
    WriteFileBytes(home.file("nocfg/readme.txt"), "");
    WriteFileBytes(home.file(".hidden/game.cfg"), "");
    WriteFileBytes(home.file("game.cfg"), "");  // a file, not a folder
    ListData games;
    FindGameFolders(home.dir().c_str(), &games);
    std::vector<std::string> all;
    std::vector<std::string> flagged = Flagged(games, &all);
    // Sorting both sides keeps the order of the folders out of the comparison.
    std::sort(all.begin(), all.end());
    std::vector<std::string> wanted = c.withCfg;
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(all, wanted);
    // Stops the test here unless exactly one is flagged, because flagged[0] is read below.
    ASSERT_EQ(flagged.size(), 1u);
    if (!c.preselected.empty()) {
      EXPECT_EQ(flagged[0], c.preselected);
    }
    if (c.preselected.empty()) {
      EXPECT_EQ(flagged[0], games.first->text);
    }
  }
}

TEST(GameDialog, ChoiceAndOpenGLOrEscape) {
  TempProgramDir home;
  for (const char* d : {"alpha", "quake2", "zeta"}) WriteFileBytes(home.file(std::string(d) + "/game.cfg"), "");
  TGameBuffer buffer;
  FindGameFolders(home.dir().c_str(), &buffer.games);
  std::string shown, caption;
  WhenDialogShows([&](HWND d) {
    char text[64];
    GetWindowTextA(d, text, sizeof text);
    caption = text;
    HWND list = GetDlgItem(d, IDC_GAME_LIST);
    // The inner message gives the selected row's index, the outer one copies that row's text.
    SendMessageA(list, LB_GETTEXT, SendMessageA(list, LB_GETCURSEL, 0, 0), (LPARAM)text);
    shown = text;
    CheckDlgButton(d, IDC_GAME_GL, BST_CHECKED);
    // Posted, not sent, so the callback returns before the dialog handles OK.
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(TGameDlg(nullptr, &buffer).Execute(), IDOK);
  EXPECT_EQ(caption, "Choose Game Subdirectory...");
  EXPECT_EQ(shown, "quake2");
  EXPECT_STREQ(buffer.gameName, "quake2");
  EXPECT_EQ(buffer.useGL, 1);

  // Escape in the list ends the dialog with Cancel, the buffer as it was.
  buffer.gameName[0] = 0;
  WhenDialogShows([](HWND d) { PostMessageA(GetDlgItem(d, IDC_GAME_LIST), WM_KEYDOWN, VK_ESCAPE, 0); });
  EXPECT_EQ(TGameDlg(nullptr, &buffer).Execute(), IDCANCEL);
  // The first run left "quake2" here, so the name was emptied beforehand to expose a write on
  // Cancel.
  EXPECT_STREQ(buffer.gameName, "");
}

}  // namespace

// test_dialog_commands.cpp -- the replace command with its modeless dialog and result handler,
// the settings and keyboard commands, and the help file command.
#include "app/client.h"
#include "app/handlers_dialogs.h"
#include "app/handlers_search.h"
#include "app/zek.h"
#include "core/cset.h"
#include "core/keys.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "displaytest.h"
#include "picktest.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include "ui/configdlg_res.h"
#include "ui/finddlg.h"
#include "ui/settingsdlg.h"
#include <gtest/gtest.h>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// A map with two boxes, the first with "WALL1" on three faces (Quake 2: in "e1u1/"), the
// second "WALL1" on none; the replace dialog closed at the end.
class ReplaceCommand : public ::testing::Test {
protected:
  // The game has to be set before the faces are named, because Name picks the directory from
  // Settings_Game(). Clearing modified at the end means a set flag later comes from the command
  // under test, not from the building.
  void Build(game_id_t game) {
    game_.emplace(game);
    m = scope.Open();
    float lo[3] = {0, 0, 0}, hi[3] = {64, 64, 64}, lo2[3] = {128, 0, 0}, hi2[3] = {192, 64, 64};
    SetBrush* a = AddBox(m->world, lo, hi);
    SetBrush* b = AddBox(m->world, lo2, hi2);
    int i = 0;
    // The faces form a ring with a->faces as its head, so the walk ends on returning there. A box
    // has six faces: the first three become WALL1 and the other three FLOOR, which gives the count
    // of 3 in the replace message.
    for (face_s* f = a->faces.next; f != &a->faces; f = f->next, i++) Name(f, i < 3 ? "WALL1" : "FLOOR");
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) Name(f, "WALL10");
    m->modified = 0;
  }
  void Name(face_s* f, const char* name) {
    snprintf(f->texdef.name, sizeof f->texdef.name, "%s", name);
    snprintf(f->texdef.dir, sizeof f->texdef.dir, "%s", Settings_Game() == GAME_QUAKE2 ? "E1U1/" : "");
  }
  // FindReplace is global and CmReplace does nothing while it is set, so a dialog left open would
  // spoil the next test. This runs before the fixture's members are destroyed, while the map and
  // settings are still there.
  void TearDown() override {
    if (FindReplace) FindReplaceCallback(false, none, none);
  }
  // Gives directory plus name for each face in list order, for example "E1U1/WALL1" in Quake 2 and
  // plain "WALL1" in Quake. Comparing two of these lists therefore also notices a face that
  // changed its place.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (SetBrush* b = m->world->objects.next; b != &m->world->objects; b = b->next)
      for (face_s* f = b->faces.next; f != &b->faces; f = f->next) out.push_back(std::string(f->texdef.dir) + f->texdef.name);
    return out;
  }
  // SendMessage returns only after the dialog has handled OK, including the boxes it raises. The
  // ScriptedPrompts that answer them must exist before this is called, and the results can be
  // checked right after it.
  void Replace(const char* find, const char* with) {
    SetDlgItemTextA(FindReplace->hwnd, IDC_FIND_TEXT, find);
    SetDlgItemTextA(FindReplace->hwnd, IDC_REPLACE_TEXT, with);
    SendMessageA(FindReplace->hwnd, WM_COMMAND, IDOK, 0);
  }

  char none[1] = "";
  TempProgramDir home;
  DisplayScope scope;
  // Optional because each test picks its game in Build. Declared after scope, so it is destroyed
  // before the display scope and the temporary directory.
  std::optional<GameScope> game_;  // the game the map was built for
  map* m = nullptr;
};

TEST_F(ReplaceCommand, ReplacesEveryFaceAndKeepsTheDialogOpen) {
  Build(GAME_QUAKE);
  CmReplace();
  ASSERT_NE(FindReplace, nullptr);
  FindReplaceDlg* first = FindReplace;
  CmReplace();  // a second one does nothing
  EXPECT_EQ(FindReplace, first);
  EXPECT_TRUE(IsWindowVisible(FindReplace->hwnd));
  EXPECT_EQ(SendDlgItemMessageA(FindReplace->hwnd, IDC_FIND_TEXT, EM_GETLIMITTEXT, 0, 0), 47);
  EXPECT_EQ(SendDlgItemMessageA(FindReplace->hwnd, IDC_REPLACE_TEXT, EM_GETLIMITTEXT, 0, 0), 47);

  std::vector<std::string> before = Names();
  {
    // The refusing script lives in its own block, so it is gone before the accepting one below is
    // set up. Answering No must leave the whole list of names as it was.
    ScriptedPrompts no({PROMPT_IDNO});
    Replace("wall1", "wall2");
    ASSERT_EQ(no.boxes.size(), 1u);
    // The names were typed in lower case; the question shows them in upper case, the form the
    // faces carry.
    EXPECT_EQ(no.boxes[0].text, "Replace WALL1\nWith WALL2 ? ");
    EXPECT_EQ(no.boxes[0].caption, "ZEK - Replace Texture");
    EXPECT_EQ(Names(), before);
  }
  ScriptedPrompts yes({PROMPT_IDYES});
  Replace("wall1", "wall2");
  std::vector<std::string> expected = before;
  // Only exact matches are changed in the expected list. The second box's WALL10 begins with the
  // searched name, so a replacement that compared just the beginning would fail here.
  for (std::string& n : expected)
    if (n == "WALL1") n = "WALL2";
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(DisplayScope::Message(), "Texture WALL1 replaced with WALL2 on [3] faces...");
  EXPECT_TRUE(m->modified);
  // Still open, with the texts as typed, for the next replacement.
  ASSERT_NE(FindReplace, nullptr);
  EXPECT_EQ(ItemText(FindReplace->hwnd, IDC_FIND_TEXT), "wall1");
  EXPECT_EQ(ItemText(FindReplace->hwnd, IDC_REPLACE_TEXT), "wall2");
}

// The mixed-contents search and the selection by texture name say how many brushes they found.
TEST_F(ReplaceCommand, MixedAndByTextureSearchesCountWhatTheyFound) {
  Build(GAME_QUAKE);
  SetBrush* first = nullptr;
  SetBrush* second = nullptr;
  // The two boxes are told apart by position, not by list order: they start at x = 0 and x = 128,
  // on either side of 100.
  for (SetBrush* b = m->world->objects.next; b != &m->world->objects; b = b->next)
    (b->mins[0] < 100 ? first : second) = b;
  ASSERT_TRUE(first && second);
  // One face of the second box becomes *WATER1 while its other five stay WALL10. That makes it the
  // one brush with mixed contents; the first box mixes only WALL1 and FLOOR and is not counted.
  Name(second->faces.next, "*WATER1");
  {
    ScriptedPrompts ok;
    CmMixed();
    ASSERT_EQ(ok.boxes.size(), 1u);
    EXPECT_EQ(ok.boxes[0].text, "Brushes with mixed face contents found and selected!");
    EXPECT_EQ(DisplayScope::Message(), "[1] mixed face brushes found and selected...");
    EXPECT_TRUE(second->IsSelected());
  }
  // The rows share one map and their order matters. The first search selects the box with WALL1;
  // the same search again counts 0, because that box is already selected and nothing deselects it
  // in between.
  const struct {
    const char* typed;
    const char* message;
  } searches[] = {{"wall1", "Selected brushes having texture WALL1... [1] found."},
                  {"wall1", "Selected brushes having texture WALL1... [0] found."},
                  {"nothing", "Selected brushes having texture NOTHING... [0] found."}};
  // The mixed search left the second box selected. Without this the last check, that the second
  // box is not selected, would fail whatever the texture searches did.
  m->makeSelectedPerform(PM_DESELECT);
  for (const auto& c : searches) {
    InputAnswer answer;
    AnswerInputDialog(c.typed, true, &answer);
    CmSelectByTexture();
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(DisplayScope::Message(), c.message);
  }
  EXPECT_TRUE(first->IsSelected());
  EXPECT_FALSE(second->IsSelected());
}

TEST_F(ReplaceCommand, Quake2NeedsTheRelativePaths) {
  Build(GAME_QUAKE2);
  CmReplace();
  ASSERT_NE(FindReplace, nullptr);
  std::vector<std::string> before = Names();
  // Both texts need a directory and a name. In the fourth row both contain a slash and are still
  // refused, since "/wall1" has nothing before it and "e1u1/" nothing after it.
  static const struct {
    const char* find;
    const char* with;
    bool warned;
  } cases[] = {
      {"wall1", "wall2", true},
      {"e1u1/wall1", "wall2", true},
      {"wall1", "e1u1/wall2", true},
      {"/wall1", "e1u1/", true},
      {"e1u1/wall1", "e1u1/wall2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.find);
    // One scripted answer serves both outcomes, as each row raises exactly one box: the warning or
    // the question. Answered No, even the accepted row leaves the names alone for the next one.
    ScriptedPrompts no({PROMPT_IDNO});
    Replace(c.find, c.with);
    ASSERT_EQ(no.boxes.size(), 1u);
    if (c.warned) {
      EXPECT_EQ(no.boxes[0].text, "You must include the relative paths, e.g. path1/texname...");
      EXPECT_EQ(no.boxes[0].style & PROMPT_ICONWARNING, (unsigned)PROMPT_ICONWARNING);
    } else {
      EXPECT_EQ(no.boxes[0].text, "Replace E1U1/WALL1\nWith E1U1/WALL2 ? ");
    }
    EXPECT_EQ(Names(), before);
  }
  ScriptedPrompts yes({PROMPT_IDYES});
  // The directory is replaced along with the name, so E1U1/WALL1 becomes E2U2/WALL2 in both texdef
  // fields.
  Replace("e1u1/wall1", "e2u2/wall2");
  std::vector<std::string> expected = before;
  for (std::string& n : expected)
    if (n == "E1U1/WALL1") n = "E2U2/WALL2";
  EXPECT_EQ(Names(), expected);
}

// Escape reaches the dialog through the program's message loop and closes it like Cancel.
TEST_F(ReplaceCommand, EscapeClosesItThroughTheMessageLoop) {
  Build(GAME_QUAKE);
  CmReplace();
  ASSERT_NE(FindReplace, nullptr);
  // Kept apart because FindReplace is null once the dialog has closed, and the handle is still
  // needed to check that the window is gone.
  HWND window = FindReplace->hwnd;
  HWND edit = GetDlgItem(window, IDC_FIND_TEXT);
  // The key goes to the edit field, as it would with the focus there, so the message loop has to
  // pass it on to the dialog that owns the field.
  PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  MSG msg;
  // Stops when the dialog has closed, the queue is empty or 50 messages have been handled, so a
  // dialog that ignores Escape fails the test instead of hanging it.
  for (int i = 0; i < 50 && FindReplace && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); i++) ZEK_HandleMessage(&msg);
  EXPECT_EQ(FindReplace, nullptr);
  EXPECT_FALSE(IsWindow(window));
  // No map open: the command does nothing.
  set.map_open = 0;
  CmReplace();
  EXPECT_EQ(FindReplace, nullptr);
}

// Both settings commands open the same kind of dialog, so the name of the first grid row tells
// which part was asked for. Each dialog is cancelled, and the status text still says that the
// setting was made.
TEST(DialogCommands, SettingsAndKeyboardCommandsReportWhateverTheOutcome) {
  TempProgramDir home;
  DisplayScope scope;
  Cset_Initialize();
  std::string firstRow;
  WhenDialogShows([&](HWND d) {
    ZekSettingsDlg* dialog = (ZekSettingsDlg*)GetWindowLongPtrA(d, GWLP_USERDATA);
    firstRow = dialog->grid->GetItem(0)->item->name;
    // Posted, not sent, so that this callback returns before the dialog deals with the Cancel.
    PostMessageA(d, WM_COMMAND, IDC_SET_CANCEL, 0);
  });
  CmSetColors();
  EXPECT_EQ(firstRow, "Colors");
  EXPECT_EQ(DisplayScope::Message(), "Colors set...");
  WhenDialogShows([&](HWND d) {
    ZekSettingsDlg* dialog = (ZekSettingsDlg*)GetWindowLongPtrA(d, GWLP_USERDATA);
    firstRow = dialog->grid->GetItem(0)->item->name;
    PostMessageA(d, WM_COMMAND, IDC_SET_CANCEL, 0);
  });
  CmSetGame();
  EXPECT_EQ(firstRow, "Game");
  EXPECT_EQ(DisplayScope::Message(), "Game options set...");
  Cset_Unload();
  // The global kbset points to a local object while the dialog runs. It must be put back before
  // the function ends, or it would point to a destroyed object.
  KBSettings live;
  KBSettings* saved = kbset;
  kbset = &live;
  WhenDialogShows([](HWND d) { PostMessageA(d, WM_COMMAND, IDC_KB_CANCEL, 0); });
  CmKBSettings();
  kbset = saved;
  EXPECT_EQ(DisplayScope::Message(), "Keyboard set...");
}

// The help file is opened through the shell from the program directory; a missing one is logged.
TEST(DialogCommands, HelpOpensTheManualThroughTheShell) {
  TempProgramDir home;
  CmHelp();
  // The log is read from this test's own temporary directory, so a line left by another test
  // cannot satisfy the search.
  std::string log = ReadFileBytes(home.file("zek.log"));
  EXPECT_NE(log.find("ShellExecute failed: "), std::string::npos) << log;
}

}  // namespace

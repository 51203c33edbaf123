// test_kbdlg.cpp -- the keyboard dialog: which keys are captured how, a rebinding moving its
// combination, Cancel and OK on the live bindings, and keyboard.cfg written and read back.
#include "ui/kbdlg.h"
#include "ui/configdlg_res.h"
#include "core/prompt.h"
#include "core/zekresp.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(KeyboardCapture, KeyClassification) {
  static const struct {
    int vk;
    unsigned character;  // what the layout maps the key to
    bool captured;
    uint16_t key;
    uint8_t flags;
  } cases[] = {
      {VK_SHIFT, 0, false, 0, 0},
      {VK_CONTROL, 0, false, 0, 0},
      {VK_MENU, 0, false, 0, 0},
      {'A', 'A', true, 'A', KB_VIRTKEY | KB_NOINVERT},
      {VK_F5, 0, true, VK_F5, KB_VIRTKEY | KB_NOINVERT},
      {VK_RETURN, '\r', true, VK_RETURN, KB_VIRTKEY | KB_NOINVERT},
      {VK_OEM_PLUS, '=', true, VK_OEM_PLUS, KB_VIRTKEY | KB_NOINVERT},
      {VK_OEM_MINUS, '-', true, VK_OEM_MINUS, KB_VIRTKEY | KB_NOINVERT},
      // The punctuation keyboard.cfg names by character is captured as that character.
      {VK_OEM_2, '/', true, '/', KB_NOINVERT},
      {VK_OEM_1, ';', true, ';', KB_NOINVERT},
      {VK_OEM_4, '[', true, '[', KB_NOINVERT},
      {VK_OEM_5, '\\', true, '\\', KB_NOINVERT},
      {VK_OEM_6, ']', true, ']', KB_NOINVERT},
      {VK_OEM_3, '`', true, '`', KB_NOINVERT},
  };
  for (const auto& c : cases) {
    kbaccel_t got = {0, 0, 0};
    EXPECT_EQ(KB_ClassifyKey(c.vk, c.character, &got), c.captured) << c.vk;
    if (!c.captured) continue;
    EXPECT_EQ(got.key, c.key) << c.vk;
    EXPECT_EQ(got.fVirt, c.flags) << c.vk;
    EXPECT_EQ(got.cmd, 0) << c.vk;
  }
}

void Nothing() {}
const ccmd_entry_t COMMANDS[] = {
    {"Editing", "CM_UNDO", Nothing, nullptr},
    {"Editing", "CM_REDO", Nothing, nullptr},
    {"View", "CM_ZOOMIN", Nothing, nullptr},
};

const kbaccel_t CTRL_Z = {KB_VIRTKEY | KB_NOINVERT | KB_CONTROL, 'Z', 0};

// A registry of three commands, a live set binding Ctrl+Z to CM_UNDO and F5 to CM_ZOOMIN.
class KeyboardDialog : public ::testing::Test {
protected:
  void SetUp() override {
    Ccmd_Initialize(COMMANDS, 3);
    savedSet = kbset;
    kbset = &live;
    Bind(live, CTRL_Z, "CM_UNDO");
    Bind(live, {KB_VIRTKEY | KB_NOINVERT, VK_F5, 0}, "CM_ZOOMIN");
    acceltable = live.CreateAccelTable();
    WriteFileBytes(home.file("settings/keep"), "");
    key = {0, 0, 0};
  }
  void TearDown() override {
    if (acceltable) DestroyAcceleratorTable(acceltable);
    acceltable = nullptr;
    kbset = savedSet;
    Ccmd_Unload();
    key = {0, 0, 0};
  }
  static void Bind(KBSettings& s, kbaccel_t a, const char* command) {
    a.cmd = (uint16_t)Ccmd_GetId(command);
    s.AddReplaceAccel(&a);
  }
  static int CommandOf(const KBSettings& s, kbaccel_t a) {
    KBSettings::node_s* n = s.FindAccel(a, true, false);
    return n ? n->accel.cmd : -1;
  }
  // Captures the combination as the shortcut box does, picks the command line, presses Set Key.
  static void SetKey(KeyboardSettingsDlg& d, kbaccel_t combination, const char* line) {
    key = combination;
    SendMessageA(d.hwnd, WM_USER + 1, 0, 0);
    d.commands->SetSelIndex(d.commands->FindStringExact(line, -1));
    SendMessageA(d.hwnd, WM_COMMAND, IDC_KB_SETKEY, 0);
  }
  INT_PTR Run(std::function<void(KeyboardSettingsDlg&)> drive) {
    KeyboardSettingsDlg dialog(nullptr);
    WhenDialogShows([&](HWND) { drive(dialog); });
    return dialog.Execute();
  }

  TempProgramDir home;
  KBSettings live;
  KBSettings* savedSet = nullptr;
};

TEST_F(KeyboardDialog, ShortcutBoxShowsTheKeyAndItsCommand) {
  std::string shownF5, selectedF5, shownBracket, selectedBracket, comboFirst, shiftAlone;
  Run([&](KeyboardSettingsDlg& d) {
    char line[64];
    d.commands->GetString(line, 0);
    comboFirst = line;
    // Shift alone with nothing captured yet shows nothing.
    SendMessageA(d.shortcut->hwnd, WM_KEYDOWN, VK_SHIFT, 0);
    shiftAlone = ItemText(d.hwnd, IDC_KB_SHORTCUT);
    SendMessageA(d.shortcut->hwnd, WM_KEYDOWN, VK_F5, 0);
    shownF5 = ItemText(d.hwnd, IDC_KB_SHORTCUT);
    d.commands->GetString(line, d.commands->GetSelIndex());
    selectedF5 = line;
    SendMessageA(d.shortcut->hwnd, WM_KEYDOWN, VK_OEM_4, 0);
    shownBracket = ItemText(d.hwnd, IDC_KB_SHORTCUT);
    d.commands->GetString(line, d.commands->GetSelIndex());
    selectedBracket = line;
    // Return and Escape in the box are keys to capture, never the dialog's end.
    SetFocus(d.shortcut->hwnd);
    SendMessageA(d.hwnd, WM_COMMAND, IDOK, 0);
    SendMessageA(d.hwnd, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_CANCEL, 0);
  });
  EXPECT_EQ(comboFirst, "None");
  EXPECT_EQ(shiftAlone, "");
  EXPECT_EQ(shownF5, "F5");
  EXPECT_EQ(selectedF5, "CM_ZOOMIN");
  EXPECT_EQ(shownBracket, "[");
  EXPECT_EQ(selectedBracket, "None");
  EXPECT_EQ(key.key, VK_ESCAPE);
}

TEST_F(KeyboardDialog, RebindingMovesTheCombinationOnlyOnOk) {
  ScriptedPrompts yes({}, PROMPT_IDYES);  // Ctrl+Z moves from CM_UNDO
  std::string undoDescription, redoDescription;
  // Cancel after Set Key leaves the live bindings as they were.
  EXPECT_EQ(Run([&](KeyboardSettingsDlg& d) {
              SetKey(d, CTRL_Z, "CM_REDO");
              PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_CANCEL, 0);
            }),
            IDCANCEL);
  EXPECT_EQ(CommandOf(live, CTRL_Z), Ccmd_GetId("CM_UNDO"));

  EXPECT_EQ(Run([&](KeyboardSettingsDlg& d) {
              SetKey(d, CTRL_Z, "CM_REDO");
              redoDescription = ItemText(d.hwnd, IDC_KB_DESCRIPTION);
              d.SetDescription(Ccmd_FindCmd("CM_UNDO"));
              undoDescription = ItemText(d.hwnd, IDC_KB_DESCRIPTION);
              PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_OK, 0);
            }),
            IDOK);
  EXPECT_EQ(redoDescription, "\nKeys: Ctrl+Z");
  EXPECT_EQ(undoDescription, "");
  EXPECT_EQ(CommandOf(live, CTRL_Z), Ccmd_GetId("CM_REDO"));
  EXPECT_EQ(CommandOf(live, kbaccel_t{KB_VIRTKEY | KB_NOINVERT, VK_F5, 0}), Ccmd_GetId("CM_ZOOMIN"));
  // The live table was rebuilt from the new set.
  ACCEL entries[8];
  int n = CopyAcceleratorTableA(acceltable, entries, 8);
  bool found = false;
  for (int i = 0; i < n; i++) found |= entries[i].key == 'Z' && entries[i].cmd == Ccmd_GetId("CM_REDO");
  EXPECT_TRUE(found);
}

// "Save To Disk" makes the working set live and writes it; the reader gives the same bindings,
// without the one bound to "None".
TEST_F(KeyboardDialog, SavedFileReadsBackToTheSameTable) {
  ScriptedPrompts yes({}, PROMPT_IDYES);
  Run([&](KeyboardSettingsDlg& d) {
    SetKey(d, CTRL_Z, "CM_REDO");
    SetKey(d, kbaccel_t{KB_VIRTKEY | KB_NOINVERT | KB_SHIFT, VK_F2, 0}, "None");
    SetKey(d, kbaccel_t{KB_NOINVERT, '[', 0}, "CM_UNDO");
    SendMessageA(d.hwnd, WM_COMMAND, IDC_KB_SAVE, 0);
    PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_CANCEL, 0);
  });
  ASSERT_EQ(yes.boxes.size(), 2u);
  EXPECT_EQ(yes.boxes[0].caption, "ZEK - Set Key");
  EXPECT_EQ(yes.boxes[1].caption, "Confirm Save");
  EXPECT_EQ(CommandOf(live, CTRL_Z), Ccmd_GetId("CM_REDO"));  // live despite the Cancel
  KBSettings read;
  read.LoadFromDisk("settings/keyboard.cfg");
  std::vector<std::string> expected, got;
  char text[KB_TEXT_SIZE];
  for (KBSettings::node_s* n = live.head; n; n = n->next)
    if (n->accel.cmd != 65535) expected.push_back(KBSettings::AccelToCfgText(n->accel, text));
  for (KBSettings::node_s* n = read.head; n; n = n->next) got.push_back(KBSettings::AccelToCfgText(n->accel, text));
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, expected);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_EQ(CommandOf(live, kbaccel_t{KB_VIRTKEY | KB_NOINVERT | KB_SHIFT, VK_F2, 0}), 65535);
  EXPECT_EQ(ReadFileBytes(home.file("settings/keyboard.cfg")).find("F2"), std::string::npos);
}

// Reload throws the dialog's edits away; the live set is untouched until OK.
TEST_F(KeyboardDialog, ReloadDiscardsUnsavedEdits) {
  WriteFileBytes(home.file("settings/keyboard.cfg"), "ctrl Y CM_UNDO\n");
  ScriptedPrompts boxes({PROMPT_IDYES});
  int afterReload = -2, yAfterReload = -2;
  Run([&](KeyboardSettingsDlg& d) {
    SetKey(d, CTRL_Z, "CM_REDO");
    SendMessageA(d.hwnd, WM_COMMAND, IDC_KB_RELOAD, 0);
    afterReload = CommandOf(*d.working, CTRL_Z);
    yAfterReload = CommandOf(*d.working, kbaccel_t{KB_VIRTKEY | KB_NOINVERT | KB_CONTROL, 'Y', 0});
    PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_CANCEL, 0);
  });
  EXPECT_EQ(afterReload, -1);
  EXPECT_EQ(yAfterReload, Ccmd_GetId("CM_UNDO"));
  EXPECT_EQ(key.key, 0);
  ASSERT_EQ(boxes.boxes.size(), 2u);
  EXPECT_EQ(boxes.boxes[1].text, "Keyboard configuration reloaded from disk");
  EXPECT_EQ(CommandOf(live, CTRL_Z), Ccmd_GetId("CM_UNDO"));
}

// A combination bound to another command moves only on Yes to a question that names that
// command; a free key or the same command asks nothing.
TEST_F(KeyboardDialog, RebindingABoundKeyWarnsNamingTheOtherCommand) {
  ScriptedPrompts answers({PROMPT_IDNO, PROMPT_IDYES});
  int afterNo = -2, afterYes = -2;
  Run([&](KeyboardSettingsDlg& d) {
    SetKey(d, CTRL_Z, "CM_REDO");
    afterNo = CommandOf(*d.working, CTRL_Z);
    SetKey(d, CTRL_Z, "CM_REDO");
    afterYes = CommandOf(*d.working, CTRL_Z);
    SetKey(d, CTRL_Z, "CM_REDO");
    SetKey(d, kbaccel_t{KB_VIRTKEY | KB_NOINVERT, VK_F6, 0}, "CM_UNDO");
    PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_CANCEL, 0);
  });
  EXPECT_EQ(afterNo, Ccmd_GetId("CM_UNDO"));
  EXPECT_EQ(afterYes, Ccmd_GetId("CM_REDO"));
  ASSERT_EQ(answers.boxes.size(), 2u);
  for (const auto& box : answers.boxes) {
    EXPECT_EQ(box.text, "Ctrl+Z is already bound to CM_UNDO. Bind it to CM_REDO instead?");
    EXPECT_EQ(box.caption, "ZEK - Set Key");
  }
}

// Save To Disk rewrites keyboard.cfg in place: comments and blank lines stay, a rebound key keeps
// its line, an unbound one loses it, a new binding goes at the end.
TEST_F(KeyboardDialog, SaveToDiskKeepsTheFileCommentsAndOrder) {
  WriteFileBytes(home.file("settings/keyboard.cfg"), "// My keys\r\n"
                                                      "none F5 CM_ZOOMIN\r\n"
                                                      "\r\n"
                                                      "// Editing\r\n"
                                                      "Ctrl Z   CM_UNDO\r\n"
                                                      "Ctrl Y CM_REDO ; redo\r\n"
                                                      "Shift F2 CM_UNDO\r\n");
  live.ClearKeys();
  live.LoadFromDisk("settings/keyboard.cfg");
  ScriptedPrompts yes({}, PROMPT_IDYES);
  Run([&](KeyboardSettingsDlg& d) {
    SetKey(d, kbaccel_t{KB_VIRTKEY | KB_NOINVERT, VK_F5, 0}, "CM_REDO");
    SetKey(d, kbaccel_t{KB_VIRTKEY | KB_NOINVERT | KB_SHIFT, VK_F2, 0}, "None");
    SetKey(d, kbaccel_t{KB_VIRTKEY | KB_NOINVERT, VK_F9, 0}, "CM_ZOOMIN");
    SendMessageA(d.hwnd, WM_COMMAND, IDC_KB_SAVE, 0);
    PostMessageA(d.hwnd, WM_COMMAND, IDC_KB_OK, 0);
  });
  EXPECT_EQ(ReadFileBytes(home.file("settings/keyboard.cfg")), "// My keys\r\n"
                                                               "none F5 CM_REDO\r\n"
                                                               "\r\n"
                                                               "// Editing\r\n"
                                                               "Ctrl Z   CM_UNDO\r\n"
                                                               "Ctrl Y CM_REDO ; redo\r\n"
                                                               "none F9 CM_ZOOMIN\r\n");
}

// The dialog's questions are its own, with real boxes: each box is owned by the dialog, and once
// it is answered the dialog is the active window again with the keyboard focus where it was,
// over a frame that stays disabled under it.
TEST_F(KeyboardDialog, EveryQuestionIsOwnedByTheDialogAndLeavesItOnTop) {
  UseCaptionMetrics();
  TestFrame frame;
  Prompt_SetFrame(frame.hwnd);
  KeyboardSettingsDlg dialog(frame.clientHwnd());
  struct Question {
    const char* name;
    int command;
    int answer;
    QuestionSeen seen;
  } questions[] = {{"set key over a bound key", IDC_KB_SETKEY, IDNO, {}},
                   {"save to disk", IDC_KB_SAVE, IDYES, {}},
                   {"reload", IDC_KB_RELOAD, IDOK, {}}};
  HWND shown = nullptr, shortcut = nullptr;
  WhenDialogShows([&](HWND) {
    shown = dialog.hwnd;
    shortcut = dialog.shortcut->hwnd;
    for (Question& q : questions) {
      key = CTRL_Z;
      SendMessageA(shown, WM_USER + 1, 0, 0);
      dialog.commands->SetSelIndex(dialog.commands->FindStringExact("CM_REDO", -1));
      SetFocus(shortcut);
      q.seen = AnswerQuestion(shown, q.answer, [&] { SendMessageA(shown, WM_COMMAND, q.command, 0); });
    }
    PostMessageA(shown, WM_COMMAND, IDC_KB_CANCEL, 0);
  });
  dialog.Execute();
  Prompt_SetFrame(nullptr);
  for (const Question& q : questions) {
    SCOPED_TRACE(q.name);
    ExpectOwnedByDialog(q.seen, shown);
    EXPECT_EQ(q.seen.focus, shortcut) << "keys reach the shortcut box";
  }
}

}  // namespace

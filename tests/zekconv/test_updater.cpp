// test_updater.cpp -- the installation batch on a temporary old installation, and the dialog that starts it.
#include "testsupport.h"
#include "zekconv/cmdline.h"
#include "zekconv/convio.h"
#include "zekconv/updater.h"
#include "zekconv/updater_ids.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// OwnDialog finds the dialog by an exact match with this text. If the window title and this
// constant differ, the timer callbacks below never find the dialog, so nothing closes it and
// RunWithoutArguments does not return.
const char dialog_caption[] = "ZEK .96 Config Updater";

// Collects what zekconv prints, keeps the explorer shut and answers message boxes.
struct Quiet {
  std::string output;
  // Static because the message box hook below captures nothing and so cannot reach a Quiet object.
  // The constructor empties it, so boxes from an earlier test are not counted.
  static std::vector<std::string> boxes;
  Quiet() {
    // The sink gets the address of this object's own string, so a Quiet must stay where it was
    // built until its destructor takes the sink away again.
    Conv_SetOutputSink(&output);
    Updater_SetOpenExplorer(false);
    boxes.clear();
    Conv_SetMessageBox([](HWND, const char* text, const char* caption, UINT) {
      boxes.push_back(std::string(caption) + ": " + text);
      // Answering at once keeps a test from waiting on a modal box that nobody would close.
      return IDOK;
    });
  }
  ~Quiet() {
    Conv_SetOutputSink(nullptr);
    Conv_SetMessageBox(nullptr);
  }
};
std::vector<std::string> Quiet::boxes;

// The values are chosen to show where a result came from: offsets 1 2 3 here against 4 5 6 in the
// game file, and frame 9 9 9 9 here against 0 0 640 480 in zekwin.ini.
const char old_zek_ini[] =
    "[ZEK]\r\nshoweye=1\r\nlock_camera_ofs_x=1\r\nlock_camera_ofs_y=2\r\nlock_camera_ofs_z=3\r\n"
    "[Window Placement]\r\nframe=9 9 9 9\r\n";
const char old_game_ini[] =
    "[ZEKGame]\r\nq2_pak_file=pak0.pak\r\nlock_camera_ofs_x=4\r\nlock_camera_ofs_y=5\r\n"
    "lock_camera_ofs_z=6\r\n";

// An earlier installation: two game folders, a hidden one, one without game.ini, and the
// settings folder.
void MakeOldInstallation(const std::string& s, bool with_zek_ini = true) {
  WriteFileBytes(s + "\\quake2\\game.ini", old_game_ini);
  // A command shell would expand %TEMP% and split the line at the ampersand. The folder name must
  // come through literally, so the conversion may not hand it to a shell unquoted.
  WriteFileBytes(s + "\\100%TEMP% & co\\game.ini", "[ZEKGame]\r\nentities=q.qc\r\n");
  WriteFileBytes(s + "\\.svn\\game.ini", "[ZEKGame]\r\nentities=hidden.qc\r\n");
  WriteFileBytes(s + "\\maps\\readme.txt", "no game here\r\n");
  if (with_zek_ini) WriteFileBytes(s + "\\settings\\zek.ini", old_zek_ini);
  // xy1 appears only in this file, so finding it in the converted zek.ini proves that placement
  // keys are added as well as replaced.
  WriteFileBytes(s + "\\settings\\zekwin.ini",
                 "[Window Placement]\r\nframe=0 0 640 480\r\nxy1=1 2 3 4\r\n");
  WriteFileBytes(s + "\\settings\\zekmouse.ini", "mouse 2d\r\n");
  WriteFileBytes(s + "\\settings\\zekmou3d.ini", "mouse 3d\r\n");
  // Both names have different new spellings: CM_FILEEXIT2 becomes CM_EXIT and CM_M1 becomes
  // SelectMap1.
  WriteFileBytes(s + "\\settings\\zekbars.ini", "CM_FILEEXIT2 CM_M1\r\n");
  WriteFileBytes(s + "\\settings\\groupbar.ini", "CM_U\r\n");
  WriteFileBytes(s + "\\settings\\keyboard.ini", "CTRL 1 CM_1\r\n");
}

std::string Profile(const std::string& file, const char* section, const char* key) {
  char value[256];
  // The default "(none)" tells a missing key from one with an empty value. The file needs its full
  // path, because Windows looks for a bare name in its own folder.
  GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, file.c_str());
  return value;
}

}  // namespace

TEST(ConvertInstallation, BuildsTheNewTree) {
  TempProgramDir dir;
  Quiet quiet;
  // The output folder also has percent signs, a space and an ampersand, so both ends of each copy
  // are tested with such names.
  std::string s = dir.file("old"), o = dir.file("out %OS% & x");
  MakeOldInstallation(s);
  EXPECT_TRUE(ConvertInstallation(s.c_str(), o.c_str()));
  // Nothing printed means that no file was skipped or reported as failed; the hidden folder and
  // the one without game.ini are passed over silently.
  EXPECT_EQ(quiet.output, "");

  // Each file keeps its own camera lock offset.
  EXPECT_EQ(ReadFileBytes(o + "\\quake2\\game.cfg"),
            "pak_file \"pak0.pak\"\r\nlock_camera_offset \"4.000000 5.000000 6.000000\"\r\n");
  EXPECT_EQ(ReadFileBytes(o + "\\100%TEMP% & co\\game.cfg"), "entity_file \"q.qc\"\r\n");
  EXPECT_FALSE(FileExists(o + "\\.svn"));
  EXPECT_FALSE(FileExists(o + "\\maps"));
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\zek.cfg"),
            "show_eye \"1\"\r\nlock_camera_offset \"1.000000 2.000000 3.000000\"\r\n");
  // The copied zek.ini takes the window placement of zekwin.ini.
  std::string ini = o + "\\Settings\\zek.ini";
  EXPECT_EQ(Profile(ini, "ZEK", "showeye"), "1");
  EXPECT_EQ(Profile(ini, "Window Placement", "frame"), "0 0 640 480");
  EXPECT_EQ(Profile(ini, "Window Placement", "xy1"), "1 2 3 4");
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\zekmouse.cfg"), "mouse 2d\r\n");
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\zekmou3d.cfg"), "mouse 3d\r\n");
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\zekbars.cfg"), "CM_EXIT SelectMap1\r\n");
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\groupbar.cfg"), "CM_MOVEUP\r\n");
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\keyboard.cfg"), "CTRL 1 CM_HIT1\r\n");
  // The old installation is untouched.
  EXPECT_EQ(ReadFileBytes(s + "\\settings\\zek.ini"), old_zek_ini);
}

TEST(ConvertInstallation, SecondRunSkipsEveryExistingFile) {
  TempProgramDir dir;
  Quiet quiet;
  std::string s = dir.file("old"), o = dir.file("new");
  MakeOldInstallation(s);
  // The second run means something only if the first one filled the output folder, so a failure
  // here ends the test.
  ASSERT_TRUE(ConvertInstallation(s.c_str(), o.c_str()));
  // Both a plainly copied file and a translated one are changed, to show that neither way of
  // writing replaces an existing file.
  WriteFileBytes(o + "\\Settings\\zekmouse.cfg", "edited by hand\r\n");
  WriteFileBytes(o + "\\Settings\\keyboard.cfg", "edited by hand\r\n");
  quiet.output.clear();

  // Skipping existing files counts as success, so the result is still true though nothing is
  // written.
  EXPECT_TRUE(ConvertInstallation(s.c_str(), o.c_str()));
  // The command-name files name their folder "settings", like the old installation.
  const char* outputs[] = {"100%TEMP% & co\\game.cfg", "quake2\\game.cfg", "Settings\\zek.ini",
                           "Settings\\zek.cfg", "Settings\\zekmouse.cfg", "Settings\\zekmou3d.cfg",
                           "settings\\zekbars.cfg", "settings\\groupbar.cfg", "settings\\keyboard.cfg"};
  std::string expected;
  for (const char* name : outputs) expected += "Output file already exists! skipping: " + o + "\\" + name + "\n";
  // The whole text is compared, so the order counts too: game folders first, with 100%TEMP% & co
  // before quake2, then the settings files in the order listed.
  EXPECT_EQ(quiet.output, expected);
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\zekmouse.cfg"), "edited by hand\r\n");
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\keyboard.cfg"), "edited by hand\r\n");
}

TEST(ConvertInstallation, WithoutZekIniTheRestIsStillConverted) {
  TempProgramDir dir;
  Quiet quiet;
  std::string s = dir.file("old"), o = dir.file("new");
  MakeOldInstallation(s, false);
  EXPECT_TRUE(ConvertInstallation(s.c_str(), o.c_str()));
  // A missing zek.ini is neither an error nor worth a message, unlike the missing mouse files in
  // the next test.
  EXPECT_EQ(quiet.output, "");
  EXPECT_FALSE(FileExists(o + "\\Settings\\zek.ini"));
  EXPECT_FALSE(FileExists(o + "\\Settings\\zek.cfg"));
  EXPECT_TRUE(FileExists(o + "\\quake2\\game.cfg"));
  EXPECT_TRUE(FileExists(o + "\\Settings\\zekmou3d.cfg"));
  EXPECT_TRUE(FileExists(o + "\\Settings\\zekbars.cfg"));
  EXPECT_TRUE(FileExists(o + "\\Settings\\keyboard.cfg"));
}

TEST(ConvertInstallation, MissingFilesAndRelativeFolders) {
  TempProgramDir dir;
  Quiet quiet;
  WriteFileBytes(dir.file("old\\settings\\groupbar.ini"), "CM_D\r\n");
  // Relative names are taken from the current folder, also by the profile functions.
  EXPECT_FALSE(ConvertInstallation("old", "deep\\new"));
  std::string o = dir.file("deep\\new");
  // The messages carry full paths although relative names were passed in. Only the two mouse files
  // are reported; the absent zek.ini, zekbars.ini and keyboard.ini cause no message.
  EXPECT_EQ(quiet.output, "failed to open for reading: " + dir.file("old\\settings\\zekmouse.ini") +
                              "\nfailed to open for reading: " + dir.file("old\\settings\\zekmou3d.ini") + "\n");
  // The failed mouse copies come first in the order of work, yet groupbar is still converted: a
  // failure makes the final result false but does not stop the batch.
  EXPECT_EQ(ReadFileBytes(o + "\\Settings\\groupbar.cfg"), "CM_MOVEDOWN\r\n");
  EXPECT_FALSE(FileExists(o + "\\Settings\\zekmouse.cfg"));
  EXPECT_FALSE(FileExists(o + "\\Settings\\zekbars.cfg"));
}

TEST(ConvertInstallation, MissingSourceFolderMakesNothing) {
  TempProgramDir dir;
  Quiet quiet;
  EXPECT_FALSE(ConvertInstallation(dir.file("nothing").c_str(), dir.file("new").c_str()));
  EXPECT_EQ(quiet.output, "source folder not found: " + dir.file("nothing") + "\n");
  // The source is checked before any output folder is made, so a mistyped source leaves nothing
  // behind.
  EXPECT_FALSE(FileExists(dir.file("new")));
}

TEST(ConvertSettingsFile, OneCommandFile) {
  TempProgramDir dir;
  Quiet quiet;
  std::string s = dir.file("old"), o = dir.file("new");
  // The lower-case cm_0 must still become CM_HIT0, so command names are matched without regard to
  // case.
  WriteFileBytes(s + "\\settings\\keyboard.ini", "ALT 0 cm_0\r\n");
  // The test makes the folders itself, parent first, because CreateDirectoryA creates only one
  // level per call.
  CreateDirectoryA(o.c_str(), nullptr);
  CreateDirectoryA((o + "\\settings").c_str(), nullptr);
  EXPECT_TRUE(ConvertSettingsFile("keyboard.ini", o.c_str(), "keyboard.cfg", s.c_str()));
  EXPECT_EQ(ReadFileBytes(o + "\\settings\\keyboard.cfg"), "ALT 0 CM_HIT0\r\n");
  // An absent input gives true, no output file and no message, which is why the batch can run with
  // some command files missing.
  EXPECT_TRUE(ConvertSettingsFile("absent.ini", o.c_str(), "absent.cfg", s.c_str()));
  EXPECT_FALSE(FileExists(o + "\\settings\\absent.cfg"));
  EXPECT_EQ(quiet.output, "");
  EXPECT_TRUE(ConvertSettingsFile("keyboard.ini", o.c_str(), "keyboard.cfg", s.c_str()));
  EXPECT_EQ(quiet.output, "Output file already exists! skipping: " + o + "\\settings\\keyboard.cfg\n");
}

// ============================================================================================
// The dialog
// ============================================================================================

namespace {

// Runs the queued messages until closing the dialog has posted its quit message (at most a
// second); true when the quit came and the dialog is gone.
bool QuitAfterClose(HWND dialog) {
  for (int i = 0; i < 100; i++) {
    MSG msg;
    // The null window also fetches messages posted to the thread itself, and WM_QUIT is one of
    // these. Removing it here keeps it from ending the message loop of a later test in the same
    // thread.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return !IsWindow(dialog);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
  return false;
}

// This thread's updater dialog: tests running at the same time have dialogs of their own.
HWND OwnDialog() {
  HWND found = nullptr;
  // The callback captures nothing, so the result travels through the LPARAM. Returning TRUE goes
  // on to the next window and FALSE stops at the first match; with no match the result stays null.
  EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM result) -> BOOL {
    char caption[64] = "";
    GetWindowTextA(window, caption, sizeof caption);
    if (strcmp(caption, dialog_caption) != 0) return TRUE;
    *(HWND*)result = window;
    return FALSE;
  }, (LPARAM)&found);
  return found;
}

// zekconv started without arguments: its dialog runs until it closes.
int RunWithoutArguments() {
  char name[] = "zekconv.exe";
  char* argv[] = {name, nullptr};
  // A count of 1 means that only the program name is present, which is the case that opens the
  // dialog.
  return ZekconvMain(1, argv);
}

std::string Field(HWND dialog, int id) {
  char text[512];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

}  // namespace

TEST(UpdaterDialog, ConvertsFromItsFieldsAndClosesWithQuit) {
  TempProgramDir dir;
  Quiet quiet;
  MakeOldInstallation(dir.file("old"));
  HWND dialog = CreateUpdaterDialog();
  ASSERT_TRUE(dialog);
  char caption[64];
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, dialog_caption);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(Field(dialog, IDC_SOURCE_DIR), "C:\\Zek");
  EXPECT_EQ(Field(dialog, IDC_OUTPUT_DIR), "C:\\zek_updated");
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_SOURCE_DIR, EM_GETLIMITTEXT, 0, 0), 259);

  SetDlgItemTextA(dialog, IDC_SOURCE_DIR, dir.file("old").c_str());
  SetDlgItemTextA(dialog, IDC_OUTPUT_DIR, dir.file("new").c_str());
  // SendMessageA returns only after the dialog has handled the click, so the converted files can
  // be checked on the next line without waiting.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED), 0);
  EXPECT_TRUE(FileExists(dir.file("new\\Settings\\zek.cfg")));
  EXPECT_TRUE(quiet.boxes.empty());

  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(QuitAfterClose(dialog));
}

TEST(UpdaterDialog, BlankFieldsAreRefused) {
  TempProgramDir dir;
  Quiet quiet;
  HWND dialog = CreateUpdaterDialog();
  ASSERT_TRUE(dialog);
  // Each field is left blank in turn while the other is filled, so a check of only one of them
  // would give one box instead of two.
  SetDlgItemTextA(dialog, IDC_SOURCE_DIR, dir.file("old").c_str());
  SetDlgItemTextA(dialog, IDC_OUTPUT_DIR, "");
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED), 0);
  SetDlgItemTextA(dialog, IDC_SOURCE_DIR, "");
  SetDlgItemTextA(dialog, IDC_OUTPUT_DIR, dir.file("new").c_str());
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CONVERT, BN_CLICKED), 0);
  EXPECT_EQ(quiet.boxes, std::vector<std::string>(2, "ZEK Updater: Source and Output directories must not be blank"));
  EXPECT_FALSE(FileExists(dir.file("new")));
  // The window's close box ends the dialog like the Close button.
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_TRUE(QuitAfterClose(dialog));
}

TEST(UpdaterDialog, NoArgumentsRunTheDialogUntilItCloses) {
  TempProgramDir dir;
  Quiet quiet;
  // Once the dialog's own loop runs, press Close.
  UINT_PTR timer = SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND dialog = OwnDialog();
    // A tick may come before the dialog exists; the timer is then left running to try again.
    if (!dialog) return;
    KillTimer(nullptr, id);
    // Posted, not sent, so the callback returns first and the dialog's own loop handles the close.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  // Without the timer nothing would press Close and the next call would not return, so the test
  // has to stop here.
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(RunWithoutArguments(), 0);
  EXPECT_EQ(quiet.output, "loading GUI. . .\ndone.\n");
  EXPECT_FALSE(OwnDialog());
}

// Another window holds the keyboard, as the editor does when both run: the dialog takes it when it
// opens and again when clicked, and its keys (Tab) move between its fields.
TEST(UpdaterDialog, TakesTheKeyboardWhenItOpensAndWhenClicked) {
  TempProgramDir dir;
  Quiet quiet;
  // Static, like seen below, so that the timer callback can use it without capturing.
  static HWND other;
  other = CreateWindowExA(0, "EDIT", "editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 600, 200, 100, nullptr, nullptr,
                          nullptr, nullptr);
  ASSERT_TRUE(other);
  // The keyboard is put elsewhere first; otherwise the dialog could seem to take it when it merely
  // had it already.
  SetForegroundWindow(other);
  SetFocus(other);
  static std::vector<std::string> seen;
  seen.clear();
  // Each tick inside the dialog's own loop takes one step and notes where the keyboard is.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
    static int step;
    HWND dialog = OwnDialog();
    if (!dialog) return;
    auto where = [dialog] {
      HWND focus = GetFocus();
      int field = GetDlgCtrlID(focus);
      std::string s = GetForegroundWindow() == dialog ? "front " : "behind ";
      // The control is named only if it lies inside the dialog, since another window's control
      // could carry the same id. A typical result is "front source"; with the other window active
      // it would be "behind outside".
      if (focus && IsChild(dialog, focus)) return s + (field == IDC_SOURCE_DIR ? "source" : field == IDC_OUTPUT_DIR ? "output" : "other");
      return s + "outside";
    };
    switch (step++) {
    case 0:
      seen.push_back(where());
      // The key goes into the queue, so the dialog's loop treats it as keyboard navigation after
      // this callback returns. The move from source to output is therefore noted one tick later.
      PostMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
      break;
    case 1: {
      seen.push_back(where());
      SetForegroundWindow(other);
      SetFocus(other);
      RECT r;
      GetWindowRect(GetDlgItem(dialog, IDC_OUTPUT_DIR), &r);
      // The click is simulated mouse input at the real cursor position, here the middle of the
      // output field. It tests activation by the system, which a message sent to the control would
      // bypass.
      SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
      mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
      break;
    }
    default:
      seen.push_back(where());
      // The counter is static and outlives the test, so it is reset for a repeated run in the same
      // process.
      step = 0;
      KillTimer(nullptr, id);
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  });
  ASSERT_NE(timer, 0u);
  EXPECT_EQ(RunWithoutArguments(), 0);
  DestroyWindow(other);
  // One entry per tick: after opening, after Tab and after the click. If the click did not bring
  // the keyboard back, the third would differ from "front output".
  EXPECT_EQ(seen, (std::vector<std::string>{"front source", "front output", "front output"}));
}

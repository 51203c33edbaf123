// test_wdialog.cpp -- dialogs: the input dialog answered by OK, Cancel, Escape and its close box; the router; a
// dialog's answer to a message at full width; modeless dialogs.
#include "toolkit/wdialog.h"
#include "toolkit/wdialog_res.h"
#include "app/zek.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Runs the input dialog for real and checks what comes back in the caller's buffer, then tests the
// dialog base class through a small dialog that answers one private message. Execute does not
// return until the dialog closes, so the answer has to be arranged before it is called. Only OK
// writes to the buffer; the other ways out leave it as it was.
TEST(InputDialog, OkBringsBackTheEditedText) {
  char buffer[32] = "old name";
  InputAnswer answer;
  AnswerInputDialog("new name", true, &answer);
  InputDialog dialog(nullptr, "ZEK Rename", "Enter the new name:", buffer, sizeof buffer);
  EXPECT_EQ(IDOK, dialog.Execute());
  EXPECT_EQ("ZEK Rename", answer.caption);
  EXPECT_EQ("Enter the new name:", answer.prompt);
  EXPECT_EQ("old name", answer.proposal);
  EXPECT_STREQ("new name", buffer);
  EXPECT_EQ(nullptr, dialog.hwnd);
}

TEST(InputDialog, EveryWayOutButOkKeepsTheBuffer) {
  struct {
    const char* how;
    std::function<void(HWND)> leave;
  } const ways[] = {
      {"Cancel", [](HWND d) { PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }},
      {"Escape", [](HWND d) { PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const auto& way : ways) {
    char buffer[16] = "keep me";
    // The lambda runs inside Execute, while the loop variable it refers to is still alive. Its
    // messages are posted, so they are handled in order: the unknown command first, then the way
    // out. Escape in particular has to pass through the dialog's message loop, which turns the key
    // into a cancel.
    WhenDialogShows([&](HWND d) {
      SetDlgItemTextA(d, IDC_INPUT_EDIT, "typed over");
      PostMessageA(d, WM_COMMAND, 4711, 0);   // any other command changes nothing
      way.leave(d);
    });
    InputDialog dialog(nullptr, "ZEK", "Name:", buffer, sizeof buffer);
    EXPECT_EQ(IDCANCEL, dialog.Execute()) << way.how;
    EXPECT_STREQ("keep me", buffer) << way.how;
  }
}

TEST(InputDialog, LongTextIsCutToTheBuffer) {
  char buffer[8] = "";
  WhenDialogShows([](HWND d) {
    SetDlgItemTextA(d, IDC_INPUT_EDIT, "a text far longer than eight");
    PostMessageA(d, WM_COMMAND, IDOK, 0);
  });
  InputDialog dialog(nullptr, "ZEK", "Name:", buffer, sizeof buffer);
  EXPECT_EQ(IDOK, dialog.Execute());
  // Eight bytes hold seven characters and the terminator, so the cut falls just after the space.
  EXPECT_STREQ("a text ", buffer);
}

// Answers a private message with a value wider than 32 bits, as a dialog answering its
// property grid does.
class AnsweringDialog : public WDialog {
public:
  AnsweringDialog() : WDialog(nullptr, IDD_INPUT) {}
  INT_PTR DialogProc(unsigned message, WPARAM, LPARAM) override {
    if (message == WM_INITDIALOG) inits++;
    if (message != WM_USER + 5) return FALSE;
    // A dialog procedure's return value only says whether the message was handled; the answer
    // travels separately and must be set before TRUE is returned. Cut to 32 bits, this value would
    // arrive as 0x3456789A.
    SetResult((LRESULT)0x123456789ALL);
    return TRUE;
  }
  int inits = 0;
};

TEST(WDialog, ModelessDialogAnswersAtFullWidth) {
  AnsweringDialog d;
  HWND hwnd = d.CreateModeless();
  ASSERT_NE(nullptr, hwnd);
  EXPECT_EQ(hwnd, d.hwnd);
  EXPECT_EQ(1, d.inits);
  EXPECT_EQ((LONG_PTR)&d, GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  EXPECT_EQ((LRESULT)0x123456789ALL, SendMessageA(hwnd, WM_USER + 5, 0, 0));
  DestroyWindow(hwnd);
  EXPECT_EQ(nullptr, d.hwnd);
}

TEST(WDialog, MissingObjectAndMissingResource) {
  // Made first, so that the log line caused by the next call is found in this directory.
  TempProgramDir dir;
  // The last argument, 0, gives the router no object to bind. The dialog still comes up, the
  // failure is logged, and later messages get the answer 0.
  HWND unbound = CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_INPUT), nullptr, WDialog::DialogProcRouter, 0);
  ASSERT_NE(nullptr, unbound);
  EXPECT_NE(std::string::npos, ReadFileBytes(dir.file("zek.log")).find("WDialog failed to initialize"));
  EXPECT_EQ(0, SendMessageA(unbound, WM_USER + 5, 0, 0));
  DestroyWindow(unbound);

  AnsweringDialog noResource;
  noResource.resourceId = 31999;
  // Without the template no window is made, so WM_INITDIALOG never arrives and inits stays 0. The
  // -1 sets this failure apart from IDCANCEL.
  EXPECT_EQ(-1, noResource.Execute());
  EXPECT_EQ(nullptr, noResource.CreateModeless());
  EXPECT_EQ(0, noResource.inits);
}

}  // namespace

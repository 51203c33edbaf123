// test_about.cpp -- the About dialog: its texts from about.txt and thanks.txt or their notes, the version and date
// lines, and the three ways out.
#include "ui/about.h"
#include "ui/about_res.h"
#include "testsupport.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

// Each row writes its files, opens the dialog and compares what the controls held. An empty
// about.txt gives the same note as a missing one, as the third row shows.
TEST(AboutDialog, TextsFromTheProgramDirectory) {
  struct Case {
    const char* about;   // null: no file
    const char* thanks;
    const char *about_shown, *thanks_shown;
  } cases[] = {
      {"Levels for the Quake family.\r\n", "To every mapper.", "Levels for the Quake family.\r\n", "To every mapper."},
      {nullptr, nullptr, "Couldn't locate about.txt :<", "Couldn't locate thanks.txt :<"},
      {"", "x", "Couldn't locate about.txt :<", "x"},
  };
  for (const Case& c : cases) {
    // A new directory for each row keeps the first row's two files from turning up in the second,
    // which needs both missing.
    TempProgramDir home;
    if (c.about) WriteFileBytes(home.file("about.txt"), c.about);
    if (c.thanks) WriteFileBytes(home.file("thanks.txt"), c.thanks);
    std::string caption, title, about, thanks, version, date;
    // Set up before Execute, which returns only once the dialog has closed; the texts are copied
    // out while the controls still exist.
    WhenDialogShows([&](HWND d) {
      char text[64];
      GetWindowTextA(d, text, sizeof text);
      caption = text;
      title = ItemText(d, IDC_ABOUT_TITLE);
      about = ItemText(d, IDC_ABOUT_ABOUTTEXT);
      thanks = ItemText(d, IDC_ABOUT_THANKS);
      version = ItemText(d, IDC_ABOUT_VERSION);
      date = ItemText(d, IDC_ABOUT_DATE);
      PostMessageA(d, WM_COMMAND, IDOK, 0);
    });
    TAboutDlg dialog(nullptr);
    EXPECT_EQ(dialog.Execute(), 0);
    EXPECT_EQ(caption, "About ZEK...");
    EXPECT_EQ(title, "About ZEK...");
    EXPECT_EQ(about, c.about_shown);
    EXPECT_EQ(thanks, c.thanks_shown);
    EXPECT_EQ(version, "Version 1.0e (1.0)");
    EXPECT_EQ(date, "Date:  15-12-2026");
  }
}

TEST(AboutDialog, EscapeEnterAndOkAllClose) {
  TempProgramDir home;
  struct {
    const char* how;
    // Keys go to the control with the focus, as typed ones would, or to the dialog when nothing
    // has it.
    std::function<void(HWND)> leave;
  } const ways[] = {
      {"Escape", [](HWND d) { PostMessageA(GetFocus() ? GetFocus() : d, WM_KEYDOWN, VK_ESCAPE, 0); }},
      {"Enter", [](HWND d) { PostMessageA(GetFocus() ? GetFocus() : d, WM_KEYDOWN, VK_RETURN, 0); }},
      {"OK", [](HWND d) { PostMessageA(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }},
      {"Escape to the dialog", [](HWND d) { SendMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0); }},
  };
  for (const auto& way : ways) {
    bool centred = false;
    WhenDialogShows([&](HWND d) {
      RECT r;
      GetWindowRect(d, &r);
      int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
      // Halving whole numbers can lose a pixel: 301 wide on a 1024 screen runs from 361 to 662,
      // middle 511 against 512.
      centred = abs((r.left + r.right) / 2 - cx / 2) <= 1 && abs((r.top + r.bottom) / 2 - cy / 2) <= 1;
      // Comes after the measuring because the last way sends its key, so the dialog handles it
      // before this call returns.
      way.leave(d);
    });
    TAboutDlg dialog(nullptr);
    EXPECT_EQ(dialog.Execute(), 0) << way.how;
    EXPECT_TRUE(centred) << way.how;
    EXPECT_EQ(dialog.hwnd, nullptr) << way.how;
  }
}

}  // namespace

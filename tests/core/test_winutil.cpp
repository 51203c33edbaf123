// test_winutil.cpp -- the Win32 utilities: shell starts and their failures, bitmaps with the button greys, window
// centring and the focus under the mouse.
#include "core/report.h"
#include "core/prompt.h"
#include "core/shell.h"
#include "toolkit/util.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>

namespace {

// COLORREF keeps red in its lowest byte, so the channels are swapped to compare with DibPixel and
// the colour table: 0x00FF8000 becomes 0x000080FF.
uint32_t Rgb(COLORREF c) { return GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// The pixel (x, y), y from the top, of a 24-bit bottom-up DIB section as 0x00RRGGBB.
uint32_t DibPixel(const DIBSECTION& ds, int x, int y) {
  // The bottom row comes first in memory. With 5 rows of 52 bytes, y = 0 starts at byte 4 * 52 =
  // 208, and x = 2 adds 6. Each pixel is stored blue, green, red.
  const BYTE* p = (const BYTE*)ds.dsBm.bmBits + (ds.dsBm.bmHeight - 1 - y) * ds.dsBm.bmWidthBytes + x * 3;
  return p[2] << 16 | p[1] << 8 | p[0];
}

}  // namespace

// ---------------------------------------------------------------- shell

TEST(ZekShellExecute, StartsTheFileWithParametersAndFolderWithoutWaiting) {
  TempProgramDir home;
  // The batch file writes its first parameter to a relative name, so where the marker appears
  // proves the start folder and what it holds proves the parameter.
  WriteFileBytes(home.file("bats/build.bat"), "@echo %1> started.txt\r\n");
  WriteFileBytes(home.file("maps/x"), "");
  EXPECT_EQ(Zek_ShellExecute(nullptr, nullptr, SysPath("bats\\build.bat").c_str(), "e1m1",
                             home.file("maps").c_str(), SW_HIDE),
            1);
  std::string marker = home.file("maps/started.txt");
  // The call doesn't wait for the batch file, so poll for up to 200 * 50 ms = 10 seconds. The text
  // is awaited, not the file, because the redirection creates the file before echo fills it.
  for (int i = 0; i < 200 && ReadFileBytes(marker).find("e1m1") == std::string::npos; i++) Sleep(50);
  EXPECT_EQ(ReadFileBytes(marker).substr(0, 4), "e1m1");
  EXPECT_FALSE(FileExists(home.file("zek.log")));
}

TEST(ZekShellExecute, MissingBatchFileIsReportedAsNotFound) {
  TempProgramDir home;
  EXPECT_EQ(Zek_ShellExecute(nullptr, nullptr, SysPath("bats\\missing.bat").c_str(), "e1m1",
                             home.dir().c_str(), SW_SHOW),
            0);
  // The whole log is compared, so a second message would fail the test too.
  EXPECT_EQ(ReadFileBytes(home.file("zek.log")), "*** ShellExecute failed: File not found\r\n");
}

// ---------------------------------------------------------------- pak check

TEST(VerifyPakWin32, FileHeldOpenElsewhereCannotBeOpened) {
  TempProgramDir home;
  std::string name = home.file("pak0.pak");
  // The length is given because the zero bytes would end a C string early. The 12 bytes are a pak
  // header whose directory starts at offset 12 and has length 0.
  WriteFileBytes(name, std::string("PACK\x0c\0\0\0\0\0\0\0", 12));
  // Share mode 0 refuses every other open of the file until this handle is closed.
  HANDLE held = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  ScriptedPrompts prompts;
  EXPECT_FALSE(VerifyPak(name.c_str()));
  // Released before the assertions, since a failing ASSERT returns at once and would leave the
  // file locked.
  CloseHandle(held);
  ASSERT_EQ(prompts.boxes.size(), 1u);
  EXPECT_EQ(prompts.boxes[0].text, "Unable to open pak file\n" + name);
  EXPECT_EQ(prompts.boxes[0].caption, "ZEK Loader");
  // The same file now passes, so the refusal above came from the lock and not from the contents.
  EXPECT_TRUE(VerifyPak(name.c_str()));
}

// ---------------------------------------------------------------- bitmaps

TEST(BitmapFile, ButtonGreysTakeTheSystemColoursInEveryPaddedRow) {
  TempProgramDir home;
  // 17 pixels make 51 bytes a row, padded to 52. Each column has its own colour.
  const uint32_t columns[] = {0xC0C0C0, 0x808080, 0xDFDFDF, 0xBFBFBF, 0xC0C0BF, 0xC1C0C0, 0x000000,
                              0xFFFFFF, 0x123456, 0xC08080, 0x7F7F7F, 0xDEDEDE, 0xE0E0E0, 0xC0C0C0,
                              0x808080, 0xDFDFDF, 0xC0C0C0};
  // Some columns miss a button grey by one step, such as 0xBFBFBF and 0xC1C0C0, to show that only
  // exact matches are replaced. All rows are alike, so a wrong row stride shows up as shifted
  // colours.
  WriteFileBytes(home.file("b.bmp"), MakeBmp24(17, 5, [&](int x, int) { return columns[x]; }));
  const uint32_t face = Rgb(GetSysColor(COLOR_3DFACE)), shadow = Rgb(GetSysColor(COLOR_3DSHADOW)),
                 light = Rgb(GetSysColor(COLOR_3DLIGHT));

  // The run with flags 0 expects every pixel unchanged.
  for (int flags : {0, (int)BITMAP_SYSCOLORS}) {
    SCOPED_TRACE(flags);
    HBITMAP bmp = load_bitmap(Path("b.bmp"), flags);
    ASSERT_NE(bmp, nullptr);
    DIBSECTION ds = {};
    // GetObject fills the full DIBSECTION only for a DIB section; a device-dependent bitmap
    // returns the smaller BITMAP size. DibPixel needs the bits pointer this guarantees.
    ASSERT_EQ(GetObjectA(bmp, sizeof ds, &ds), (int)sizeof ds);
    EXPECT_EQ(ds.dsBmih.biBitCount, 24);
    EXPECT_EQ(ds.dsBmih.biCompression, (DWORD)BI_RGB);
    EXPECT_EQ(ds.dsBmih.biWidth, 17);
    EXPECT_EQ(ds.dsBmih.biHeight, 5);  // bottom-up
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 52);
    for (int y = 0; y < 5; y++) {
      for (int x = 0; x < 17; x++) {
        uint32_t want = columns[x];
        // Each choice tests the file's colour once. A face colour that happens to be 0x808080 must
        // not be turned into the shadow colour in a second step.
        if (flags) want = want == 0xC0C0C0 ? face : want == 0x808080 ? shadow : want == 0xDFDFDF ? light : want;
        ASSERT_EQ(DibPixel(ds, x, y), want) << "pixel " << x << "," << y;
      }
    }
    DeleteObject(bmp);
  }
}

TEST(BitmapFile, NotABitmapGivesNull) {
  TempProgramDir home;
  WriteFileBytes(home.file("text.bmp"), "not a bitmap at all");
  EXPECT_EQ(load_bitmap(Path("text.bmp"), BITMAP_SYSCOLORS), nullptr);
  EXPECT_EQ(load_bitmap(Path("missing.bmp"), BITMAP_SYSCOLORS), nullptr);
  EXPECT_FALSE(FileExists(home.file("zek.log")));
}

// ---------------------------------------------------------------- windows

namespace {

// A plain window class for the test's frame, client and view.
const char* PlainClass() {
  // The static initialiser registers the class on the first call only; registering the same name
  // again would fail.
  static const char* name = [] {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ZEK_TEST_PLAIN";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// Without a parent the window is a borderless popup, so its client area starts at its top left
// corner and child positions simply add up to screen positions.
HWND Make(const char* cls, HWND parent, int x, int y, int w, int h) {
  DWORD style = WS_VISIBLE | (parent ? WS_CHILD : WS_POPUP);
  return CreateWindowExA(0, cls, "", style, x, y, w, h, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TEST(CenterWindow, MiddleOfTheScreenSizeKept) {
  HWND w = Make(PlainClass(), nullptr, 3, 7, 301, 201);
  ASSERT_NE(w, nullptr);
  CenterWindow(w);
  RECT r;
  GetWindowRect(w, &r);
  // Halving drops the remainder: 301 / 2 is 150, so on a screen 1920 wide the left edge is 960 -
  // 150 = 810.
  EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - 150);
  EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - 100);
  EXPECT_EQ(r.right - r.left, 301);
  EXPECT_EQ(r.bottom - r.top, 201);
  DestroyWindow(w);
}

TEST(SetFocusUnderMouse, ChildrenAndGrandchildrenOfTheClientOnly) {
  // frame: tool bar across the top, the client below; in the client a view holding a control
  // with its own child, and a tool window that is itself the client's child.
  HWND frame = Make(PlainClass(), nullptr, 100, 100, 600, 400);
  HWND toolbar = Make("EDIT", frame, 0, 0, 600, 30);
  HWND mdiclient = Make(PlainClass(), frame, 0, 30, 600, 370);
  HWND view = Make(PlainClass(), mdiclient, 0, 0, 300, 300);
  HWND control = Make("EDIT", view, 10, 10, 150, 100);
  HWND deep = Make("EDIT", control, 10, 10, 50, 30);
  HWND tool = Make("EDIT", mdiclient, 350, 0, 200, 200);
  ASSERT_TRUE(frame && toolbar && mdiclient && view && control && deep && tool);
  SetForegroundWindow(frame);

  struct Case {
    const char* name;
    POINT at;  // frame coordinates
    HWND except;
    bool moved;
    HWND focused;
  } cases[] = {
      {"control in a view", {100, 100}, nullptr, true, control},
      {"the view itself", {250, 250}, nullptr, true, view},
      {"tool window", {400, 100}, nullptr, true, tool},
      {"tool window is the caller", {400, 100}, tool, false, nullptr},
      {"tool bar", {100, 10}, nullptr, false, nullptr},
      {"a control's child", {40, 60}, nullptr, false, nullptr},
      {"the client itself", {580, 380}, nullptr, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with the focus on the frame, so a refused move is recognised by the focus
    // still being there.
    SetFocus(frame);
    // The frame stands at (100, 100) on the screen. The point (40, 60) of the grandchild case is
    // (40, 30) in the client and view and (30, 20) in the control, which lies inside its child.
    ASSERT_TRUE(SetCursorPos(100 + c.at.x, 100 + c.at.y));
    EXPECT_EQ(SetFocusUnderMouseIn(mdiclient, c.except), c.moved);
    EXPECT_EQ(GetFocus(), c.moved ? c.focused : frame);
  }
  // Before the frame has made its MDI client nothing takes the focus.
  SetFocus(frame);
  // This is the screen point of the first case, where the control took the focus, so only the null
  // client can explain the refusal.
  SetCursorPos(200, 200);
  EXPECT_FALSE(SetFocusUnderMouse(nullptr));
  EXPECT_EQ(GetFocus(), frame);
  DestroyWindow(frame);
}

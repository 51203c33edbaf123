// test_texture_windows.cpp -- the palette window's grid and status text, and image files opened
// in image views sized to the image.
#include "app/imageopen.h"
#include "core/settings.h"
#include "imagefixtures.h"
#include "statusbartest.h"
#include "testsupport.h"
#include "toolkit/palettewin.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The colour drawn at a point of a window's client area.
COLORREF ClientPixel(HWND hwnd, int x, int y) {
  // WindowPixel counts from the outer corner of the window, not from its client area. Going
  // through screen coordinates and subtracting the window's corner adds the width of the border
  // and the height of the caption.
  RECT w;
  GetWindowRect(hwnd, &w);
  POINT p = {x, y};
  ClientToScreen(hwnd, &p);
  return WindowPixel(hwnd, p.x - w.left, p.y - w.top);
}

// The window resized so that its client area is w x h.
void SetClientSize(HWND hwnd, int w, int h) {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // The outer size less the client size is what the frame takes, and that is added to the wanted
  // size. With an outer width of 168 around a client width of 160, asking for 250 gives an outer
  // width of 258.
  SetWindowPos(hwnd, nullptr, 0, 0, window.right - window.left + w - client.right,
               window.bottom - window.top + h - client.bottom, SWP_NOMOVE | SWP_NOZORDER);
}

SIZE ClientSize(HWND hwnd) {
  RECT r;
  // A client rectangle starts at 0,0, so its right and bottom are the width and height.
  GetClientRect(hwnd, &r);
  return SIZE{r.right, r.bottom};
}

}  // namespace

TEST(PaletteWindow, CellsTileAnOddClientArea) {
  for (int a = 0; a < 16; a++)
    for (int i = 0; i < 16; i++) {
      // Neither side divides evenly by 16: 100 / 16 = 6.25 and 50 / 16 = 3.125, so cells are 6 or
      // 7 wide and 3 or 4 high. The edge checks below make sure that the rounding leaves no gap or
      // overlap between neighbours.
      RECT r = Palette_CellRect(a, i, 100, 50);
      int w = r.right - r.left, h = r.bottom - r.top;
      EXPECT_TRUE(w == 6 || w == 7) << a << "," << i;
      EXPECT_TRUE(h == 3 || h == 4) << a << "," << i;
      if (i < 15) {
        EXPECT_EQ(r.right, Palette_CellRect(a, i + 1, 100, 50).left);
      }
      if (a < 15) {
        EXPECT_EQ(r.bottom, Palette_CellRect(a + 1, i, 100, 50).top);
      }
    }
  EXPECT_EQ(Palette_CellRect(15, 15, 100, 50).right, 100);
  EXPECT_EQ(Palette_CellRect(15, 15, 100, 50).bottom, 50);
  // The index is row * 16 + column, so the last cell is 15 * 16 + 15 = 255.
  EXPECT_EQ(Palette_CellIndex(99, 49, 100, 50), 255);
  EXPECT_EQ(Palette_CellIndex(0, 0, 100, 50), 0);
  // x 150 is held to column 15 and y -20 to row 0, which gives 0 * 16 + 15 = 15.
  EXPECT_EQ(Palette_CellIndex(150, -20, 100, 50), 15);  // a captured drag outside names the nearest cell
}

TEST(PaletteWindow, DrawsThePaletteAndNamesTheColourUnderTheMouse) {
  TestFrame frame;
  UseCaptionMetrics();
  StatusBar bar;
  for (int k = 0; k < 256; k++) {
    set.palette[k * 3] = (unsigned char)k;
    set.palette[k * 3 + 1] = (unsigned char)(255 - k);
    set.palette[k * 3 + 2] = (unsigned char)(k / 2);
  }
  PaletteWindow w(frame.clientHwnd(), "Palette");
  EXPECT_EQ(w.width, 275);
  ASSERT_TRUE(w.Create(true));
  // A client area of 160 x 160 makes each cell 10 x 10, so the offset of 5 used below lands inside
  // the cell, away from its edges.
  SetClientSize(w.hwnd, 160, 160);
  UpdateWindow(w.hwnd);
  PumpMessages();
  for (int k : {0, 35, 255}) {
    RECT cell = Palette_CellRect(k / 16, k % 16, 160, 160);
    EXPECT_EQ(ClientPixel(w.hwnd, cell.left + 5, cell.top + 5), RGB(k, 255 - k, k / 2)) << k;
  }
  SendMessageA(w.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(159, 159));
  EXPECT_EQ(StatusBar::Message(), "Palette Index: 255 (#FF007F)");
  // x 35 is column 3 and y 15 is row 1, so the index is 16 + 3 = 19. Its colour is 19, 255 - 19 =
  // 236 and 19 / 2 = 9, in hexadecimal 13, EC and 09.
  SendMessageA(w.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(35, 15));
  EXPECT_EQ(StatusBar::Message(), "Palette Index: 19 (#13EC09)");
}

TEST(ImageView, APngOpensAtItsOwnSizeAndDoubleClickRestoresIt) {
  TestFrame frame;
  UseCaptionMetrics();
  TempProgramDir home;
  std::vector<unsigned char> rows;
  // Wider than the system's smallest captioned window.
  for (int y = 0; y < 96; y++)
    for (int x = 0; x < 160; x++) rows.insert(rows.end(), {(unsigned char)(x < 80 ? 200 : 10), 30, (unsigned char)(y * 2)});
  std::string png = home.file("pic.png");
  WriteFileBytes(png, MakePNG(160, 96, 2, 8, rows));
  ImageView* one = OpenImageView(frame.clientHwnd(), png.c_str());
  ASSERT_TRUE(one);
  SIZE s = ClientSize(one->hwnd);
  EXPECT_EQ(s.cx, 160);
  EXPECT_EQ(s.cy, 96);
  char caption[300];
  GetWindowTextA(one->hwnd, caption, sizeof caption);
  EXPECT_EQ(std::string(caption), png);
  UpdateWindow(one->hwnd);
  // Red tells the left half from the right and blue grows with the row, so a shifted, flipped or
  // mirrored picture would fail: row 10 has blue 20, and row 90 has blue 180.
  EXPECT_EQ(ClientPixel(one->hwnd, 5, 10), RGB(200, 30, 20));
  EXPECT_EQ(ClientPixel(one->hwnd, 120, 90), RGB(10, 30, 180));

  // The view is first made larger than the image, so that the double click has a size to restore.
  SetClientSize(one->hwnd, 250, 170);
  EXPECT_EQ(ClientSize(one->hwnd).cx, 250);
  SendMessageA(one->hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(ClientSize(one->hwnd).cx, 160);
  EXPECT_EQ(ClientSize(one->hwnd).cy, 96);

  // A second view lives on when the first one closes.
  ImageView* two = OpenImageView(frame.clientHwnd(), png.c_str());
  ASSERT_TRUE(two);
  SendMessageA(frame.clientHwnd(), WM_MDIDESTROY, (WPARAM)one->hwnd, 0);
  PumpMessages();
  ASSERT_TRUE(IsWindow(two->hwnd));
  // UpdateWindow paints only when some area is marked invalid. Without this line the pixel below
  // could be left from a painting done before the first view was closed.
  InvalidateRect(two->hwnd, nullptr, FALSE);
  UpdateWindow(two->hwnd);
  EXPECT_EQ(ClientPixel(two->hwnd, 120, 90), RGB(10, 30, 180));
  SendMessageA(frame.clientHwnd(), WM_MDIDESTROY, (WPARAM)two->hwnd, 0);

  WriteFileBytes(home.file("notes.txt"), "not an image");
  // A file that cannot be read as an image gives a null view.
  EXPECT_FALSE(OpenImageView(frame.clientHwnd(), home.file("notes.txt").c_str()));
}

// test_wstatus.cpp -- the status bar: part layout, part rectangles, texts, frames and the memory bitmap, and
// what it draws.
#include "toolkit/wstatus.h"
#include "toolkit_fixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(StatusLayout, PartsFromTheRightEdge) {
  struct {
    std::vector<int> widths;
    int barWidth;
    std::vector<int> lefts;
    int part0Right;
  } const cases[] = {
      {{0}, 300, {0}, 300},                           // one part spans the bar
      {{0, 50, 30}, 300, {0, 218, 270}, 216},
      {{100, 40}, 200, {0, 160}, 158},                // part 0's own width does not count
      {{0, 200, 150}, 300, {0, -52, 150}, -54},       // too wide: part 0 goes below nothing
  };
  for (const auto& c : cases) {
    std::vector<int> lefts(c.widths.size());
    EXPECT_EQ(c.part0Right, Status_LayoutParts(c.widths.data(), (int)c.widths.size(), c.barWidth, lefts.data()));
    EXPECT_EQ(c.lefts, lefts);
  }
}

class StatusBar : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(owner.Create(true)); }
  RECT Client() {
    RECT r;
    GetClientRect(owner.hwnd, &r);
    return r;
  }
  TestWindow owner{"status", 500, 300};
};

TEST_F(StatusBar, PartRectanglesAndTexts) {
  WStatus status(owner.hwnd, 3);
  status.SetFont((HFONT)GetStockObject(DEFAULT_GUI_FONT));
  status.SetPart(1, 60, false, false);
  status.SetPart(2, 4, true, true);
  status.SetPart(7, 10, false, false);   // out of range: nothing
  status.SetText("Ready", true);
  status.SetText(1, "grid 8", true);

  RECT c = Client(), bar;
  status.GetRect(&bar);
  EXPECT_EQ(c.bottom - STATUS_HEIGHT, bar.top);
  EXPECT_EQ(c.bottom, bar.bottom);
  EXPECT_EQ(c.right, bar.right);

  int w2 = status.parts[2].width;
  EXPECT_GT(w2, 4);   // four letters "W" of the font
  RECT p2, p1, p0;
  status.GetPartRect(2, &p2);
  status.GetPartRect(1, &p1);
  status.GetPartRect(0, &p0);
  EXPECT_EQ(c.right - w2, p2.left);
  EXPECT_EQ(c.right, p2.right);
  EXPECT_EQ(p2.left - 2 - 60, p1.left);
  EXPECT_EQ(p1.left + 60, p1.right);
  EXPECT_EQ(bar.top, p1.top);
  EXPECT_EQ(0, p0.left);
  EXPECT_EQ(0, p0.right);   // its set width, not the room it takes
  EXPECT_STREQ("Ready", status.parts[0].text);
  EXPECT_STREQ("grid 8", status.parts[1].text);
}

TEST_F(StatusBar, LongTextIsCutTo127) {
  WStatus status(owner.hwnd, 0);
  EXPECT_EQ(1, status.count);
  std::string text(200, 'x');
  status.SetText(text.c_str(), false);
  EXPECT_EQ(std::string(127, 'x'), status.parts[0].text);
  status.SetText(5, "ignored", false);
}

bool AnyPixelOf(HDC dc, RECT r, COLORREF colour) {
  for (int y = r.top; y < r.bottom; y++)
    for (int x = r.left; x < r.right; x++)
      if (GetPixel(dc, x, y) == colour) return true;
  return false;
}

TEST_F(StatusBar, FramesTextAndTheWindowCopy) {
  COLORREF face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
  ASSERT_NE(face, shadow);
  WStatus status(owner.hwnd, 3);
  status.SetFont((HFONT)GetStockObject(DEFAULT_GUI_FONT));
  status.SetPart(1, 80, false, true);
  status.SetPart(2, 40, false, false);
  status.SetText(0, "File [x.map] processed...", false);
  status.SetText(1, "128 64", false);
  status.DrawStatusBar();
  HDC mem = status.memDC;
  int l1 = status.parts[1].left, l2 = status.parts[2].left;

  EXPECT_EQ(face, GetPixel(mem, 1, 0));              // above the frames
  EXPECT_EQ(shadow, GetPixel(mem, 0, 10));           // part 0 is always framed
  EXPECT_EQ(shadow, GetPixel(mem, l2, 10));          // part 2 framed
  EXPECT_EQ(face, GetPixel(mem, l1, 10));            // part 1 has no frame
  EXPECT_TRUE(AnyPixelOf(mem, RECT{5, 3, l1 - 4, 17}, GetSysColor(COLOR_BTNTEXT)));

  // What the window shows is the memory picture.
  RECT bar;
  status.GetRect(&bar);
  HDC dc = GetDC(owner.hwnd);
  EXPECT_EQ(shadow, GetPixel(dc, l2, bar.top + 10));
  ReleaseDC(owner.hwnd, dc);

  // Sized to its text, part 1 gets a frame.
  status.SizePartToText(1);
  EXPECT_FALSE(status.parts[1].noFrame);
  EXPECT_GT(status.parts[1].width, 8);
  EXPECT_EQ(shadow, GetPixel(mem, status.parts[1].left, 10));
}

// A part sized to its text grows with it only up to its cap; a text too wide for the cap keeps
// its two ends around "...", and the parts beside it keep their places.
TEST_F(StatusBar, TextSizedPartStopsAtItsCapAndShortensInTheMiddle) {
  WStatus status(owner.hwnd, 3);
  status.SetPart(1, 40, false, false);
  status.SetPartCap(2, 120, false);
  status.SetTextSized(2, "e1m1");
  EXPECT_STREQ(status.parts[2].text, "e1m1");
  EXPECT_LT(status.parts[2].width, 120);
  std::string longName = "start_" + std::string(200, 'x') + "_end";
  status.SetTextSized(2, longName.c_str());
  std::string shown = status.parts[2].text;
  EXPECT_LE(status.parts[2].width, 120);
  EXPECT_GT(status.parts[2].width, 100) << "as much of the name as the cap holds";
  EXPECT_EQ(shown.substr(0, 6), "start_") << shown;
  EXPECT_EQ(shown.substr(shown.size() - 4), "_end") << shown;
  EXPECT_NE(shown.find("..."), std::string::npos) << shown;
  EXPECT_EQ(status.parts[1].left, Client().right - status.parts[2].width - 2 - 40) << "part 0 keeps the rest";
  EXPECT_EQ(status.parts[1].width, 40);
  // Without a cap the part takes what its text needs.
  status.SetPartCap(2, 0, false);
  status.SetTextSized(2, "a long name that is wider than the cap was");
  EXPECT_STREQ(status.parts[2].text, "a long name that is wider than the cap was");
  EXPECT_GT(status.parts[2].width, 120);
}

TEST_F(StatusBar, MemoryBitmapKeptUntilTheSizeChanges) {
  WStatus status(owner.hwnd, 2);
  status.DrawStatusBar();
  HBITMAP first = status.memBitmap;
  ASSERT_NE(nullptr, first);
  status.Redraw();
  EXPECT_EQ(first, status.memBitmap);
  SetWindowPos(owner.hwnd, nullptr, 0, 0, 420, 300, SWP_NOMOVE | SWP_NOZORDER);
  status.Redraw();
  EXPECT_NE(first, status.memBitmap);
  BITMAP info;
  GetObjectA(status.memBitmap, sizeof info, &info);
  EXPECT_EQ(Client().right, info.bmWidth);
  EXPECT_EQ(STATUS_HEIGHT, info.bmHeight);
}

TEST_F(StatusBar, ImagePartShowsItsStripImage) {
  // A strip of two 8-pixel images: red, then green.
  HDC dc = GetDC(owner.hwnd);
  HBITMAP strip = CreateCompatibleBitmap(dc, 16, 16);
  HDC s = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(s, strip);
  RECT red = {0, 0, 8, 16}, green = {8, 0, 16, 16};
  HBRUSH r = CreateSolidBrush(RGB(255, 0, 0)), g = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(s, &red, r);
  FillRect(s, &green, g);
  SelectObject(s, old);
  DeleteDC(s);
  DeleteObject(r);
  DeleteObject(g);
  ReleaseDC(owner.hwnd, dc);

  WStatus status(owner.hwnd, 2);
  status.SetBmp(strip, 8);
  status.SetPart(1, 40, false, false);
  status.SetPartBmp(1, 1);
  status.DrawStatusBar();
  int left = status.parts[1].left, right = left + 40;
  int at = right - (right - left) / 2 - 4;
  EXPECT_EQ(RGB(0, 255, 0), GetPixel(status.memDC, at, 5));
  EXPECT_EQ(RGB(0, 255, 0), GetPixel(status.memDC, at + 7, 17));
  EXPECT_NE(RGB(0, 255, 0), GetPixel(status.memDC, at + 8, 5));
}

// The bitmap is drawn again only when something it shows has changed: after each change the
// kept picture must be the one a bar drawn from scratch in the same state makes.
TEST_F(StatusBar, KeptPictureFollowsEveryChange) {
  static const HFONT gui = (HFONT)GetStockObject(DEFAULT_GUI_FONT), ansi = (HFONT)GetStockObject(ANSI_VAR_FONT);
  struct state_t {
    HFONT font = gui;
    int width = 60;
    bool noFrame = false;
    const char* text = "Ready";
    const char* readout = "128 64";
    int ownerWidth = 500;
  };
  auto draw = [&](WStatus& bar, const state_t& s) {
    SetWindowPos(owner.hwnd, nullptr, 0, 0, s.ownerWidth, 300, SWP_NOMOVE | SWP_NOZORDER);
    if (bar.font != s.font) bar.SetFont(s.font);
    bar.SetPart(1, s.width, false, s.noFrame);
    bar.SetText(0, s.text, false);
    bar.SetText(1, s.readout, false);
    bar.DrawStatusBar();
  };
  auto picture = [&](WStatus& bar) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < STATUS_HEIGHT; y++)
      for (int x = 0; x < Client().right; x++) pixels.push_back(GetPixel(bar.memDC, x, y));
    return pixels;
  };
  const struct {
    const char* change;
    void (*apply)(state_t&);
  } changes[] = {
      {"the same state again", [](state_t&) {}},
      {"a new text", [](state_t& s) { s.text = "Moved selected brushes..."; }},
      {"a new text in a framed part", [](state_t& s) { s.readout = "-4096 12"; }},
      {"a text wider than its part", [](state_t& s) { s.readout = "a readout far wider than its sixty pixels"; }},
      {"two texts at once", [](state_t& s) { s.text = "Undo...", s.readout = ""; }},
      {"a wider part", [](state_t& s) { s.width = 90; }},
      {"a part losing its frame", [](state_t& s) { s.noFrame = true; }},
      {"a narrower owner", [](state_t& s) { s.ownerWidth = 420; }},
  };
  for (const auto& c : changes) {
    WStatus kept(owner.hwnd, 2);
    state_t s;
    draw(kept, s);
    c.apply(s);
    draw(kept, s);
    WStatus fresh(owner.hwnd, 2);
    draw(fresh, s);
    EXPECT_TRUE(picture(kept) == picture(fresh)) << c.change;
  }
  // A font of other letters is drawn at once, even with the same texts.
  WStatus kept(owner.hwnd, 2);
  state_t s;
  draw(kept, s);
  auto before = picture(kept);
  s.font = ansi;
  draw(kept, s);
  WStatus fresh(owner.hwnd, 2);
  draw(fresh, s);
  EXPECT_TRUE(picture(kept) == picture(fresh)) << "a new font";
  EXPECT_FALSE(picture(kept) == before) << "the two fonts must draw the text apart";
}

}  // namespace

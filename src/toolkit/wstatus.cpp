// wstatus.cpp -- the status bar: part layout, drawing into the memory bitmap, texts and images.
#include "wstatus.h"
#include <cstdio>
#include <cstring>

// Keeps the wanted state of the bar in parts and, in drawn, a copy of what the bitmap shows. Most
// setters change parts alone; DrawStatusBar compares the two, then repaints changed texts or
// composes the whole bar before copying it to the owner. Composing also works out the positions
// that later partial repaints and GetPartRect use. A change of font or strip must empty drawn, as
// the comparison doesn't see those two.
WStatus* status = nullptr;

// Works leftwards from the right edge; widths[0] does not affect the result. With widths 0, 50, 30
// in a bar of 200, part 2 starts at 170, part 1 runs from 118 to 168, and part 0 ends at 116.
// lefts needs room for one entry even when count is 0.
int Status_LayoutParts(const int* widths, int count, int barWidth, int* lefts) {
  lefts[0] = 0;
  if (count <= 1) return barWidth;
  int right = barWidth, left = barWidth - widths[count - 1];
  for (int i = count - 1; i >= 1; i--) {
    lefts[i] = left;
    right -= widths[i] + 2;
    left -= widths[i - 1] + 2;
  }
  return right;
}

// At least one part exists, since part 0 is used without a check. The bitmap is left to the first
// DrawStatusBar.
WStatus::WStatus(HWND owner_, int n)
    : owner(owner_), memDC(nullptr), memBitmap(nullptr), font(nullptr), strip(nullptr), imageWidth(0),
      bar{0, 0, 0, 0}, count(n < 1 ? 1 : n), memWidth(0), memOldBitmap(nullptr), part0Right(0) {
  parts = new part_t[count];
  for (int i = 0; i < count; i++) parts[i] = {0, 0, false, -1, 0, ""};
}

WStatus::~WStatus() {
  if (memDC) {
    // A bitmap can't be deleted while selected into a DC, so the original one goes back in first.
    SelectObject(memDC, memOldBitmap);
    DeleteDC(memDC);
  }
  if (memBitmap) DeleteObject(memBitmap);
  if (font) DeleteObject(font);
  if (strip) DeleteObject(strip);
  delete[] parts;
}

// The bar takes ownership of the font and deletes it when replaced or destroyed; passing the same
// handle again keeps it.
void WStatus::SetFont(HFONT f) {
  if (font && font != f) DeleteObject(font);
  font = f;
  drawn.clear();
}

int WStatus::TextWidth(const char* text) {
  HDC dc = GetDC(owner);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SIZE size = {0, 0};
  GetTextExtentPoint32A(dc, text, (int)strlen(text), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(owner, dc);
  return size.cx;
}

void WStatus::SetPart(int index, int n, bool inChars, bool noFrame) {
  if (index < 0 || index >= count) return;
  parts[index].noFrame = noFrame;
  // A width in characters is measured now, with the current font, so SetFont has to come first; a
  // later font change does not rescale it.
  parts[index].width = inChars ? n * TextWidth("W") : n;
}

void WStatus::SetPartBmp(int index, int image) {
  if (index < 0 || index >= count) return;
  parts[index].image = image;
}

// The strip belongs to the bar from here on. Its images lie side by side, width pixels apiece.
void WStatus::SetBmp(HBITMAP s, int width) {
  if (strip && strip != s) DeleteObject(strip);
  strip = s;
  imageWidth = width;
  drawn.clear();
}

void WStatus::SetText(int index, const char* text, bool redraw) {
  if (index < 0 || index >= count) return;
  // The text goes through "%s" so that percent signs in it stay literal; what exceeds 127
  // characters is cut.
  snprintf(parts[index].text, sizeof parts[index].text, "%s", text ? text : "");
  if (redraw) DrawStatusBar();
}

// A text part needs its text's width and 4 pixels either side.
enum { TEXT_MARGINS = 8 };

void WStatus::SizePartToText(int index) {
  if (index < 0 || index >= count) return;
  int width = TextWidth(parts[index].text) + TEXT_MARGINS;
  parts[index].width = parts[index].cap && width > parts[index].cap ? parts[index].cap : width;
  parts[index].noFrame = false;
  DrawStatusBar();
}

void WStatus::SetPartCap(int index, int n, bool inChars) {
  if (index < 0 || index >= count) return;
  parts[index].cap = inChars ? n * TextWidth("W") : n;
}

void WStatus::SetTextSized(int index, const char* text) {
  if (index < 0 || index >= count) return;
  if (!text) text = "";
  char* shown = parts[index].text;
  int size = (int)sizeof parts[index].text;
  int length = (int)strlen(text);
  snprintf(shown, size, "%s", text);
  int cap = parts[index].cap;
  // Drop one letter at a time from the middle until the text and its "..." fit.
  if (cap && (length >= size || TextWidth(text) + TEXT_MARGINS > cap)) {
    // The odd letter goes to the head: "abcdefgh" first becomes "abcd...fgh". Starting at size - 4
    // leaves room for the dots and the terminator. If even "..." is too wide, it stays and the
    // part is held to its cap.
    for (int keep = length < size - 4 ? length - 1 : size - 4; keep >= 0; keep--) {
      int head = (keep + 1) / 2, tail = keep / 2;
      snprintf(shown, size, "%.*s...%s", head, text, text + length - tail);
      if (TextWidth(shown) + TEXT_MARGINS <= cap) break;
    }
  }
  SizePartToText(index);
}

void WStatus::GetRect(RECT* r) { *r = bar; }

// The rectangle is in the owner's client coordinates as of the last DrawStatusBar; a bad index
// leaves r untouched.
void WStatus::GetPartRect(int index, RECT* r) {
  if (index < 0 || index >= count) return;
  *r = bar;
  r->left = parts[index].left;
  r->right = r->left + parts[index].width;
}

bool WStatus::LayoutAsDrawn() const {
  if (drawn.empty()) return false;
  for (int i = 0; i < count; i++) {
    const part_t &p = parts[i], &d = drawn[i];
    // Texts are left out because they can be repainted singly; left needs no test, as it follows
    // from the widths and the bar's width.
    if (p.width != d.width || p.noFrame != d.noFrame || p.image != d.image) return false;
  }
  return true;
}

RECT WStatus::PartBox(int index) const {
  // Part 0 ends where the layout left off, not at its own width. The box is in bitmap coordinates.
  int right = index ? parts[index].left + parts[index].width : part0Right;
  return RECT{parts[index].left, 2, right, STATUS_HEIGHT};
}

HGDIOBJ WStatus::PrepareText() {
  HGDIOBJ oldFont = font ? SelectObject(memDC, font) : nullptr;
  SetTextColor(memDC, GetSysColor(COLOR_BTNTEXT));
  SetBkMode(memDC, TRANSPARENT);
  return oldFont;
}

// Part 0 is always framed.
void WStatus::FramePart(int index, HBRUSH shadow) {
  RECT box = PartBox(index);
  if (!index || !parts[index].noFrame) FrameRect(memDC, &box, shadow);
}

// A text is clipped to its part's box, which is what lets one part be drawn again alone.
void WStatus::DrawContent(HDC stripDC, int index) {
  RECT r = PartBox(index);
  if (parts[index].image < 0) {
    r.left += 5;
    DrawTextA(memDC, parts[index].text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  } else if (stripDC) {
    // Centres the image: a box from 100 to 120 with 16-pixel images gives 120 - 10 - 8 = 102.
    int at = r.right - (r.right - r.left) / 2 - imageWidth / 2;
    BitBlt(memDC, at, 2, imageWidth, 16, stripDC, parts[index].image * imageWidth, 0, SRCCOPY);
  }
}

void WStatus::ComposeParts(HDC dc, int W) {
  RECT all = {0, 0, W, STATUS_HEIGHT};
  FillRect(memDC, &all, GetSysColorBrush(COLOR_BTNFACE));
  std::vector<int> widths((size_t)count), lefts((size_t)count);
  for (int i = 0; i < count; i++) widths[(size_t)i] = parts[i].width;
  // The layout must come before the frames and contents, since PartBox reads the positions stored
  // here.
  part0Right = Status_LayoutParts(widths.data(), count, W, lefts.data());
  for (int i = 0; i < count; i++) parts[i].left = lefts[(size_t)i];
  HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
  for (int i = count - 1; i >= 0; i--) FramePart(i, shadow);
  HGDIOBJ oldFont = PrepareText();
  HDC stripDC = strip ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ oldStrip = stripDC ? SelectObject(stripDC, strip) : nullptr;
  for (int i = 0; i < count; i++) DrawContent(stripDC, i);
  if (stripDC) {
    // The strip is taken out of the temporary DC because it outlives it and must be selectable
    // again at the next compose.
    SelectObject(stripDC, oldStrip);
    DeleteDC(stripDC);
  }
  if (oldFont) SelectObject(memDC, oldFont);
  drawn.assign(parts, parts + count);
}

void WStatus::RedrawChangedTexts() {
  HGDIOBJ oldFont = nullptr;
  bool prepared = false;
  for (int i = 0; i < count; i++) {
    if (parts[i].image >= 0 || !strcmp(parts[i].text, drawn[i].text)) continue;
    if (!prepared) oldFont = PrepareText(), prepared = true;
    RECT box = PartBox(i);
    FillRect(memDC, &box, GetSysColorBrush(COLOR_BTNFACE));
    // The fill has wiped the part's frame along with its old text, so the frame is drawn again
    // first.
    FramePart(i, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawContent(nullptr, i);
    drawn[i] = parts[i];
  }
  if (oldFont) SelectObject(memDC, oldFont);
}

void WStatus::DrawStatusBar() {
  RECT client;
  GetClientRect(owner, &client);
  int W = client.right;
  bar = client;
  bar.top = bar.bottom - STATUS_HEIGHT;
  HDC dc = GetDC(owner);
  if (!memBitmap || memWidth != W) {
    // The new picture is made before the old one goes, so a rebuilt bitmap is a new handle.
    HDC newDC = CreateCompatibleDC(dc);
    // The bitmap is made from the window's DC because a fresh memory DC would give a monochrome
    // one, as would a width of 0.
    HBITMAP newBitmap = CreateCompatibleBitmap(dc, W > 0 ? W : 1, STATUS_HEIGHT);
    if (memDC) {
      SelectObject(memDC, memOldBitmap);
      DeleteDC(memDC);
    }
    if (memBitmap) DeleteObject(memBitmap);
    memDC = newDC;
    memBitmap = newBitmap;
    memOldBitmap = SelectObject(memDC, memBitmap);
    memWidth = W;
    // The new bitmap holds none of the parts yet, so the next step has to compose them all.
    drawn.clear();
  }
  // A command changes a text or two, most often part 0's message: the parts it leaves as
  // they were keep their pictures.
  if (LayoutAsDrawn())
    RedrawChangedTexts();
  else
    ComposeParts(dc, W);
  BitBlt(dc, bar.left, bar.top, W, STATUS_HEIGHT, memDC, 0, 0, SRCCOPY);
  ReleaseDC(owner, dc);
}

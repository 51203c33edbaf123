// wstatus.h -- the status bar: an own-drawn band of parts along the bottom of its owner.
#pragma once
#include <windows.h>
#include <vector>

enum { STATUS_HEIGHT = 18, STATUS_TEXT_SIZE = 128 };

// Where the parts lie in a bar `barWidth` wide: the parts after the first are laid out from
// the right edge, each framed apart by 2 pixels; part 0 takes what is left (possibly less
// than nothing). lefts[i] is each part's left edge; the result is part 0's right edge.
int Status_LayoutParts(const int* widths, int count, int barWidth, int* lefts);

// The status bar, drawn into a memory bitmap kept between draws and copied to the owner in one step;
// a change of texts alone draws those parts again, and one of the layout, the font, the strip or
// the width the whole bitmap.
class WStatus {
public:
  WStatus(HWND owner, int count);
  ~WStatus();
  WStatus(const WStatus&) = delete;
  WStatus& operator=(const WStatus&) = delete;

  void SetFont(HFONT font);
  // n pixels, or n times the width of "W" in the bar's font.
  void SetPart(int index, int n, bool inChars, bool noFrame);
  void SetPartBmp(int index, int image);
  void SetBmp(HBITMAP strip, int imageWidth);
  void SetText(int index, const char* text, bool redraw);
  void SetText(const char* text, bool redraw) { SetText(0, text, redraw); }
  // The part as wide as its text, but no wider than its cap (if it has one).
  void SizePartToText(int index);
  // The widest a part sized to its text may grow, in pixels or letters W as SetPart; 0: no cap.
  void SetPartCap(int index, int n, bool inChars);
  // Sets the text and sizes the part to it; a text wider than the cap loses its middle to
  // "...", so both ends of a long name stay readable.
  void SetTextSized(int index, const char* text);
  void GetRect(RECT* r);
  void GetPartRect(int index, RECT* r);
  void DrawStatusBar();
  void Redraw() { DrawStatusBar(); }

  struct part_t {
    int width;
    int left;
    bool noFrame;
    int image;        // index into the strip, -1 for a text part
    int cap;          // the widest SizePartToText makes it, 0 for no cap
    char text[STATUS_TEXT_SIZE];
  };

  HWND owner;
  HDC memDC;
  HBITMAP memBitmap;
  HFONT font;
  HBITMAP strip;
  int imageWidth;
  RECT bar;
  int count;
  part_t* parts;

private:
  int TextWidth(const char* text);
  bool LayoutAsDrawn() const;
  RECT PartBox(int index) const;
  HGDIOBJ PrepareText();
  void FramePart(int index, HBRUSH shadow);
  void DrawContent(HDC stripDC, int index);
  void ComposeParts(HDC dc, int W);
  void RedrawChangedTexts();
  int memWidth;
  HGDIOBJ memOldBitmap;
  int part0Right;
  std::vector<part_t> drawn;   // the parts as the bitmap shows them; none until they are drawn
};

// The program's status bar along the bottom of the frame; null until the frame has made it. The
// messages of commands keep part 0 to themselves: what lies under the pointer of a plan view is
// read out in a part of its own beside it, so a message stays until the next one.
extern WStatus* status;
enum {
  STATUS_MESSAGE, STATUS_POINTER, STATUS_PICTURE, STATUS_BASE, STATUS_GROUP, STATUS_CURSOR,
  STATUS_DRAG, STATUS_SIZE, STATUS_MAP, STATUS_PARTS
};

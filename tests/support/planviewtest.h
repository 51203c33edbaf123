// planviewtest.h -- what the plan-view tests share: a new current map built in code, a top view
// over it, and pixels read back from a view's memory layers.
#pragma once
#include "docfixture.h"
#include "model/ent.h"
#include "model/map.h"
#include <windows.h>
#include <memory>
#include <vector>

// The document made new for the game, with its box brushes and entities built in code.
struct PlanMap : TestDocument {
  explicit PlanMap(game_id_t game = GAME_QUAKE) : TestDocument(game), m(*New()) {}
  map& m;
};

class TXYViewWindow;

// Makes the top view at (10, 10), 420 x 340, in the MDI client and installs it as the only plan
// view; false when its window could not be created.
bool MakeTopView(std::unique_ptr<TXYViewWindow>& view, HWND client, TXYViewWindow** slots);

// The pixels of a memory DC of w x h, read through a 32-bit DIB section.
class Layer {
public:
  Layer(HDC dc, int w, int h);
  COLORREF at(int x, int y) const;
  int count(COLORREF c) const;
  // The bounds of every pixel of colour c; false when there is none.
  bool bounds(COLORREF c, RECT* out) const;
  bool operator==(const Layer& o) const { return w == o.w && h == o.h && px_ == o.px_; }
  int w, h;

private:
  std::vector<COLORREF> px_;
};

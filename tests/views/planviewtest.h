// planviewtest.h -- what the plan-view tests share: a current map built in code, box brushes,
// settings kept for one test, and pixels read back from a view's memory layers.
#pragma once
#include "model/ent.h"
#include "model/map.h"
#include <windows.h>
#include <memory>
#include <vector>

// A new map in slot 0, current and open while the scope lives; the settings it changes come back.
class PlanMap {
public:
  PlanMap();
  ~PlanMap();
  // A drawable box brush of the entity (the world when null).
  SetBrush* Box(float x0, float y0, float z0, float x1, float y1, float z1, Entity* e = nullptr);
  // A point or brush entity linked into the map, with one box brush.
  Entity* AddEntity(const char* classname, bool brushEntity, float x0, float y0, float x1, float y1);
  map m;

private:
  std::vector<char> saved_;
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

// xybrush.h -- brush outlines in the plan views: the pen rules and the flags of one drawing call.
#pragma once
#include "core/wintypes.h"
#include "model/face.h"

class SetBrush;
class Entity;

// Set while a brush is drawn as a ghost (dotted pen, no symbols).
extern bool clipDraw;
// Set while a clipper preview copy is drawn.
extern bool fakebrush;

// The pen a brush is outlined with. XY_PenFor and XY_ShowsDetail also run on the plan view's
// band workers (through SetBrush::XYDrawSelf): they read only the brush, the settings and the
// current map, frozen while the bands draw.
enum { XY_PEN_SOLID, XY_PEN_DOTTED };
struct xypen_t {
  int style;
  int width;
  COLORREF color;
};
xypen_t XY_PenFor(const SetBrush* b, const Entity* world, const Entity* current);

// Whether a brush shows the detail mark: Quake 2 and its first face has the detail bit.
bool XY_ShowsDetail(const SetBrush* b);

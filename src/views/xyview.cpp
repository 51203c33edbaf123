// xyview.cpp -- the plan view window: its layers and redraw protocol, the world/window mapping,
// the culled brush traversals, the caption and the view's messages.
#include "xyview.h"
#include "core/sysui.h"
#include "toolkit/wprogram.h"
#include "model/maplist.h"
#include "core/parallel.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "toolkit/util.h"
#include "toolkit/wstatus.h"
#include "core/zekresp.h"
#include "model/ent.h"
#include "model/group.h"
#include "model/modelui.h"
#include "model/map.h"
#include "model/pickindex.h"
#include "views/editwin.h"
#include "views/xybrush.h"
#include "views/xymouse.h"
#include "views/xymousecfg.h"
#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>

// lifetime: per run (the views made and destroyed with the MDI client; the eye moved by the user).
// threads: written on the main thread only; the plan view's band workers read both while they
// draw, and nothing writes them then.
TXYViewWindow** xyWindow = nullptr;
float xy_eye[3] = {0, 0, 0};

// ==========================================================================
// Construction
// ==========================================================================

TXYViewWindow::TXYViewWindow(HWND parent_, const char* text, int type) : TCWindow(parent_, text), viewType(type) {
  width = 400, height = 300;
  winWidth = 400, winHeight = 300;
  clientRect = RECT{0, 0, 399, 299};
  flyover = mouseobject_t{};
  ParseMouse();
  GetAxes(viewType, &axisU, &axisV, &axisDepth);
  for (int i = 0; i < 3; i++) {
    xy_eye[i] = 0;
    eyeDir[i] = 0;
  }
  eyeDir[axisDepth] = -1;
  if (set.lock_cameras && set.map_open) MoveEyePosition(xy_eye);
  Window::SetCaption(text);
  boxFont = CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH, "small fonts");
}

TXYViewWindow::~TXYViewWindow() {
  if (hwnd) KillTimer(hwnd, 3);
  RemoveMemDC();
  if (boxFont) DeleteObject(boxFont);
  // The set-ups are shared: the first view destroyed frees them for all.
  Mouse_FreeSetups();
}

const char* TXYViewWindow::WP_WindowName() {
  static const char* const names[] = {"XY_Top", "XY_Right", "XY_Front"};
  return viewType >= 0 && viewType <= 2 ? names[viewType] : "XY";
}

bool TXYViewWindow::CanClose() { return KillAllWindows != 0; }

void TXYViewWindow::ConstructMemDC() {
  HDC model = GetDC(hwnd);
  int w = winWidth > 0 ? winWidth : 1, h = winHeight > 0 ? winHeight : 1;
  auto make = [&](HDC* dc, HBITMAP* bitmap, HGDIOBJ* old) {
    *dc = CreateCompatibleDC(model);
    *bitmap = CreateCompatibleBitmap(model, w, h);
    *old = SelectObject(*dc, *bitmap);
  };
  make(&workDC, &workBitmap, &oldWork);
  make(&finishedDC, &finishedBitmap, &oldFinished);
  make(&baseDC, &baseBitmap, &oldBase);
  make(&plainDC, &plainBitmap, &oldPlain);
  ConstructBands(model, w);
  plainKey = plainkey_s{};
  ReleaseDC(hwnd, model);
}

// Rows of a band at the least: fewer, and the brushes that cross bands are drawn over and over.
static const int BAND_MIN_ROWS = 32;

// Twice as many bands as threads, so that a thread held up by the system leaves its share to
// the others.
void TXYViewWindow::ConstructBands(HDC model, int width) {
  int threads = Parallel_Workers() + 1;
  int count = std::min(2 * threads, winHeight / BAND_MIN_ROWS);
  if (count <= 1) return;
  int rows = (winHeight + count - 1) / count;
  for (int top = 0; top < winHeight; top += rows) {
    band_s b = {CreateCompatibleDC(model), CreateCompatibleBitmap(model, width, rows), nullptr, top,
                std::min(top + rows, winHeight), {}};
    b.old = SelectObject(b.dc, b.bitmap);
    SetWindowOrgEx(b.dc, 0, top, nullptr);
    bands.push_back(b);
  }
}

void TXYViewWindow::RemoveMemDC() {
  auto drop = [](HDC* dc, HBITMAP* bitmap, HGDIOBJ old) {
    if (*dc) {
      SelectObject(*dc, old);
      DeleteDC(*dc);
    }
    if (*bitmap) DeleteObject(*bitmap);
    *dc = nullptr;
    *bitmap = nullptr;
  };
  drop(&workDC, &workBitmap, oldWork);
  drop(&finishedDC, &finishedBitmap, oldFinished);
  drop(&baseDC, &baseBitmap, oldBase);
  drop(&plainDC, &plainBitmap, oldPlain);
  for (band_s& b : bands) drop(&b.dc, &b.bitmap, b.old);
  bands.clear();
  plainKey = plainkey_s{};
}

// ==========================================================================
// Mapping
// ==========================================================================

xymap_t TXYViewWindow::Mapping(const float* eye) const {
  return xymap_t{XY_Scale(), eye[axisU], eye[axisV], winWidth, winHeight};
}

void TXYViewWindow::ConvertPoint(POINT window, float world[3]) {
  XY_WindowToWorld(Mapping(xy_eye), window.x, window.y, world);
}

void TXYViewWindow::ConvertPoint(const float uv[2], POINT* window) {
  int x, y;
  XY_WorldToWindow(Mapping(xy_eye), uv, &x, &y);
  window->x = x, window->y = y;
}

void TXYViewWindow::snapPoint(float uv[2]) {
  if (set.gridsize < 1) return;
  for (int i = 0; i < 2; i++) uv[i] = (float)snapToGrid(uv[i]);
}

// ==========================================================================
// Layers
// ==========================================================================

// Status part 3 names the group chosen in the group window.
static void ShowChosenGroup(map* m) {
  int row = ModelUI_CurrentGroup();
  if (!status || row < 0 || !m->groups) return;
  const char* name = m->groups->GetName(row);
  status->SetText(STATUS_GROUP, name ? name : "", false);
}

bool TXYViewWindow::Drawable() const {
  return set.map_open && hwnd && !::IsIconic(hwnd) && workDC && finishedDC && baseDC && plainDC;
}

static void Copy(HDC to, HDC from, int w, int h) { BitBlt(to, 0, 0, w, h, from, 0, 0, SRCCOPY); }

static void ToWindow(TXYViewWindow* v, HDC from) {
  HDC dc = GetDC(v->hwnd);
  Copy(dc, from, v->winWidth, v->winHeight);
  ReleaseDC(v->hwnd, dc);
}

void TXYViewWindow::ComposeLayers() {
  map* m = CurrentMap();
  if (!m || !workDC) return;
  HGDIOBJ oldFont = set.hFont ? SelectObject(workDC, set.hFont) : nullptr;
  SetBkColor(workDC, set.color_background);
  SetTextColor(workDC, set.color_foreground);
  RECT all = {0, 0, winWidth, winHeight};
  DrawPlain(all, nullptr);
  plainKey = PlainKey();
  ComposeSelection(&oldFont);
}

// The picture of the unselected brushes in the work layer over the area (background, grid,
// world box, crosshair, brushes), then into the plain layer; brushes only where they reach into
// `only` when given.
void TXYViewWindow::DrawPlain(const RECT& area, const RECT* only) {
  HBRUSH background = CreateSolidBrush(set.color_background);
  FillRect(workDC, &area, background);
  DeleteObject(background);
  DrawGrid();
  ShowWorldMins();
  if (set.zero_crosshair == 2) DrawZeroCrosshair(workDC);
  XYTraverseUnselected(workDC, only);
  Copy(plainDC, workDC, winWidth, winHeight);
}

// From the plain layer in the work layer on: the base layer with the ghosts, the selection and
// the overlays, the finished layer, then the cameras.
void TXYViewWindow::ComposeSelection(HGDIOBJ* oldFont) {
  map* m = CurrentMap();
  Copy(baseDC, plainDC, winWidth, winHeight);
  xyselection_t selection;
  GatherSelection(m, &selection);
  DrawSelection(workDC, selection);
  if (set.ghosts_xy) {
    clipDraw = true;
    DrawSelection(baseDC, selection);
    clipDraw = false;
  }
  m->clipper.XYDrawSelf(this, workDC, GetFocus() == hwnd);
  if (set.show_eye) DrawEye(workDC, winWidth, winHeight);
  if (set.zero_crosshair == 1) DrawZeroCrosshair(workDC);
  ShowLeaks();
  ShowRegions();
  Copy(finishedDC, workDC, winWidth, winHeight);

  if (set.show_cameras) DrawCameras(workDC);
  ShowChosenGroup(m);
  if (*oldFont) SelectObject(workDC, *oldFont);
}

TXYViewWindow::plainkey_s TXYViewWindow::PlainKey() const {
  map* m = CurrentMap();
  return plainkey_s{m, m ? m->current_entity : nullptr, xy_eye[axisU], xy_eye[axisV], eyeDir[axisDepth],
                    set.scale, winWidth, winHeight, set.gridsize, m ? m->numBrushes() : 0};
}

void TXYViewWindow::RedrawContents() {
  if (!set.map_open) return;
  GdiFlush();
  SetCaption();
  DoNCPaint();
  if (!hwnd || !::IsWindowVisible(hwnd) || ::IsIconic(hwnd) || !workDC || !finishedDC || !baseDC) return;
  ComposeLayers();
  ToWindow(this, workDC);
}

void TXYViewWindow::UpdateSelected(bool toWindow) {
  if (!Drawable()) return;
  map* m = CurrentMap();
  if (!m) return;
  GdiFlush();
  Copy(workDC, baseDC, winWidth, winHeight);
  HGDIOBJ oldFont = set.hFont ? SelectObject(workDC, set.hFont) : nullptr;
  SetBkColor(workDC, set.color_background);
  SetTextColor(workDC, set.color_foreground);
  XYTraverseSelected(workDC);
  m->clipper.XYDrawSelf(this, workDC, GetFocus() == hwnd);
  if (set.show_eye) DrawEye(workDC, winWidth, winHeight);
  if (set.zero_crosshair == 1) DrawZeroCrosshair(workDC);
  ShowLeaks();
  ShowRegions();
  if (set.show_cameras) DrawCameras(workDC);
  ShowChosenGroup(m);
  if (oldFont) SelectObject(workDC, oldFont);
  if (toWindow) ToWindow(this, workDC);
}

void TXYViewWindow::RedrawSelection() { RedrawSelectionOf({}); }

// How far beyond its bounds' corners on the view a brush that is no entity's first may draw:
// the knob's cross and the detail mark, with a pixel for rounding.
static int SymbolReach(const xymap_t& mp) { return (int)(3 * set.center_knobs_scale + 5 * mp.s) + 3; }

static bool IsEntityFirst(const SetBrush* b, const map* m) {
  return b->parent && b->parent != m->world && b->parent->objects.next == b;
}

// The brush's bounds on the view with a reach beyond them, right and bottom exclusive.
static RECT BoundsOnView(const SetBrush* b, const TXYViewWindow* v, const xymap_t& mp, int reach) {
  return RECT{XY_ScreenX(mp, b->mins[v->axisU]) - reach, XY_ScreenY(mp, b->maxs[v->axisV]) - reach,
              XY_ScreenX(mp, b->maxs[v->axisU]) + reach + 1, XY_ScreenY(mp, b->mins[v->axisV]) + reach + 1};
}

// The brush's bounds on the view with the reach of its symbols.
static RECT ReachOnView(const SetBrush* b, const TXYViewWindow* v, const xymap_t& mp) {
  return BoundsOnView(b, v, mp, SymbolReach(mp));
}

// Where on the view all that the brush draws of itself may reach: an entity's first brush draws
// its angle's arrow, at most 20 units from the centre of its bounds, and its connections anywhere.
static RECT DrawingReach(const SetBrush* b, const map* m, const TXYViewWindow* v, const xymap_t& mp) {
  if (!IsEntityFirst(b, m)) return ReachOnView(b, v, mp);
  const char* target = b->parent->target;
  if (set.connections_xy && target && target[0]) return RECT{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  return BoundsOnView(b, v, mp, std::max(SymbolReach(mp), (int)(20 * mp.s) + 3));
}

static bool Meet(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void TXYViewWindow::RedrawSelectionOf(const std::vector<SetBrush*>& changed) {
  map* m = CurrentMap();
  if (!Drawable() || !m || !::IsWindowVisible(hwnd) || !(PlainKey() == plainKey) || !SelectionDrawnApart(m)) {
    RedrawContents();
    return;
  }
  xymap_t mp = Mapping(xy_eye);
  RECT area = {0, 0, 0, 0};
  for (SetBrush* b : changed) {
    RECT reach = DrawingReach(b, m, this, mp);
    if (reach.left == INT_MIN) {
      RedrawContents();
      return;
    }
    UnionRect(&area, &area, &reach);
  }
  RECT client = {0, 0, winWidth, winHeight};
  GdiFlush();
  Copy(workDC, plainDC, winWidth, winHeight);
  HGDIOBJ oldFont = set.hFont ? SelectObject(workDC, set.hFont) : nullptr;
  SetBkColor(workDC, set.color_background);
  SetTextColor(workDC, set.color_foreground);
  if (IntersectRect(&area, &area, &client)) {
    HRGN clip = CreateRectRgnIndirect(&area);
    SelectClipRgn(workDC, clip);
    DrawPlain(area, &area);
    SelectClipRgn(workDC, nullptr);
    DeleteObject(clip);
  }
  ComposeSelection(&oldFont);
  ToWindow(this, workDC);
}

bool SelectionDrawnApart(map* m) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    SetBrush* first = e->objects.next;
    if (e == m->world || first == &e->objects || !first->IsSelected()) continue;
    if (set.show_names) return false;
    if (e->targetname && e->targetname[0] && (set.connections_xy || set.connections_3d)) return false;
  }
  return true;
}

void TXYViewWindow::RedrawFromBase() {
  if (!Drawable()) return;
  Copy(workDC, finishedDC, winWidth, winHeight);
  if (set.show_cameras) DrawCameras(workDC);
  ToWindow(this, workDC);
}

void UpdateWindows() {
  XYSelectionScope oneWalk;
  if (xyWindow)
    for (int i = 0; i < set.xy_count; i++)
      if (xyWindow[i]) xyWindow[i]->RedrawContents();
  if (editWindow) editWindow->RedrawContents();
}

void UpdateWindowsForSelectionOf(const std::vector<SetBrush*>& changed) {
  XYSelectionScope oneWalk;
  if (xyWindow)
    for (int i = 0; i < set.xy_count; i++)
      if (xyWindow[i]) xyWindow[i]->RedrawSelectionOf(changed);
  if (editWindow) editWindow->RedrawSelectionChange();
}

void TXYViewWindow::UpdateWindows() {
  if (set.map_open) ::UpdateWindows();
}

// ==========================================================================
// Traversals
// ==========================================================================

// For an area smaller than the view, the brushes whose drawing may reach into it, in map order,
// from the map's grid of bounds: those whose bounds come within the symbols' reach, and every
// entity's first brush, whose arrow and links reach farther. False for the whole view.
static bool BrushesNearArea(map* m, const TXYViewWindow* v, const xymap_t& mp, const RECT& area,
                            std::vector<pickcandidate_t>& out) {
  if (area.left <= 0 && area.top <= 0 && area.right >= v->winWidth && area.bottom >= v->winHeight) return false;
  // A pixel more on each side than the drawing's rounding can take.
  float margin = (float)(SymbolReach(mp) + 4);
  float lo[2] = {(area.left - margin - mp.W / 2) / mp.s + mp.eu, (mp.H - area.bottom - margin - mp.H / 2) / mp.s + mp.ev};
  float hi[2] = {(area.right + margin - mp.W / 2) / mp.s + mp.eu, (mp.H - area.top + margin - mp.H / 2) / mp.s + mp.ev};
  std::vector<SetBrush*> firsts;
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next)
    if (e != m->world && e->objects.next != &e->objects) firsts.push_back(e->objects.next);
  return m->pickIndex()->inBox(lo, hi, v->axisU, v->axisV, firsts, out);
}

// Every drawable unselected brush of m whose bounds meet the view's box and whose drawing may
// reach into the area, in map order, with the rows it may reach.
void TXYViewWindow::GatherUnselected(map* m, const xymap_t& mp, const RECT& area) {
  float boxMins[3], boxMaxs[3];
  XY_VisibleBox(mp, axisU, axisV, axisDepth, boxMins, boxMaxs);
  unselected.clear();
  auto offer = [&](SetBrush* b) {
    if (!b->IsDrawable() || b->IsSelected() || !XY_BoxOverlaps(b->mins, b->maxs, boxMins, boxMaxs)) return;
    RECT reach = DrawingReach(b, m, this, mp);
    if (Meet(reach, area)) unselected.push_back(reach_s{b, (int)reach.top, (int)reach.bottom});
  };
  std::vector<pickcandidate_t> nearby;
  if (BrushesNearArea(m, this, mp, area, nearby)) {
    for (const pickcandidate_t& c : nearby) offer(c.brush);
    return;
  }
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b && b != &e->objects; b = b->next) offer(b);
}

// Each band takes, in map order, the gathered brushes whose drawing may reach into it, and starts
// from the work layer's rows and drawing state. The system clips every line to the pixels it
// would draw unclipped, so the rows come back as one drawing of the whole would leave them.
void TXYViewWindow::DrawUnselectedInBands() {
  for (band_s& b : bands) b.brushes.clear();
  int rows = bands[0].bottom - bands[0].top;
  for (const reach_s& r : unselected) {
    int last = (std::min(r.bottom, winHeight) - 1) / rows;
    for (int k = std::max(r.top, 0) / rows; k <= last; k++) bands[k].brushes.push_back(r.brush);
  }

  HGDIOBJ brush = GetCurrentObject(workDC, OBJ_BRUSH), font = GetCurrentObject(workDC, OBJ_FONT);
  COLORREF background = GetBkColor(workDC), text = GetTextColor(workDC);
  int mode = GetBkMode(workDC), rop = GetROP2(workDC);
  for (band_s& b : bands) {
    BitBlt(b.dc, 0, b.top, winWidth, b.bottom - b.top, workDC, 0, b.top, SRCCOPY);
    SelectObject(b.dc, brush);
    SelectObject(b.dc, font);
    SetBkColor(b.dc, background);
    SetTextColor(b.dc, text);
    SetBkMode(b.dc, mode);
    SetROP2(b.dc, rop);
  }
  GdiFlush();
  // Each job runs on a worker (or this thread) and draws one band into the band's own DC with a
  // pen scope of its own; Parallel_Run returns when every band is drawn.
  Parallel_Run((int)bands.size(), [&](int i) {
    const band_s& b = bands[i];
    {
      XYPenScope pens(b.dc);
      for (SetBrush* brush : b.brushes) brush->XYDrawSelf(b.dc, xy_eye, viewIndex);
    }
    GdiFlush();
  });
  // The work layer's brush and font go out of the bands again, so that whoever made them may
  // delete them.
  for (const band_s& b : bands) {
    BitBlt(workDC, 0, b.top, winWidth, b.bottom - b.top, b.dc, 0, b.top, SRCCOPY);
    SelectObject(b.dc, GetStockObject(WHITE_BRUSH));
    SelectObject(b.dc, GetStockObject(SYSTEM_FONT));
  }
}

// Fewer brushes than this to draw are drawn on this thread alone: waking the others and the
// bands' own set-up would cost more than they save.
static const size_t BAND_MIN_BRUSHES = 4096;

void TXYViewWindow::XYTraverseUnselected(HDC hdc, const RECT* area) {
  map* m = CurrentMap();
  if (!m) return;
  xymap_t mp = Mapping(xy_eye);
  RECT client = {0, 0, winWidth, winHeight};
  GatherUnselected(m, mp, area ? *area : client);
  if (!area && hdc == workDC && !bands.empty() && unselected.size() >= BAND_MIN_BRUSHES) {
    DrawUnselectedInBands();
  } else {
    XYPenScope pens(hdc);
    for (const reach_s& r : unselected) r.brush->XYDrawSelf(hdc, xy_eye, viewIndex);
  }

  if (!set.show_names || m->entities.next == &m->entities) return;
  HFONT font = CreateFontA(XY_NameFontHeight(mp.s), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, set.zek_font);
  HGDIOBJ old = SelectObject(hdc, font);
  SetTextColor(hdc, set.color_foreground);
  SetBkColor(hdc, set.color_background);
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next) {
    SetBrush* first = e->objects.next;
    if (e == m->world || first == &e->objects || !first->IsDrawable() || !e->classname || !e->classname[0]) continue;
    int x = (int)((int)(first->mins[axisU] - mp.eu) * mp.s + mp.W / 2);
    int y = (int)(mp.H / 2 - (first->mins[axisV] - mp.ev) * mp.s) + 3;
    TextOutA(hdc, x, y, e->classname, (int)strlen(e->classname));
  }
  SelectObject(hdc, old);
  DeleteObject(font);
}

void TXYViewWindow::XYTraverseSelected(HDC hdc) {
  map* m = CurrentMap();
  if (!m) return;
  xyselection_t selection;
  GatherSelection(m, &selection);
  DrawSelection(hdc, selection);
}

// A big map's brushes are many and its selection few: one search finds them for every layer that
// draws the selection, and the current brush among them as the map chooses it: the first of the
// current entity's, else the first of another entity's, never the world's unless it is current.
// lifetime: per selection scope (forgotten when the first scope opens and the last closes).
// threads: main thread only.
namespace {
struct xyshared_t {
  int scopes = 0;
  map* m = nullptr;
  TXYViewWindow::xyselection_t selection;
};
xyshared_t shared;
}  // namespace

XYSelectionScope::XYSelectionScope() {
  if (!shared.scopes++) shared.m = nullptr;
}

XYSelectionScope::~XYSelectionScope() {
  if (!--shared.scopes) shared.m = nullptr;
}

void TXYViewWindow::GatherSelection(map* m, xyselection_t* out) {
  if (shared.scopes && shared.m == m) {
    *out = shared.selection;
    return;
  }
  out->brushes.clear();
  out->current = nullptr;
  std::vector<pickcandidate_t> chosen;
  m->chosenBrushes(chosen);
  for (const pickcandidate_t& c : chosen) out->brushes.push_back(c.brush);
  if (!chosen.empty())
    out->current = m->pickIndex()->firstChosen(m->current_entity ? m->current_entity : m->world, m->world);
  if (out->current) out->brushes.erase(std::find(out->brushes.begin(), out->brushes.end(), out->current));
  if (!shared.scopes) return;
  shared.m = m;
  shared.selection = *out;
}

void TXYViewWindow::DrawSelection(HDC hdc, const xyselection_t& selection) {
  {
    XYPenScope pens(hdc);
    for (SetBrush* b : selection.brushes) b->XYDrawSelf(hdc, xy_eye, viewIndex);
  }
  if (selection.current) selection.current->XYDrawSelfCur(hdc, xy_eye, viewIndex);
}

// ==========================================================================
// Caption and commands
// ==========================================================================

int GetScaleText(char* out, int size) { return XY_ScaleText(set.scale, out, size); }

void XY_ShowBaseHeight(int base, int height, bool drawNow) {
  if (!status) return;
  char text[64];
  snprintf(text, sizeof text, "Base: %i Ht. %i", base, height);
  status->SetText(STATUS_BASE, text, drawNow);
}

void TXYViewWindow::SetCaption() {
  char scale[32], text[256];
  GetScaleText(scale, sizeof scale);
  XY_CaptionText(text, sizeof text, viewType, eyeDir[axisDepth] != -1, set.gridsize, scale);
  // Every full redraw asks; setting the same text again costs the host a round trip and a
  // caption paint that the redraw makes anyway.
  if (hwnd && !strcmp(text, caption)) return;
  Window::SetCaption(text);
}

void TXYViewWindow::CmChangeViewNormal() {
  if (!set.map_open) return;
  eyeDir[axisDepth] = eyeDir[axisDepth] != -1 ? -1.0f : 1.0f;
  RedrawContents();
}

void MoveEyePosition(const float* point) {
  map* m = set.map_current >= 0 && set.map_current < MAX_MAPS ? map_i[set.map_current] : nullptr;
  if (!m) return;
  for (int i = 0; i < 3; i++) m->cameras[m->current_camera][i] = point[i] + set.lock_camera_offset[i];
  m->lookAtSelection(false);
}

// With the cameras locked the eye keeps the offset from the camera, so choosing a camera centres
// the views on it without moving the camera itself.
void TXYViewWindow::CameraSelect(int n) {
  map* m = CurrentMap();
  if (!m || n < 1 || n > MAP_CAMERAS) return;
  m->current_camera = n - 1;
  for (int i = 0; i < 3; i++)
    xy_eye[i] = m->cameras[n - 1][i] - (set.lock_cameras ? set.lock_camera_offset[i] : 0);
  if (set.lock_cameras) MoveEyePosition(xy_eye);
  set.redraw_xy = 1;
  set.redraw_3d = 1;
  char text[32];
  snprintf(text, sizeof text, "Camera %d Active", n);
  SysUI_ShowFrame(text, true);
}

void TXYViewWindow::ToggleCameras() {
  set.show_cameras = !set.show_cameras;
  set.redraw_xy = set.redraw_3d = 1;
  SysUI_ShowFrame("Toggled Camera Display and Tracking", true);
}

void TXYViewWindow::ToggleCameraLock() {
  set.lock_cameras = !set.lock_cameras;
  set.redraw_xy = set.redraw_3d = 1;
  SysUI_ShowFrame("Toggled Camera Lock for 3D and XY Views", true);
}

// ==========================================================================
// Messages
// ==========================================================================

float ScaleUp() {
  set.scale *= 2;
  if (set.scale >= SCALE_MAX) set.scale = SCALE_MAX;
  return set.scale;
}

float ScaleDown() {
  set.scale /= 2;
  if (set.scale <= SCALE_MIN) set.scale = SCALE_MIN;
  return set.scale;
}

// The wheel scales about the cursor: the world point under it stays under it.
static void WheelScale(TXYViewWindow* v, POINT cursor, bool forward) {
  float before[3], after[3];
  v->ConvertPoint(cursor, before);
  if (forward)
    ScaleUp();
  else
    ScaleDown();
  v->ConvertPoint(cursor, after);
  xy_eye[v->axisU] += before[0] - after[0];
  xy_eye[v->axisV] += before[1] - after[1];
  if (set.lock_cameras) MoveEyePosition(xy_eye);
  set.redraw_xy = 1;
  SysUI_ShowFrame("Scale changed...", true);
}

// A mouse message's client point (signed: the captured mouse may leave the window).
static POINT MousePoint(LPARAM lParam) { return POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)}; }

LRESULT TXYViewWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    ConstructMemDC();
    // The hover probe also runs while the mouse rests.
    SetTimer(hwnd, 3, 200, nullptr);
    break;
  case WM_SIZE:
    RemoveMemDC();
    winWidth = LOWORD(lParam), winHeight = HIWORD(lParam);
    clientRect = RECT{0, 0, winWidth, winHeight};
    ConstructMemDC();
    RedrawContents();
    break;
  case WM_SETFOCUS:
    set.xy_current = viewIndex;
    break;
  case WM_PAINT:
    if (!::IsIconic(hwnd) && set.map_open) RedrawContents();
    break;
  case WM_ERASEBKGND:
    return 0;
  case WM_TIMER:
    EvTimer((unsigned)wParam);
    return 0;
  case WM_MOUSEMOVE:
    if (set.use_crosshair) ::SetCursor(LoadCursor(nullptr, IDC_CROSS));
    EvMouseMove(LOWORD(wParam), MousePoint(lParam));
    break;
  case WM_LBUTTONDOWN:
  case WM_MBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_XBUTTONDOWN: {
    if (GetFocus() != hwnd) {
      ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      ::SetFocus(hwnd);
    }
    int button = message == WM_LBUTTONDOWN   ? MOUSE_LEFT
                 : message == WM_MBUTTONDOWN ? MOUSE_MIDDLE
                 : message == WM_RBUTTONDOWN ? MOUSE_RIGHT
                 : (LOWORD(wParam) & MK_XBUTTON1) ? MOUSE_X1 : MOUSE_X2;
    StartMouse(LOWORD(wParam), MousePoint(lParam), button);
    break;
  }
  case WM_LBUTTONDBLCLK:
    StartMouse(LOWORD(wParam), MousePoint(lParam), MOUSE_DOUBLECLICK);
    break;
  case WM_LBUTTONUP:
  case WM_MBUTTONUP:
  case WM_RBUTTONUP:
  case WM_XBUTTONUP:
    StopMouse(MousePoint(lParam), message == WM_LBUTTONUP   ? MOUSE_LEFT
                                  : message == WM_MBUTTONUP ? MOUSE_MIDDLE
                                  : message == WM_RBUTTONUP ? MOUSE_RIGHT
                                  : GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? MOUSE_X1 : MOUSE_X2);
    Ccmd_UpdateEnablers();
    break;
  // A drag that loses the mouse ends where it is: no button release will come for it.
  case WM_CAPTURECHANGED:
    if ((HWND)lParam != hwnd) EndDrag();
    break;
  case WM_CANCELMODE:
    EndDrag();
    break;
  case WM_MOUSEWHEEL: {
    if (SetFocusUnderMouse(hwnd)) return 0;
    bool forward = (short)HIWORD(wParam) > 0;
    if (LOWORD(wParam) & MK_CONTROL) {
      Ccmd_Execute(forward ? "CM_GRID_UP" : "CM_GRID_DOWN");
    } else {
      POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
      ScreenToClient(hwnd, &p);
      WheelScale(this, p, forward);
    }
    return 0;
  }
  case WM_COMMAND: {
    int id = LOWORD(wParam);
    if (id >= XY_CMD_CAMERA1 && id <= XY_CMD_CAMERA5) {
      if (set.map_open) CameraSelect(id - XY_CMD_CAMERA1 + 1);
      return 0;
    }
    if (id >= XY_CMD_MOUSESETUP1 && id <= XY_CMD_MOUSESETUP10) {
      Mouse_SetCurrent(id - XY_CMD_MOUSESETUP1);
      return 0;
    }
    if (CaptionCommand(id)) return 0;
    switch (id) {
    case XY_CMD_FLIP: CmChangeViewNormal(); return 0;
    case XY_CMD_TOGGLECAMERAS: ToggleCameras(); return 0;
    case XY_CMD_CAMERALOCK: ToggleCameraLock(); return 0;
    case XY_CMD_MOUSEHELP: MouseHelp(); return 0;
    case XY_CMD_PRINT:
      Prompt_MessageBox(hwnd, "Print function not yet enabled, sorry...", "ZEK Print", PROMPT_OK);
      return 0;
    }
    break;
  }
  }
  return TCWindow::WndProc(message, wParam, lParam);
}

// editwin.cpp -- the 3D view: its window and caption menu, the software render buffers and the three redraw paths.
#include "editwin.h"
#include "views/mouse3d.h"
#include "views/render.h"
#include "views/glutil.h"
#include <windowsx.h>
#include "views/xybrush.h"
#include "views/xyview.h"
#include "core/sysui.h"
#include "toolkit/wprogram.h"
#include "model/maplist.h"
#include "core/prompt.h"
#include "core/report.h"
#include "core/settings.h"
#include "toolkit/util.h"
#include "toolkit/wdialog.h"
#include "core/zekresp.h"
#include "model/ent.h"
#include "model/leakfile.h"
#include "model/map.h"
#include "model/pickindex.h"
#include "model/setbrush.h"
#include "textures/texcolor.h"
#include "toolkit/wutil.h"
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

TEditWindow* editWindow = nullptr;
// The client area that fills and blits cover. WM_SIZE sets it together with EditSize, and the two
// must stay in step.
RECT EditClip = {0, 0, 400, 300};
// Brushes drawn in the current frame. DrawBrushes only adds to it, so each redraw path sets it to
// 0 first.
int brushCount = 0;
// While this is 0, the next SyncAutoRender builds the buffers again even when every size already
// matches.
int render_auto_synced = 0;
bool show_edge_knobs = true;
double startTime, endTime;

// Twelve degrees in radians: the 30 frames of TimeRefresh make one full turn.
static const float TURN_12_DEGREES = 0.2094395f;

// ---------------------------------------------------------------- sizes

void CalcBltRects(int cx, int cy, int rw, int rh, RECT* dst, RECT* src) {
  // Without an open map both rectangles are left untouched, so the caller has to fill them
  // beforehand, as Blit does.
  if (!set.map_open) return;
  if (cx && cy && rw && rh) {
    *dst = RECT{0, 0, cx, cy};
    *src = RECT{0, 0, rw, rh};
  } else {
    *dst = *src = RECT{0, 0, 100, 100};
  }
}

// Each side becomes the next multiple of 4 strictly above the window's, then is capped: 400 gives
// 404, 403 gives 404 and 404 gives 408. The picture is therefore 1 to 4 pixels larger than the
// window until the cap applies.
void AutoRenderSize(int cx, int cy, int* w, int* h) {
  *w = (cx + 4) & ~3;
  *h = (cy + 4) & ~3;
  if (*w > RENDER_MAX_WIDTH) *w = RENDER_MAX_WIDTH;
  if (*h > RENDER_MAX_HEIGHT) *h = RENDER_MAX_HEIGHT;
}

bool REN_PointToScreen(const float* p, POINT* pt) {
  int x, y;
  bool visible = REN_PointToScreen(p, &x, &y);
  pt->x = x, pt->y = y;
  return visible;
}

// ---------------------------------------------------------------- construction

TEditWindow::TEditWindow(HWND parent_, const char* title)
    : TCWindow(parent_, nullptr), memDC(nullptr), memBitmap(nullptr), oldBitmap(nullptr),
      zbuffer(nullptr), picbuffer(nullptr), savedZbuffer(nullptr), savedPicbuffer(nullptr),
      bufferWidth(0), bufferHeight(0), mouseX(0), mouseY(0), curX(0), curY(0), deltaX(0),
      deltaY(0), offsetX(0), offsetY(0), lastOffsetX(0), lastOffsetY(0), currentAction(0),
      forcedMode(0), portalButton(nullptr), numPortalsToDraw(0), stopButton(nullptr),
      bitmapInfo(nullptr), glDC(nullptr), glRC(nullptr), glFont(nullptr), fontBase(0),
      orientationDrag(0) {
  width = EditSize.cx;
  height = EditSize.cy;
  SetCaption(title);
  Mouse3d_ParseMouse();
  memset(&dibHeader, 0, sizeof(dibHeader));
  // Only the software renderer blits a DIB. The 1 x 1 size is a placeholder that RefreshDIB
  // replaces before each blit.
  if (!set.gl_mode) {
    dibHeader.biSize = sizeof(BITMAPINFOHEADER);
    dibHeader.biWidth = 1;
    dibHeader.biHeight = 1;
    dibHeader.biPlanes = 1;
    // The sin mode stores 24-bit colours directly; otherwise a pixel is one byte that indexes the
    // 256 entries of the colour table.
    dibHeader.biBitCount = set.sin_mode ? 24 : 8;
    dibHeader.biCompression = BI_RGB;
    dibHeader.biSizeImage = set.sin_mode ? 0 : 1;
    dibHeader.biClrUsed = set.sin_mode ? 0 : 256;
    // The colour table gets its full 256 entries in both modes, because RefreshDIB writes all of
    // them either way.
    size_t size = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);
    bitmapInfo = (BITMAPINFO*)new (std::nothrow) unsigned char[size]();
    // A failed allocation leaves null here. RefreshDIB, Blit and Paint test for it and then skip
    // the picture.
    if (bitmapInfo) bitmapInfo->bmiHeader = dibHeader;
  }
}

TEditWindow::~TEditWindow() {
  Mouse3d_FreeSetups();
  delete portalButton;
  delete stopButton;
  RemoveGL();
  // The block was allocated as an array of unsigned char, so it must be deleted as one.
  delete[] (unsigned char*)bitmapInfo;
  RemoveMemDC();
  RemoveBuffers();
  if (editWindow == this) editWindow = nullptr;
}

void TEditWindow::SetCaption(const char* text) {
  // Built at the size of the stored caption, so an overlong map name is cut to that length before
  // the comparison below.
  char title[sizeof caption];
  snprintf(title, sizeof(title), "[3D - %s]", text ? text : "");
  // Every frame names its map: a title that stands as it is costs the window system nothing.
  if (hwnd && strcmp(title, caption) == 0) return;
  TCWindow::SetCaption(title);
  if (hwnd) DoNCPaint();
}

// The view refuses to close on its own; it goes only while KillAllWindows is set.
bool TEditWindow::CanClose() { return KillAllWindows != 0; }

// Called from WM_CREATE, because the memory surface, the buttons and the GL set-up all need the
// window handle.
void TEditWindow::SetupWindow() {
  SetIcon(403);
  if (!set.gl_mode) {
    ConstructMemDC();
    ConstructBuffers(set.render_width, set.render_height);
  }
  portalButton = new WButton(hwnd, EW_MAX_PORTALS, "Max. # Portals", 0, 1, 75, 14);
  stopButton = new WButton(hwnd, EW_STOP_PORTALS, "Stop Portals", 75, 1, 75, 14);
  for (WButton* b : {portalButton, stopButton}) {
    // The visible style must go before Create, which would otherwise show the buttons at once.
    b->style &= ~WS_VISIBLE;
    b->Create();
    b->SetFont(set.hFont9, false);
  }
  if (set.gl_mode) SetupGL();
}

// ---------------------------------------------------------------- buffers

void TEditWindow::RenderSize(int* w, int* h) {
  *w = set.render_width < 1 ? 1 : set.render_width > RENDER_MAX_WIDTH ? RENDER_MAX_WIDTH : set.render_width;
  *h = set.render_height < 1 ? 1 : set.render_height > RENDER_MAX_HEIGHT ? RENDER_MAX_HEIGHT : set.render_height;
}

// Builds all six buffers or none. The old ones are freed first, so every stored picture is lost,
// and the reset plainKey makes the next RedrawSelection draw a full frame.
bool TEditWindow::ConstructBuffers(int w, int h) {
  RemoveBuffers();
  if (w < 1) w = 1;
  if (h < 1) h = 1;
  if (w > RENDER_MAX_WIDTH) w = RENDER_MAX_WIDTH;
  if (h > RENDER_MAX_HEIGHT) h = RENDER_MAX_HEIGHT;
  // One row more and one pixel more than the picture, as the span drawers may reach.
  size_t floats = (size_t)w * (h + 1) + 1;
  size_t bytes = (size_t)REN_RowBytes(w, set.sin_mode) * (h + 1) + 3;
  // With nothrow a failure gives null instead of an exception, so one test can cover all six
  // allocations. The trailing () zeroes the memory.
  zbuffer = new (std::nothrow) float[floats]();
  savedZbuffer = new (std::nothrow) float[floats]();
  picbuffer = new (std::nothrow) unsigned char[bytes]();
  savedPicbuffer = new (std::nothrow) unsigned char[bytes]();
  plainZbuffer = new (std::nothrow) float[floats]();
  plainPicbuffer = new (std::nothrow) unsigned char[bytes]();
  if (!zbuffer || !savedZbuffer || !picbuffer || !savedPicbuffer || !plainZbuffer || !plainPicbuffer) {
    RemoveBuffers();
    syserror("3D view: no memory for %d x %d render buffers", w, h);
    return false;
  }
  // Set only on success: after a failure both stay 0 and zbuffer is null, which makes the next
  // SetupCamera try again.
  bufferWidth = w, bufferHeight = h;
  return true;
}

void TEditWindow::RemoveBuffers() {
  delete[] zbuffer;
  delete[] savedZbuffer;
  delete[] picbuffer;
  delete[] savedPicbuffer;
  delete[] plainZbuffer;
  delete[] plainPicbuffer;
  zbuffer = savedZbuffer = plainZbuffer = nullptr;
  picbuffer = savedPicbuffer = plainPicbuffer = nullptr;
  bufferWidth = bufferHeight = 0;
  // An empty key has a null map and so matches no key made from a real one; RedrawSelection cannot
  // then reuse a picture that is gone.
  plainKey = plainkey_s{};
  if (r_picbuffer && (r_picbuffer == picbuffer || r_picbuffer == savedPicbuffer)) r_picbuffer = nullptr;
}

// Keeps the live picture and its depths in the saved pair. FinishFrame calls it before the
// selection is drawn, so that RestoreBuffers can bring back a view without the selection.
void TEditWindow::StoreBuffers() {
  if (zbuffer && savedZbuffer && picbuffer && savedPicbuffer)
    REN_CopyBuffers(zbuffer, savedZbuffer, picbuffer, savedPicbuffer);
}

void TEditWindow::RestoreBuffers() {
  if (zbuffer && savedZbuffer && picbuffer && savedPicbuffer)
    REN_CopyBuffers(savedZbuffer, zbuffer, savedPicbuffer, picbuffer);
}

void TEditWindow::ConstructMemDC() {
  HDC dc = GetDC(hwnd);
  memDC = CreateCompatibleDC(dc);
  // A minimised window reports a size of 0, and a bitmap needs at least one pixel each way.
  int w = EditSize.cx > 0 ? EditSize.cx : 1, h = EditSize.cy > 0 ? EditSize.cy : 1;
  // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would be monochrome too.
  memBitmap = CreateCompatibleBitmap(dc, w, h);
  ReleaseDC(hwnd, dc);
  if (!memDC || !memBitmap) {
    // Half a surface is of no use. With both handles null again, Drawable turns every redraw away
    // until WM_SIZE builds a new one.
    RemoveMemDC();
    return;
  }
  oldBitmap = SelectObject(memDC, memBitmap);
  SetStretchBltMode(memDC, COLORONCOLOR);
  HBRUSH brush = CreateSolidBrush(set.color_background);
  FillRect(memDC, &EditClip, brush);
  DeleteObject(brush);
}

void TEditWindow::RemoveMemDC() {
  // A bitmap cannot be deleted while it is selected into a DC, so the original one goes back
  // first.
  if (memDC && oldBitmap) SelectObject(memDC, oldBitmap);
  if (memDC) DeleteDC(memDC);
  if (memBitmap) DeleteObject(memBitmap);
  memDC = nullptr;
  memBitmap = nullptr;
  oldBitmap = nullptr;
}

// In auto mode the render size follows the window and overwrites the size in the settings, while
// the buffers are allocated at the maximum.
void TEditWindow::SyncAutoRender() {
  int w, h;
  AutoRenderSize(EditSize.cx, EditSize.cy, &w, &h);
  // A failed build leaves bufferWidth at 0, so this test fails on the next call and the buffers
  // are tried again.
  if (render_auto_synced && w == set.render_width && h == set.render_height &&
      bufferWidth == RENDER_MAX_WIDTH && bufferHeight == RENDER_MAX_HEIGHT)
    return;
  set.render_width = w;
  set.render_height = h;
  ConstructBuffers(RENDER_MAX_WIDTH, RENDER_MAX_HEIGHT);
  render_auto_synced = 1;
}

// ---------------------------------------------------------------- camera and blit

bool TEditWindow::Drawable(map* m) {
  // The memory surface is required in GL mode too. SetupWindow does not build it there, but
  // WM_SIZE does so in both modes.
  return hwnd && !IsIconic() && set.map_open && memDC && memBitmap && m;
}

// Points the renderer's globals at one buffer pair and at the map's current camera. `saved` picks
// the saved pair instead of the live one; without `modeFlags` the flat and wire flags stay as the
// caller left them. False means the buffers could not be built. Building them again loses their
// contents.
bool TEditWindow::SetupCamera(map* m, float yaw, bool saved, bool modeFlags) {
  int w, h;
  RenderSize(&w, &h);
  // The render size may have changed behind the buffers' back (console, settings): they are
  // made again for it rather than written past.
  if (!zbuffer || w > bufferWidth || h > bufferHeight ||
      REN_RowBytes(w, set.sin_mode) * (size_t)(h + 1) >
          REN_RowBytes(bufferWidth, set.sin_mode) * (size_t)(bufferHeight + 1)) {
    // In auto mode the buffers go straight to the maximum, the size SyncAutoRender expects to
    // find.
    if (!ConstructBuffers(set.render_auto ? RENDER_MAX_WIDTH : w, set.render_auto ? RENDER_MAX_HEIGHT : h))
      return false;
  }
  int c = m->cameraIndex();
  float M[4][4], P[4][4];
  // The yaw is an argument so that TimeRefresh can turn the view without writing to the map's
  // camera.
  findQ(M, P, vec3_origin, 0, m->camera_angles[c][1], yaw);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r_matrix[i][j] = P[i][j];
  VectorCopy(m->cameras[c], r_origin);
  // Taken from the map and not from the yaw argument, so it stays the same while TimeRefresh turns
  // the software view.
  renCamera.lightyaw = m->camera_angles[c][2];
  renCamera.colormap = texColorMap ? texColorMap->table : nullptr;
  r_width = w;
  r_height = h;
  r_picbuffer = saved ? savedPicbuffer : picbuffer;
  r_zbuffer = saved ? savedZbuffer : zbuffer;
  if (modeFlags) {
    // Draw mode 0 is wire and 1 is flat; any other value leaves both flags off.
    r_drawflat = set.drawmode == 1;
    r_drawwire = set.drawmode == 0;
  }
  REN_BeginCamera();
  return true;
}

void TEditWindow::RefreshDIB() {
  int w, h;
  RenderSize(&w, &h);
  dibHeader.biWidth = w;
  // A negative height marks a top-down DIB, whose first row in memory is the top of the picture.
  // Readers of this header have to negate it again.
  dibHeader.biHeight = -h;
  if (!bitmapInfo) return;
  if (set.sin_mode) {
    // Uncompressed bitmaps may give their image size as 0. The colour table is cleared, since
    // 24-bit pixels do not use it.
    dibHeader.biSizeImage = 0;
    memset(bitmapInfo->bmiColors, 0, 256 * sizeof(RGBQUAD));
  } else {
    dibHeader.biSizeImage = (DWORD)(REN_RowBytes(w, false) * h);
    memcpy(bitmapInfo->bmiColors, set.palette_quad, 256 * sizeof(RGBQUAD));
  }
  bitmapInfo->bmiHeader = dibHeader;
}

// Puts the frame together in memDC and copies it to the window in one go, so the picture never
// shows without its overlays. A windowDC passed in stays the caller's to release; with null the
// window's DC is fetched and released here.
void TEditWindow::Blit(map* m, HDC windowDC) {
  RefreshDIB();
  if (picbuffer && bitmapInfo) {
    int w = dibHeader.biWidth, h = -dibHeader.biHeight;
    RECT dst = {0, 0, 100, 100}, src = {0, 0, 100, 100};
    CalcBltRects(EditSize.cx, EditSize.cy, w, h, &dst, &src);
    // The same rectangle serves as target and source, so auto mode copies pixel for pixel. A 404 x
    // 304 picture for a 400 x 300 window loses its extra 4 columns and rows at the bitmap's edge.
    // Otherwise the picture is stretched to the window.
    if (set.render_auto)
      StretchDIBits(memDC, src.left, src.top, src.right, src.bottom, src.left, src.top, src.right,
                    src.bottom, picbuffer, bitmapInfo, DIB_RGB_COLORS, SRCCOPY);
    else
      StretchDIBits(memDC, 0, 0, EditSize.cx, EditSize.cy, 0, 0, w, h, picbuffer, bitmapInfo,
                    DIB_RGB_COLORS, SRCCOPY);
  }
  if (m) m->clipper.cameraDrawSelf(memDC);
  GdiFlush();
  HDC dc = windowDC ? windowDC : GetDC(hwnd);
  SetStretchBltMode(dc, COLORONCOLOR);
  // Drawn into memDC before the BitBlt, so the orientation control reaches the screen with the
  // same copy.
  if (m) m->DrawOrientation(memDC);
  BitBlt(dc, EditClip.left, EditClip.top, EditClip.right - EditClip.left,
         EditClip.bottom - EditClip.top, memDC, EditClip.left, EditClip.top, SRCCOPY);
  if (!windowDC) ReleaseDC(hwnd, dc);
}

// The unselected brushes about the eye as occluders: they stand in front of most of the map. In a
// map hardly bigger than them, drawing them twice and waiting for the bands costs more than the
// culling saves: nothing is culled there.
static void DrawNearBrushes(map* m) {
  const float reach = 1024;
  const size_t MAP_PER_OCCLUDER = 8;
  float lo[3], hi[3];
  // A cube about the eye, 2048 units along each side.
  for (int i = 0; i < 3; i++) lo[i] = r_origin[i] - reach, hi[i] = r_origin[i] + reach;
  std::vector<pickcandidate_t> nearby;
  PickIndex* index = m->pickIndex();
  // With 4000 brushes in the index, up to 500 may be near; the 501st gives 4008 and turns the
  // culling off, as does a query that fails.
  if (!index->inBox(lo, hi, 0, 1, {}, nearby) || nearby.size() * MAP_PER_OCCLUDER > index->size()) {
    REN_EndOcclusion();
    return;
  }
  if (!REN_BeginOccluders()) return;
  for (const pickcandidate_t& c : nearby) {
    SetBrush* b = c.brush;
    // Selected brushes must stay out: whatever is drawn here ends up in the picture of unselected
    // brushes that FinishFrame stores.
    if (!b->IsDrawable() || b->IsSelected() || b->IsInvalid() || !b->parent || !b->parent->isModifiable()) continue;
    // A negative place keeps the loop from drawing any face of the brush; a positive one is handed
    // on to the face drawer as a flag.
    int place = REN_BoxAgainstFrustum(b->mins, b->maxs);
    for (face_s* f = b->faces.next; place >= 0 && f != &b->faces; f = f->next) REN_DrawCameraFace(f, REN_PLAIN, place > 0);
  }
  REN_EndOccluders();
}

// Draws either the selected or the unselected brushes over whatever the current pair holds, so the
// caller clears or restores that pair first. The occlusion is ended before the bands that enclose
// it, and near brushes serve as occluders only in the unselected pass.
void TEditWindow::DrawBrushes(map* m, bool selected) {
  REN_BeginBands();
  REN_BeginOcclusion();
  if (!selected) DrawNearBrushes(m);
  for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b && b != &e->objects; b = b->next) {
      if (!b->IsDrawable() || b->IsSelected() != selected) continue;
      b->CameraRenderSelf();
      brushCount++;
    }
  REN_EndOcclusion();
  REN_EndBands();
}

// ---------------------------------------------------------------- redraw paths

void TEditWindow::RedrawContents() {
  if (set.map_current >= 0 && set.map_current < MAX_MAPS) RedrawContentsMap(map_i[set.map_current]);
}

// The full redraw. The software path clears both pairs, draws the unselected brushes into the live
// one, notes in plainKey what they were drawn for, and leaves the rest to FinishFrame. `start`
// matters only to the GL path.
void TEditWindow::RedrawContentsMap(map* m, gl_frame_start_t start) {
  if (!Drawable(m)) return;
  REN_curBrush = m->selectedBrush();
  SetCaption(m->name);
  if (set.gl_mode) {
    startTime = GetTickCount();
    drawScene(start);
    endTime = GetTickCount();
    return;
  }
  if (set.render_auto) SyncAutoRender();
  int c = m->cameraIndex();
  float yaw = m->camera_angles[c][2];
  if (!SetupCamera(m, yaw, true, true)) return;
  REN_ClearBuffers();
  // The clearing works on the pair chosen last, so the set-up runs once for each. The live pair
  // must come second, because all drawing that follows goes there. The first call has already made
  // sure of the buffers, so this result needs no test.
  SetupCamera(m, yaw, false, true);
  REN_ClearBuffers();
  if (set.show_3d_grid) REN_Draw3DGrid();
  if (set.show_world_axes) DrawAxes();
  brushCount = 0;
  startTime = GetTickCount();
  DrawBrushes(m, false);
  // The ghosts go into the saved pair: the plain pair keeps the unselected brushes alone.
  if (set.ghosts_3d) REN_CopyBuffers(zbuffer, plainZbuffer, picbuffer, plainPicbuffer);
  // Noted only now, because building the buffers during the set-up resets the key. It is also kept
  // with the ghosts off, when the saved pair serves as the plain picture.
  plainKey = PlainKey(m);
  FinishFrame(m, yaw);
}

// From the live pair holding the unselected brushes on: the saved pair, the selection, its
// ghosts, the leak trail and portals, and the blit.
void TEditWindow::FinishFrame(map* m, float yaw) {
  // Must come before the selection is drawn; otherwise a later RestoreBuffers would bring back the
  // selection at its old place.
  StoreBuffers();
  DrawBrushes(m, true);
  if (set.ghosts_3d) {
    // The ghosts are wire copies of the selection in the saved pair. This frame does not show
    // them, as Blit reads the live pair, but UpdateSelectedMap starts from the saved pair and so
    // shows them where the selection stood.
    SetupCamera(m, yaw, true, false);
    unsigned char flat = r_drawflat, wire = r_drawwire;
    r_drawflat = 0, r_drawwire = 1;
    clipDraw = true;
    for (Entity* e = m->entities.next; e && e != &m->entities; e = e->next)
      for (SetBrush* b = e->objects.next; b && b != &e->objects; b = b->next)
        if (b->IsDrawable() && b->IsSelected()) b->CameraRenderSelf();
    clipDraw = false;
    r_drawflat = flat, r_drawwire = wire;
    // Back to the live pair for the leak trail and the portals. Passing false for modeFlags keeps
    // the draw flags restored just above.
    SetupCamera(m, yaw, false, false);
  }
  // Read before the leak trail, portals and blit, so their time is not part of the measured span.
  endTime = GetTickCount();
  ShowLeaks();
  ShowPortals();
  Blit(m, nullptr);
}

// Gathers what the picture of unselected brushes depends on: map, current entity, camera, render
// size and display settings. The brushes themselves are not in it, so editing an unselected brush
// leaves the key equal and calls for RedrawContents.
TEditWindow::plainkey_s TEditWindow::PlainKey(map* m) const {
  plainkey_s k = {};
  k.m = m;
  k.current = m->current_entity;
  int c = m->cameraIndex();
  VectorCopy(m->cameras[c], k.origin);
  VectorCopy(m->camera_angles[c], k.angles);
  k.w = set.render_width, k.h = set.render_height;
  k.drawmode = set.drawmode, k.ghosts = set.ghosts_3d, k.grid = set.show_3d_grid, k.axes = set.show_world_axes;
  return k;
}

// Redraws only the selection over the kept picture of the rest, and falls back to the full redraw
// whenever that picture no longer fits.
void TEditWindow::RedrawSelection() {
  map* m = set.map_current >= 0 && set.map_current < MAX_MAPS ? map_i[set.map_current] : nullptr;
  if (!Drawable(m)) return;
  if (set.gl_mode) {
    RedrawContentsMap(m);
    return;
  }
  if (set.render_auto) SyncAutoRender();
  int c = m->cameraIndex();
  float yaw = m->camera_angles[c][2];
  // The camera set-up may make the buffers again, which forgets the plain pair.
  if (!SetupCamera(m, yaw, false, true) || !(PlainKey(m) == plainKey) || !SelectionDrawnApart(m)) {
    RedrawContentsMap(m);
    return;
  }
  REN_curBrush = m->selectedBrush();
  SetCaption(m->name);
  // With ghosts on, the saved pair has ghosts drawn into it, so the clean picture comes from the
  // plain pair. The ghost setting is part of the key, so the pair chosen here is one that was
  // filled.
  if (set.ghosts_3d)
    REN_CopyBuffers(plainZbuffer, zbuffer, plainPicbuffer, picbuffer);
  else
    RestoreBuffers();
  brushCount = 0;
  startTime = GetTickCount();
  FinishFrame(m, yaw);
}

void TEditWindow::RedrawSelectionChange() {
  // Only the GL path takes notice of this start value; the software renderer draws the full frame.
  RedrawContentsMap(CurrentMap(), GL_FRAME_OVER_PLAIN);
}

void TEditWindow::SoftPick(int x, int y) {
  map* m = CurrentMap();
  if (!Drawable(m) || EditSize.cx <= 0 || EditSize.cy <= 0) return;
  int c = m->cameraIndex();
  if (!SetupCamera(m, m->camera_angles[c][2], false, true)) return;
  // Scales window pixels to render pixels: x = 200 in a window 400 wide with a render width of 320
  // gives 160. The size test above keeps the division from meeting 0.
  Render::clickX = (int)((float)x / EditSize.cx * set.render_width);
  Render::clickY = (int)((float)y / EditSize.cy * set.render_height);
  REN_BeginCamera();
  m->makeAllPerform(PM_CLOSESTRENDER);
}

void TEditWindow::UpdateSelected() {
  if (set.map_current >= 0 && set.map_current < MAX_MAPS) UpdateSelectedMap(map_i[set.map_current]);
}

// The quick path for a moving selection: the stored picture comes back and the selected brushes
// are drawn on it, without new ghosts, leak trail or portals.
void TEditWindow::UpdateSelectedMap(map* m) {
  if (!Drawable(m)) return;
  REN_curBrush = m->selectedBrush();
  SetCaption(m->name);
  if (set.gl_mode) {
    // A rotation preview passes its copy: it stands in the current slot for one frame, drawn
    // over the real map's unselected brushes.
    int slot = set.map_current;
    map* real = slot >= 0 && slot < MAX_MAPS ? map_i[slot] : nullptr;
    if (glZekRotate && real && m != real) {
      map* preview = glMap;
      map_i[slot] = m;
      glMap = real;
      drawScene();
      // Both pointers go back right after the frame, so the copy never stays in the map list.
      map_i[slot] = real;
      glMap = preview;
    } else {
      drawScene();
    }
    return;
  }
  int c = m->cameraIndex();
  if (!SetupCamera(m, m->camera_angles[c][2], false, true)) return;
  // The key is not compared here, unlike in RedrawSelection: the saved pair has to come from a
  // full frame of the same map and camera.
  RestoreBuffers();
  brushCount = 0;
  DrawBrushes(m, true);
  Blit(m, nullptr);
}

// In software mode one brush is drawn over the picture as it stands. Nothing is restored first, so
// pixels from an earlier position of the brush remain. GL mode draws the whole scene.
void TEditWindow::RedrawBrush(SetBrush* b) {
  map* m = CurrentMap();
  if (!b || !Drawable(m)) return;
  if (set.gl_mode) {
    drawScene();
    return;
  }
  int c = m->cameraIndex();
  if (!SetupCamera(m, m->camera_angles[c][2], false, false)) return;
  r_noz = 1;
  b->CameraRenderSelf();
  r_noz = 0;
  ShowLeaks();
  ShowPortals();
  Blit(m, nullptr);
}

void TEditWindow::UpdateOtherViews() {
  if (!set.map_open || !set.track3dinxy || !xyWindow) return;
  // Either the current 2D view alone or every one of them is redrawn; empty slots are passed over.
  if (set.track3dincurrentxy) {
    if (set.xy_current >= 0 && set.xy_current < set.xy_count && xyWindow[set.xy_current])
      xyWindow[set.xy_current]->RedrawContents();
    return;
  }
  for (int i = 0; i < set.xy_count; i++)
    if (xyWindow[i]) xyWindow[i]->RedrawContents();
}

void TEditWindow::Paint(HDC dc) {
  // The WM_PAINT handler uses GetDC and not BeginPaint, so the region has to be validated here, or
  // Windows would go on sending WM_PAINT.
  ValidateRect(hwnd, nullptr);
  if (IsIconic()) return;
  if (!set.map_open) {
    HBRUSH brush = CreateSolidBrush(set.color_background);
    FillRect(dc, &EditClip, brush);
    DeleteObject(brush);
    return;
  }
  if (set.gl_mode) {
    drawScene();
    return;
  }
  // A repaint shows the last rendered picture again without rendering anything, then draws the
  // overlays straight onto the window.
  RefreshDIB();
  if (picbuffer && bitmapInfo) {
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 0, 0, EditSize.cx, EditSize.cy, 0, 0, dibHeader.biWidth, -dibHeader.biHeight,
                  picbuffer, bitmapInfo, DIB_RGB_COLORS, SRCCOPY);
  }
  if (map* m = CurrentMap()) {
    m->clipper.cameraDrawSelf(dc);
    m->DrawOrientation(dc);
  }
}

// ---------------------------------------------------------------- frame timing

void TEditWindow::SetNumPortals() {
  if (!set.map_open || !set.portals_shown || numLeakPortals <= 0 || !aLeakPortals) return;
  char prompt[64], text[261];
  snprintf(prompt, sizeof prompt, "Maximum number of portals [1-%i]?", numLeakPortals);
  snprintf(text, sizeof text, "%i", numLeakPortals);
  InputDialog dialog(hwnd, "ZEK - Set Max Portals", prompt, text, sizeof text);
  if (dialog.Execute() != IDOK) return;
  // Text that is no number reads as 0 and is dropped; a number too large is cut to what exists, so
  // 50 with 12 portals gives 12.
  int n = atoi(text);
  if (n <= 0) return;
  numPortalsToDraw = n < numLeakPortals ? n : numLeakPortals;
  RedrawContents();
}

// Renders 30 frames through a full turn and reports the averages. In software mode the render time
// covers just the brushes, while the total also takes in clearing, leak trail, portals and blit.
void TEditWindow::TimeRefresh() {
  map* m = CurrentMap();
  if (!Drawable(m)) return;
  HDC dc = GetDC(hwnd);
  SetStretchBltMode(dc, COLORONCOLOR);
  int c = m->cameraIndex();
  float yaw = m->camera_angles[c][2];
  const float savedYaw = yaw;
  REN_curBrush = m->selectedBrush();
  double total = 0, render = 0;
  for (int frame = 0; frame < 30; frame++, yaw += TURN_12_DEGREES) {
    DWORD start = GetTickCount();
    if (set.gl_mode) {
      // drawScene takes no yaw, so in GL mode the turn goes through the map's own camera, which is
      // put back after the loop.
      m->camera_angles[c][2] = yaw;
      drawScene();
      render += GetTickCount() - start;
      total += GetTickCount() - start;
      continue;
    }
    if (!SetupCamera(m, yaw, false, true)) break;
    REN_ClearBuffers();
    brushCount = 0;
    DWORD renderStart = GetTickCount();
    REN_BeginBands();
    m->makeAllPerform(PM_CAMERARENDER);
    REN_EndBands();
    render += GetTickCount() - renderStart;
    ShowLeaks();
    ShowPortals();
    Blit(m, dc);
    total += GetTickCount() - start;
  }
  ReleaseDC(hwnd, dc);
  // Milliseconds for 30 frames become seconds per frame: a total of 600 gives 0.02, shown as 20 ms
  // and 50 fps.
  double totalSeconds = total / 1000.0 / 30, renderSeconds = render / 1000.0 / 30;
  // The tick counter is coarse, so a fast run can measure 0. Fixed figures of 1000 ms and 1 fps
  // then take the place of a division by 0.
  double totalMs = total > 0 ? totalSeconds * 1000 : 1000, totalFps = total > 0 ? 1 / totalSeconds : 1;
  double renderMs = render > 0 ? renderSeconds * 1000 : 1000, renderFps = render > 0 ? 1 / renderSeconds : 1;
  m->camera_angles[c][2] = savedYaw;
  RedrawContents();
  char text[160];
  snprintf(text, sizeof(text), "Total %f ms/f %f fps\tRender %f ms/f %f fps", totalMs, totalFps,
           renderMs, renderFps);
  Prompt_MessageBox(SysUI_BoxOwner(), text, "Frame Timing", MB_OK | MB_ICONINFORMATION);
  RedrawContents();
}

// ---------------------------------------------------------------- caption menu and messages

// The "Mode" submenu: item, id, and a separator after it.
static const struct {
  const char* text;
  // EditCommand stores this id in forcedMode, and takes it only between EW_MODE_FIRST and
  // EW_MODE_LAST.
  int id;
  bool separator;
} kModes[] = {
    {"Normal", 2426, false}, {"Select", 2427, false}, {"Select One", 2444, true},
    {"Shift", 2428, false}, {"Stretch", 2429, false}, {"Rotate", 2430, true},
    {"Apply to Brush", 2431, false}, {"Apply to Face", 2432, false}, {"Lift", 2433, false},
    {"Lift and Apply", 2434, false}, {"Drag Face", 2435, false}, {"Shear Face", 2436, false},
    {"Drag Brushes", 2437, false}, {"Drag Brushes Sideways", 2438, false},
    {"Set Clipper from Face", 2439, false}, {"Set Inverted Clipper from Face", 2440, false},
    {"Move Camera", 2441, false}, {"Strafe Camera", 2445, false}, {"Edge Face", 2442, false},
    {"Mouse look", 2443, false},
};

void TEditWindow::BuildCaptionMenu(Popup& menu) {
  Popup modes;
  for (const auto& mode : kModes) {
    // The first mode is stored as 0 and not by its id, so it needs a test of its own to get its
    // check mark.
    bool current = mode.id == EW_MODE_FIRST ? forcedMode == 0 : forcedMode == mode.id;
    modes.Add(mode.text, mode.id, current);
    if (mode.separator) modes.Separator();
  }
  menu.Add("Mode", modes);
  menu.Separator();
  menu.Add("Display Settings", EW_MOUSE_HELP, false);
  menu.Separator();
  AddSetupItems(menu);
  menu.Separator();
  const struct {
    const char* text;
    int id, control;
  } controls[] = {{"Yaw Control", EW_YAW_CONTROL, 1}, {"Pitch Control", EW_PITCH_CONTROL, 2},
                  {"FOV Control", EW_FOV_CONTROL, 3}, {"Hide Control", EW_HIDE_CONTROL, 0}};
  for (const auto& c : controls) menu.Add(c.text, c.id, set.angle_control == c.control);
  menu.Separator();
  menu.Add("Show Connections", EW_CONNECTIONS, set.connections_3d != 0);
  menu.Add("Edge Knobs", EW_EDGE_KNOBS, set.center_knobs_3d != 0);
  menu.Separator();
  menu.Add("Time Refresh", EW_TIME_REFRESH, false);
}

bool TEditWindow::DoNCRButtonDown(int, POINTS*) {
  if (IsIconic()) return false;
  Popup menu;
  BuildCaptionMenu(menu);
  menu.Show(hwnd);
  return true;
}

// The window-local commands; false for an id that is not one of them.
static bool EditCommand(TEditWindow* w, int id) {
  // The mouse set-ups get the first look at the id; only what they decline is compared with the
  // fixed commands.
  if (w->MouseCommand(id)) return true;
  const struct {
    int id, control;
  } controls[] = {{EW_HIDE_CONTROL, 0}, {EW_YAW_CONTROL, 1}, {EW_PITCH_CONTROL, 2}, {EW_FOV_CONTROL, 3}};
  for (const auto& c : controls)
    if (id == c.id) {
      set.angle_control = c.control;
      set.redraw_3d = 1;
      SysUI_ShowFrame("", true);
      return true;
    }
  switch (id) {
  case EW_TIME_REFRESH: w->TimeRefresh(); return true;
  case EW_MAX_PORTALS: w->SetNumPortals(); return true;
  case EW_STOP_PORTALS:
    if (set.map_open) Ccmd_Execute(Ccmd_GetId("CM_STOP_PORTALS"));
    return true;
  case EW_EDGE_KNOBS:
    set.center_knobs_3d = !set.center_knobs_3d;
    w->RedrawContents();
    return true;
  case EW_CONNECTIONS:
    set.connections_3d = !set.connections_3d;
    w->RedrawContents();
    return true;
  }
  if (id >= EW_MODE_FIRST && id <= EW_MODE_LAST) {
    w->forcedMode = id == EW_MODE_FIRST ? 0 : id;
    return true;
  }
  return false;
}

// The button of a press or release: 0 left, 1 middle, 2 right, 3 X1, 4 X2.
static int MouseButton(unsigned message, WPARAM wParam) {
  switch (message) {
  case WM_LBUTTONDOWN: case WM_LBUTTONUP: return 0;
  case WM_MBUTTONDOWN: case WM_MBUTTONUP: return 1;
  case WM_RBUTTONDOWN: case WM_RBUTTONUP: return 2;
  }
  // Every other message lands here and has the high word of wParam read as an X button, so only
  // button messages may be passed in.
  return GET_XBUTTON_WPARAM(wParam) == XBUTTON1 ? 3 : 4;
}

// A case that breaks goes on to TCWindow::WndProc as well; one that returns 0 ends the message
// here.
LRESULT TEditWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetupWindow();
    break;
  case WM_SIZE:
    // The order matters: the old surface goes first, then EditSize and EditClip take the new size,
    // because ConstructMemDC reads both. The redraw comes last, as it needs the new surface.
    RemoveMemDC();
    EditSize.cx = LOWORD(lParam);
    EditSize.cy = HIWORD(lParam);
    EditClip = RECT{0, 0, EditSize.cx, EditSize.cy};
    ConstructMemDC();
    if (set.gl_mode && MakeCurrent()) resize();
    RedrawContents();
    break;
  case WM_PAINT: {
    HDC dc = GetDC(hwnd);
    Paint(dc);
    ReleaseDC(hwnd, dc);
    return 0;
  }
  case WM_COMMAND:
    if (EditCommand(this, LOWORD(wParam))) return 0;
    break;
  case WM_ERASEBKGND:
    // Returning 0 without erasing avoids a flash of background before each frame; Paint covers the
    // area itself.
    return 0;
  case WM_MOUSEMOVE: {
    if (set.use_crosshair) SetCursor(LoadCursor(nullptr, IDC_CROSS));
    // The coordinates are signed: with the mouse captured, the pointer can be left of or above the
    // window, where a word of 0xFFFF means -1.
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (currentAction == EW_ORIENTATION_DRAG) OrientationMove(p.x, p.y);
    else EvMouseMove((unsigned)wParam, &p);
    break;
  }
  case WM_LBUTTONDOWN:
  case WM_MBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_XBUTTONDOWN: {
    ::SetFocus(hwnd);
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    int button = MouseButton(message, wParam);
    // The orientation control takes a press on it before the mouse set-ups do.
    if (OrientationPress(p.x, p.y, button)) return 0;
    StartMouse((unsigned)wParam, &p, button);
    break;
  }
  case WM_LBUTTONUP:
  case WM_MBUTTONUP:
  case WM_RBUTTONUP:
  case WM_XBUTTONUP: {
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (currentAction == EW_ORIENTATION_DRAG) {
      // The release of any button ends an orientation drag. The state is cleared before
      // ReleaseCapture, which sends its capture message at once, so that message finds the drag
      // already over.
      currentAction = 0;
      orientationDrag = 0;
      ReleaseCapture();
    } else {
      StopMouse(&p, MouseButton(message, wParam));
    }
    Ccmd_UpdateEnablers();
    break;
  }
  case WM_MOUSEWHEEL: {
    if (SetFocusUnderMouse(hwnd)) return 0;
    // A negative delta means the wheel was turned towards the user. Each message runs one command,
    // however large its delta.
    bool towardsUser = GET_WHEEL_DELTA_WPARAM(wParam) < 0;
    if (GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL)
      Ccmd_Execute(towardsUser ? "CM_MOVEDOWN" : "CM_MOVEUP");
    else
      Ccmd_Execute(towardsUser ? "CM_BACK" : "CM_FORWARD");
    return 0;
  }
  }
  return TCWindow::WndProc(message, wParam, lParam);
}

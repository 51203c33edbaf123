// monster.cpp -- the model browser: the class list, turning, zooming and frame stepping, and the
// 640 x 480 software picture stretched into the window.
#include "monster.h"
#include "core/settings.h"
#include "model/eclass.h"
#include "model/entmodel.h"
#include "model/vecmath.h"
#include "textures/texcolor.h"
#include "toolkit/wprofile.h"
#include "views/render.h"
#include "views/renmodel.h"
#include "views/xymath.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Shows an entity class's model in its own window. RedrawContents does the work: it renders into a
// private colour and depth buffer, stretches that picture into a memory bitmap, writes frame,
// origin and skin over it and copies the result to the window. Buttons, mouse drags and the frame
// timer change angles, zoom, height or frame number and then ask for a redraw. SetupWindow has to
// make the list, the buffers and the memory DC first; until then RedrawContents returns without
// drawing.
int skin = 0;
TMonsterWindow* monsterWindow = nullptr;

namespace {

enum { MONSTER_ICON = 408, DIB_INFO_SIZE = 40 + 256 * 4, VIEW_LEFT = 15, VIEW_TOP = 30 };
const float DEG = (float)(XY_PI / 180.0);
const float FULL_TURN = 360 * DEG;

// The cast cuts the fraction off: 0.5 radians is 28.6 degrees and gives 28.
int WholeDegrees(float radians) { return (int)(radians * 180.0f / (float)XY_PI); }

// Accepts a null class, so the result of a failed lookup can be passed straight in. Either of the
// two model kinds is enough.
bool HasModel(const EntityClass* ec) { return ec && (ec->mdl || ec->dmdl); }

// Pitch and roll steps wrap once, in the direction they turn.
void StepUp(float* angle) {
  *angle += 30 * DEG;
  // From 330 degrees a step up reaches the full turn and goes back to about 0.
  if (*angle >= FULL_TURN) *angle -= FULL_TURN;
}

void StepDown(float* angle) {
  *angle -= 30 * DEG;
  // Zero itself wraps too, so going down from 30 degrees ends near 360, and the next step gives
  // 330.
  if (*angle <= 0) *angle += FULL_TURN;
}

}  // namespace

TMonsterWindow::TMonsterWindow(HWND parent_, const char* text)
    : TCWindow(parent_, text), memDC(nullptr), memBitmap(nullptr), lastClientW(-1), lastClientH(-1),
      dibHeader{}, dibInfo(new unsigned char[DIB_INFO_SIZE]()), renderWidth(RENDER_WIDTH),
      renderHeight(RENDER_HEIGHT), modelYaw(0), modelRoll(0), modelPitch(0), colourBuffer(nullptr),
      zBuffer(nullptr), modelDistance(50), zoom(0), modelList(nullptr), upButton(nullptr), downButton(nullptr),
      leftButton(nullptr), rightButton(nullptr), resetAnglesButton(nullptr), frameIndex(0), modelHeight(0),
      browserFont(GetFont("arial", 10, 0, FW_NORMAL)), viewRect{VIEW_LEFT, VIEW_TOP, 240, 300}, dragLast{0, 0},
      dragMode(DRAG_NONE), oldBitmap(nullptr) {
  width = 250;
  height = 320;
  dibHeader.biSize = sizeof(BITMAPINFOHEADER);
  dibHeader.biPlanes = 1;
  dibHeader.biCompression = BI_RGB;
  // A 24-bit picture carries its colours in the pixels and has no colour table; the 8-bit one
  // needs all 256 entries.
  dibHeader.biBitCount = set.sin_mode ? 24 : 8;
  dibHeader.biClrUsed = set.sin_mode ? 0 : 256;
}

TMonsterWindow::~TMonsterWindow() {
  if (hwnd) KillTimer(hwnd, FRAME_TIMER);
  delete modelList;
  delete upButton;
  delete downButton;
  delete leftButton;
  delete rightButton;
  delete resetAnglesButton;
  if (browserFont) DeleteObject(browserFont);
  delete[] dibInfo;
  delete[] colourBuffer;
  delete[] zBuffer;
  // Copes with a memory DC that was never made, as when SetupWindow returned early.
  RemoveMemDC();
}

// ---------------------------------------------------------------- set-up and size

void TMonsterWindow::PlaceBottomButtons(int cx, int cy) {
  // Centres the pair of 40-pixel buttons: a width of 250 gives x = 85 for Left and 125 for Right.
  // A client too small for them puts them at 0.
  int x = cx < 79 ? 0 : (cx - 80) / 2;
  int y = cy < 15 ? 0 : cy - 15;
  // Buttons not created yet are skipped, so this can run before SetupWindow has made them.
  if (leftButton && leftButton->hwnd) {
    // MoveWindow is told not to repaint, hence the separate invalidation of the button.
    MoveWindow(leftButton->hwnd, x, y, 40, 14, FALSE);
    InvalidateRect(leftButton->hwnd, nullptr, FALSE);
  }
  if (rightButton && rightButton->hwnd) {
    MoveWindow(rightButton->hwnd, x + 40, y, 40, 14, FALSE);
    InvalidateRect(rightButton->hwnd, nullptr, FALSE);
  }
}

void TMonsterWindow::SetupWindow() {
  modelList = new WCombo(hwnd, ID_LIST, 0, 0, 150, 450, 0);
  // The style has to be complete before Create, which makes the window with it.
  modelList->style |= CBS_DROPDOWNLIST;
  modelList->Create();
  modelList->SetFont(browserFont, 0);
  RECT client;
  GetClientRect(hwnd, &client);
  struct button_t {
    WButton** slot;
    int id;
    const char* text;
    int x, y, w;
  } buttons[] = {{&upButton, ID_UP, "+", 0, 24, 14},         {&downButton, ID_DOWN, "-", 0, 38, 14},
                 {&resetAnglesButton, ID_RESET, "Reset", 150, 0, 40}, {&leftButton, ID_LEFT, "Left", 0, 0, 40},
                 {&rightButton, ID_RIGHT, "Right", 40, 0, 40}};
  for (const button_t& b : buttons) {
    *b.slot = new WButton(hwnd, b.id, b.text, b.x, b.y, b.w, 14);
    (*b.slot)->Create();
    (*b.slot)->SetFont(browserFont, 0);
  }
  // Left and Right were created at the top edge; here they get their real place for the current
  // client size.
  PlaceBottomButtons(client.right, client.bottom);
  ::SetFocus(modelList->hwnd);
  SetIcon(MONSTER_ICON);
  // Without a class table the buffers and the memory DC stay null, and RedrawContents then does
  // nothing.
  if (!entity_classes_i) return;

  modelList->ClearList();
  EntityClass* first = nullptr;
  for (int i = 0; i < entity_classes_i->count; i++) {
    EntityClass* ec = entity_classes_i->table[i];
    // Classes without a model are left out, so a list index is not an index into the class table.
    // RedrawContents therefore finds the class by its name.
    if (!HasModel(ec)) continue;
    modelList->AddString(ec->classname);
    if (!first) first = ec;
  }
  modelList->SetSelIndex(0);
  frameIndex = 0;
  // The eye starts at twice the height of the first class's box: with z from -24 to 32 that is 2 *
  // 56 = 112. With no model to show it is 50.
  modelDistance = first ? 2 * (first->maxs[2] - first->mins[2]) : 50;
  modelYaw = modelRoll = modelPitch = zoom = 0;
  renderWidth = RENDER_WIDTH, renderHeight = RENDER_HEIGHT;
  // Both buffers have the fixed render size and are made once; a new window size changes only the
  // memory bitmap, since the picture is stretched into it.
  zBuffer = new float[(size_t)renderWidth * renderHeight + 16]();
  colourBuffer = new unsigned char[(size_t)REN_RowBytes(renderWidth, set.sin_mode) * (renderHeight + 1) + 3]();
  ConstructMemDC();
}

void TMonsterWindow::ConstructMemDC() {
  HDC dc = GetDC(hwnd);
  int w = viewRect.right - viewRect.left, h = viewRect.bottom - viewRect.top;
  memDC = CreateCompatibleDC(dc);
  // EvSize can shrink the view to nothing, so each side is kept at 1 pixel or more. The bitmap is
  // made from the window's DC because a new memory DC still holds a monochrome one.
  memBitmap = CreateCompatibleBitmap(dc, w > 1 ? w : 1, h > 1 ? h : 1);
  oldBitmap = memDC && memBitmap ? (HBITMAP)SelectObject(memDC, memBitmap) : nullptr;
  ReleaseDC(hwnd, dc);
  RECT client;
  GetClientRect(hwnd, &client);
  // EvSize compares with this size and keeps the bitmap when nothing has changed.
  lastClientW = client.right, lastClientH = client.bottom;
}

void TMonsterWindow::RemoveMemDC() {
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back in
  // first.
  if (memDC && oldBitmap) SelectObject(memDC, oldBitmap);
  if (memBitmap) DeleteObject(memBitmap);
  if (memDC) DeleteDC(memDC);
  memDC = nullptr, memBitmap = nullptr, oldBitmap = nullptr;
}

void TMonsterWindow::EvSize(int cx, int cy) {
  viewRect.left = VIEW_LEFT, viewRect.top = VIEW_TOP;
  // A client of 250 x 320 gives a view from 15 to 235 across and 30 to 290 down. When the client
  // is too small the view collapses to zero width or height instead of turning inside out.
  viewRect.right = cx - VIEW_LEFT > 14 ? cx - VIEW_LEFT : VIEW_LEFT;
  viewRect.bottom = cy - VIEW_TOP >= VIEW_TOP ? cy - VIEW_TOP : VIEW_TOP;
  PlaceBottomButtons(cx, cy);
  if (memDC && (cx != lastClientW || cy != lastClientH)) {
    RemoveMemDC();
    ConstructMemDC();
  }
  RedrawContents();
}

// ---------------------------------------------------------------- drawing

void TMonsterWindow::RedrawContents() {
  if (!memDC || !memBitmap || !RenSys_HaveTextureStore() || !modelList || !colourBuffer) return;
  int sel = modelList->GetSelIndex();
  if (sel < 0) return;
  char name[65] = "";
  if (modelList->GetString(name, sel) < 0 || !entity_classes_i) return;
  EntityClass* ec = entity_classes_i->classForName(name);
  if (!HasModel(ec)) return;
  // A class with both kinds of model shows its mdl; dmdl is used only when there is none.
  mdl_s* mdl = ec->mdl;
  dmdl_s* dmdl = mdl ? nullptr : ec->dmdl;
  float origin[3] = {0, 0, 0};
  if (mdl) std::memcpy(origin, mdl->scale_origin, sizeof origin);

  // Stepping below 0 goes to the last frame and past the end to the first. The third test is for a
  // count of zero, where -1 first becomes 0 - 1 = -1 and only then 0.
  int n = ec->frame_count;
  if (frameIndex < 0) frameIndex = n - 1;
  if (frameIndex >= n) frameIndex = 0;
  if (frameIndex < 0) frameIndex = 0;

  // The renderer's state is the 3D view's between its own passes: this picture sets all of it.
  ren_size_t editSize = EditSize;
  // Set to the picture's size for the render calls and put back after them, so other users of
  // EditSize keep their own.
  EditSize = {renderWidth, renderHeight};
  VectorCopy(origin, r_origin);
  float M[4][4], P[4][4];
  const float zero[3] = {0, 0, 0};
  // The camera has a fixed direction. The user's angles are handed to the model call below
  // instead.
  findQ(M, P, zero, 0, 0, (float)XY_PI);
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) r_matrix[i][j] = P[i][j];
  r_drawflat = 1;
  r_drawwire = 0;
  r_noz = 0;
  r_drawent = 0;
  renCamera.colormap = texColorMap ? texColorMap->table : nullptr;
  r_width = renderWidth, r_height = renderHeight;
  r_picbuffer = colourBuffer;
  r_zbuffer = zBuffer;
  REN_BeginCamera();
  REN_ClearBuffers();

  int k = mdl ? mdl->numskins : dmdl->num_skins;
  // A model with several skins shows the next one at each redraw: with three, 0, 1, 2 and then 0.
  // A number left over from a model with more skins also falls back to 0.
  if (k > 1) skin++;
  if (skin >= k) skin = 0;

  int roll = WholeDegrees(modelRoll), pitch = WholeDegrees(modelPitch), yaw = WholeDegrees(modelYaw);
  int distance = (int)(modelDistance + zoom);
  if (mdl)
    REN_RenderModel(mdl, 2, (float)roll, (float)pitch, (float)yaw, frameIndex, (int)origin[0], distance,
                    origin[2] + modelHeight, skin);
  else
    REN_RenderModelQ2(dmdl, ec->skin, 2, (float)roll, (float)pitch, (float)yaw, frameIndex, 0, distance,
                      modelHeight);
  EditSize = editSize;

  dibHeader.biWidth = renderWidth;
  // A negative height tells GDI that the first row in the buffer is the top one.
  dibHeader.biHeight = -renderHeight;
  dibHeader.biBitCount = set.sin_mode ? 24 : 8;
  dibHeader.biClrUsed = set.sin_mode ? 0 : 256;
  dibHeader.biSizeImage = set.sin_mode ? 0 : renderWidth * renderHeight;
  // GDI expects the colour table directly behind the header, so both are put together in one
  // block.
  std::memcpy(dibInfo, &dibHeader, sizeof dibHeader);
  if (set.sin_mode)
    std::memset(dibInfo + sizeof dibHeader, 0, 256 * 4);
  else
    std::memcpy(dibInfo + sizeof dibHeader, set.palette_quad, 256 * 4);

  int vw = viewRect.right - viewRect.left, vh = viewRect.bottom - viewRect.top;
  SetStretchBltMode(memDC, COLORONCOLOR);
  StretchDIBits(memDC, 0, 0, vw, vh, 0, 0, renderWidth, renderHeight, colourBuffer, (BITMAPINFO*)dibInfo,
                DIB_RGB_COLORS, SRCCOPY);

  // The previous font is put back below, so browserFont is not left selected when the destructor
  // deletes it.
  HGDIOBJ oldFont = SelectObject(memDC, browserFont);
  SetTextColor(memDC, (COLORREF)set.color_foreground);
  SetBkMode(memDC, TRANSPARENT);
  char text[80];
  snprintf(text, sizeof text, "Frame [%i]", frameIndex);
  TextOutA(memDC, 1, 2, text, (int)strlen(text));
  if (mdl)
    snprintf(text, sizeof text, "Origin %i %i %i", (int)origin[0], (int)origin[1], (int)origin[2]);
  else
    snprintf(text, sizeof text, "No Origin for Q2");
  TextOutA(memDC, 1, 14, text, (int)strlen(text));
  snprintf(text, sizeof text, "Skin: [%i/%i]", skin + 1, k);
  TextOutA(memDC, 1, 26, text, (int)strlen(text));
  SelectObject(memDC, oldFont);

  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  // Clears the strips below and to the right of the view, where an earlier, larger picture may
  // still stand.
  RECT below = {0, viewRect.bottom, client.right, client.bottom};
  RECT right = {viewRect.right, 0, client.right, client.bottom};
  FillRect(dc, &below, face);
  FillRect(dc, &right, face);
  BitBlt(dc, viewRect.left, viewRect.top, vw, vh, memDC, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

// ---------------------------------------------------------------- turning

void TMonsterWindow::LeftButton() {
  // From 0 the step gives -15, which the loop turns into 345 degrees.
  modelYaw -= 15 * DEG;
  while (modelYaw < 0) modelYaw += FULL_TURN;
  RedrawContents();
}

void TMonsterWindow::RightButton() {
  // Only values above a full turn wrap, so a yaw of exactly 360 degrees may stand.
  modelYaw += 15 * DEG;
  while (modelYaw > FULL_TURN) modelYaw -= FULL_TURN;
  RedrawContents();
}

void TMonsterWindow::PUp() {
  StepUp(&modelPitch);
  RedrawContents();
}

void TMonsterWindow::PDown() {
  StepDown(&modelPitch);
  RedrawContents();
}

void TMonsterWindow::RUp() {
  StepUp(&modelRoll);
  RedrawContents();
}

void TMonsterWindow::RDown() {
  StepDown(&modelRoll);
  RedrawContents();
}

// ---------------------------------------------------------------- mouse and timer

void TMonsterWindow::MouseDown(bool right, int x, int y, bool shift) {
  // A second button pressed during a drag is ignored; the first drag keeps its mode.
  if (dragMode != DRAG_NONE) return;
  // With the capture the moves and the button's release still arrive when the cursor has left the
  // window.
  SetCapture(hwnd);
  dragLast = {x, y};
  if (!right) {
    dragMode = shift ? DRAG_ZOOM : DRAG_TURN;
    return;
  }
  // A press in the upper half steps the frames back, in the lower half forward. For a view from 30
  // to 290 the border is at 160.
  dragMode = y < viewRect.top + (viewRect.bottom - viewRect.top) / 2 ? DRAG_BACKWARD : DRAG_FORWARD;
  // One frame every 100 ms, until MouseUp kills the timer.
  SetTimer(hwnd, FRAME_TIMER, 100, nullptr);
}

void TMonsterWindow::MouseUp() {
  if (dragMode == DRAG_NONE) return;
  KillTimer(hwnd, FRAME_TIMER);
  ReleaseCapture();
  dragMode = DRAG_NONE;
}

void TMonsterWindow::MouseMove(int x, int y) {
  if (dragMode == DRAG_NONE) return;
  int dx = x - dragLast.x, dy = y - dragLast.y;
  int ax = std::abs(dx), ay = std::abs(dy);
  // Until one axis has moved more than 5 pixels dragLast stays put, so slow movement adds up
  // instead of being lost.
  if (ax <= 5 && ay <= 5) return;
  dragLast = {x, y};
  if (dragMode == DRAG_TURN) {
    // The shape of the move picks the axis: (8, 1) turns the yaw, (1, -7) the pitch and (6, -4)
    // the roll. However long the move, it gives one step.
    if (ax > 3 && ay <= 2)
      dx > 0 ? LeftButton() : RightButton();
    else if (ay > 3 && ax <= 2)
      dy > 0 ? PUp() : PDown();
    else if (ax >= 2 && ay >= 2)
      dy > 0 ? RUp() : RDown();
  } else if (dragMode == DRAG_ZOOM && dy != 0) {
    // Zoom is added to the eye's distance, so dragging down moves the model away.
    zoom += dy > 0 ? 5 : -5;
    RedrawContents();
  }
}

void TMonsterWindow::Timer() {
  if (dragMode != DRAG_FORWARD && dragMode != DRAG_BACKWARD) return;
  // The number may leave the valid range here; RedrawContents wraps it before use.
  frameIndex += dragMode == DRAG_FORWARD ? 1 : -1;
  RedrawContents();
}

// ---------------------------------------------------------------- messages

LRESULT TMonsterWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign: during a capture a point left of or above the window has
  // negative coordinates.
  int mx = (short)LOWORD(lParam), my = (short)HIWORD(lParam);
  switch (message) {
  case WM_CREATE:
    SetupWindow();
    break;
  case WM_SIZE:
    EvSize(LOWORD(lParam), HIWORD(lParam));
    break;
  case WM_PAINT:
    RedrawContents();
    break;
  case WM_COMMAND:
    switch (LOWORD(wParam)) {
    case ID_LIST:
      if (HIWORD(wParam) != CBN_SELCHANGE) break;
      if (modelList && modelList->GetSelIndex() >= 0) RedrawContents();
      return 0;
    case ID_LEFT:
      LeftButton();
      return 0;
    case ID_RIGHT:
      RightButton();
      return 0;
    case ID_DOWN:
      modelHeight -= 5;
      RedrawContents();
      return 0;
    case ID_UP:
      modelHeight += 5;
      RedrawContents();
      return 0;
    case ID_RESET:
      // Resets the angles only; zoom, height and frame stay as they are.
      modelPitch = modelRoll = modelYaw = 0;
      RedrawContents();
      return 0;
    }
    break;
  case WM_TIMER:
    if (wParam == FRAME_TIMER) Timer();
    return 0;
  case WM_MOUSEMOVE:
    MouseMove(mx, my);
    break;
  case WM_LBUTTONDOWN:
    MouseDown(false, mx, my, (wParam & MK_SHIFT) != 0);
    break;
  case WM_RBUTTONDOWN:
    MouseDown(true, mx, my, false);
    break;
  case WM_LBUTTONUP:
    // While pressedBox is set, the release is left to TCWindow alone and the drag state is not
    // touched.
    if (!pressedBox) MouseUp();
    break;
  case WM_RBUTTONUP:
    MouseUp();
    break;
  }
  return TCWindow::WndProc(message, wParam, lParam);
}

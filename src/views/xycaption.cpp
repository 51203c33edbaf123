// xycaption.cpp -- the plan view's own caption with its grid and scale boxes and their popups,
// the caption's context menu, and the align and top/bottom face commands behind it.
#include "xyview.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "model/mapalign.h"
#include "toolkit/wprogram.h"
#include "toolkit/wutil.h"
#include "views/editwin.h"
#include "views/xymousecfg.h"
#include <cstdio>
#include <cstring>

// Draws the plan view's caption with its grid and scale boxes, opens their popups and the
// caption's context menu, and carries out the align and face commands. Painting and hit testing
// take the boxes from the same layout function, in window coordinates, so what is drawn and what
// reacts to a click stay together. A press on a box opens a popup whose command the frame runs.
// Ids from the context menu's align and face entries are handled in CaptionCommand, which saves an
// undo record before the selection is changed.
void XY_CaptionBoxes(const RECT& caption, int ch, RECT* grid, RECT* scale) {
  *grid = RECT{caption.left + ch, caption.top - 1, caption.left + 4 * ch, caption.bottom - 1};
  *scale = RECT{grid->right, grid->top, grid->right + 4 * ch, grid->bottom};
}

void TXYViewWindow::GetGridBoxRect(RECT* r) {
  RECT cap, scale;
  GetCaptionRect(&cap);
  XY_CaptionBoxes(cap, CaptionHeight, r, &scale);
}

void TXYViewWindow::GetScaleBoxRect(RECT* r) {
  RECT cap, grid;
  GetCaptionRect(&cap);
  XY_CaptionBoxes(cap, CaptionHeight, &grid, r);
}

// The fill starts one pixel in from the left and top, leaving that column and row as they were;
// the text rectangle then gets its top row back, so the text sits one pixel higher than the fill.
// Both colours are put back because the caller goes on using the same DC.
static void PaintBoxText(HDC dc, RECT box, const char* text) {
  box.left++, box.top++;
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  box.top--;
  COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  COLORREF oldBk = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  DrawTextA(dc, text, -1, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetBkColor(dc, oldBk);
  SetTextColor(dc, oldText);
}

void TXYViewWindow::PaintGridBox(HDC dc) {
  RECT box;
  GetGridBoxRect(&box);
  char text[16];
  snprintf(text, sizeof text, "%i", set.gridsize);
  PaintBoxText(dc, box, text);
}

void TXYViewWindow::PaintScaleBox(HDC dc) {
  RECT box;
  GetScaleBoxRect(&box);
  char text[32];
  GetScaleText(text, sizeof text);
  PaintBoxText(dc, box, text);
}

void TXYViewWindow::PaintCaption(bool active) {
  if (!set.draw_old_style || !hwnd || ::IsIconic(hwnd)) return;
  // A window DC has its origin at the window's top left corner and covers the caption, which a
  // client DC does not. The caption and box rectangles are relative to that same corner.
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT cap, sys, grid, scale;
  GetCaptionRect(&cap);
  GetSysBoxRect(&sys);
  XY_CaptionBoxes(cap, CaptionHeight, &grid, &scale);
  FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  HGDIOBJ oldFont = g_hCaptionFont ? SelectObject(dc, g_hCaptionFont) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // The text starts past the system box and both value boxes. With a caption height of 20 and a
  // system box 20 wide, that is 20 + 60 + 80 = 160 from the left, exactly where the scale box
  // ends.
  int tx = cap.left + (sys.right - sys.left) + (grid.right - grid.left) + (scale.right - scale.left);
  ExtTextOutA(dc, tx, cap.top - 1, ETO_CLIPPED, &cap, caption, (UINT)strlen(caption), nullptr);
  // The boxes are painted after the caption's fill and text, which would otherwise cover them, and
  // while the caption font is still selected, so their text uses it too.
  PaintCaptionBoxes(dc);
  PaintGridBox(dc);
  PaintScaleBox(dc);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(hwnd, dc);
}

int TXYViewWindow::DoNCHitTest(POINT* screenPoint) {
  RECT wr, box;
  GetWindowRect(hwnd, &wr);
  // The mouse point comes in screen coordinates and the boxes are relative to the window, so the
  // window's corner is subtracted first. PtInRect leaves out the right and bottom edges, so the
  // column shared by the two boxes belongs to the scale box.
  POINT p = {screenPoint->x - wr.left, screenPoint->y - wr.top};
  GetGridBoxRect(&box);
  if (PtInRect(&box, p)) return XY_HIT_GRIDBOX;
  GetScaleBoxRect(&box);
  if (PtInRect(&box, p)) return XY_HIT_SCALEBOX;
  return TCWindow::DoNCHitTest(screenPoint);
}

bool TXYViewWindow::DoNCLButtonDown(int hit, POINTS* point) {
  if (::IsIconic(hwnd)) return false;
  if (hit == XY_HIT_GRIDBOX || hit == XY_HIT_SCALEBOX) {
    // Holds the hit code while the popup function runs, including the caption repaint at the end
    // of ShowAtBox, and goes back to zero before returning.
    pressedBox = hit;
    if (hit == XY_HIT_GRIDBOX) CmG();
    else CmS();
    pressedBox = 0;
    return true;
  }
  return TCWindow::DoNCLButtonDown(hit, point);
}

// A box's popup opens just left of and above the box, owned by the frame, which runs the
// chosen command.
static void ShowAtBox(TXYViewWindow* v, Popup& menu, const RECT& box) {
  RECT wr;
  GetWindowRect(v->hwnd, &wr);
  menu.at = POINT{wr.left + box.left - 4, wr.top + box.top - 4};
  HWND owner = (HWND)SysUI_FrameWindow();
  menu.Show(owner ? owner : v->hwnd);
  v->PaintCaption(GetFocus() == v->hwnd);
}

void TXYViewWindow::FillGridMenu(Popup& menu) {
  static const char* const sizes[] = {"1", "2", "4", "8", "16", "32", "64", "128", "256"};
  for (const char* s : sizes) {
    char name[32];
    // The label doubles as the end of the command name: "16" looks up CM_GRID16. A new size
    // therefore needs a command named to match.
    snprintf(name, sizeof name, "CM_GRID%s", s);
    menu.Add(s, Ccmd_GetId(name), false);
  }
  menu.Separator();
  menu.Add(set.grid_style ? "Use Grid Lines..." : "Use Grid Dots...", Ccmd_GetId("CM_SET_GRID"), false);
}

void TXYViewWindow::FillScaleMenu(Popup& menu) {
  static const struct {
    const char* text;
    const char* command;
  } scales[] = {
      {"1/64", "CM_SCALE1_64"}, {"1/32", "CM_SCALE1_32"}, {"1/16", "CM_SCALE1_16"},
      {"1/8", "CM_SCALE1_8"},   {"25%", "CM_SCALE1_4"},   {"50%", "CM_SCALE1_2"},
      {"75%", "CM_SCALE3_4"},   {"100% (default)", "CM_SCALE1"}, {"200%", "CM_SCALE2"},
      {"400%", "CM_SCALE4"},    {"800%", "CM_SCALE8"},    {"1600%", "CM_SCALE16"},
  };
  for (const auto& s : scales) menu.Add(s.text, Ccmd_GetId(s.command), false);
  menu.Separator();
  menu.Add("Other Scale...", Ccmd_GetId("CM_SET_SCALE"), false);
}

void TXYViewWindow::CmG() {
  Popup menu;
  FillGridMenu(menu);
  RECT box;
  GetGridBoxRect(&box);
  ShowAtBox(this, menu, box);
}

void TXYViewWindow::CmS() {
  Popup menu;
  FillScaleMenu(menu);
  RECT box;
  GetScaleBoxRect(&box);
  ShowAtBox(this, menu, box);
}

void TXYViewWindow::FillCaptionMenu(Popup& menu) {
  map* m = CurrentMap();
  Popup cameras;
  for (int i = 0; i < MAP_CAMERAS; i++) {
    char text[16];
    snprintf(text, sizeof text, "Camera %d", i + 1);
    // The id is the base plus the index, so the camera ids must be consecutive, MAP_CAMERAS of
    // them.
    cameras.Add(text, XY_CMD_CAMERA1 + i, m && m->current_camera == i);
  }
  cameras.Separator();
  cameras.Add(set.show_cameras ? "Hide Cameras..." : "Show Cameras...", XY_CMD_TOGGLECAMERAS, false);
  cameras.Separator();
  cameras.Add(set.lock_cameras ? "Unlock Cameras..." : "Lock Cameras...", XY_CMD_CAMERALOCK, false);
  menu.Add("Camera", cameras);
  menu.Separator();

  static const char* const aligns[] = {"Tops", "Vertical Centers", "Bottoms",
                                       "Left Sides", "Horizontal Centers", "Right Sides"};
  Popup align;
  // The order of these labels must match align_commands, since the offset from XY_CMD_ALIGN_TOP is
  // all that links a label to its row.
  for (int i = 0; i < 6; i++) align.Add(aligns[i], XY_CMD_ALIGN_TOP + i, false);
  menu.Add("Align", align);

  static const struct {
    const char* text;
    int id;
  } faces[] = {{"Raise Top(s)", XY_CMD_RAISE_TOP},
               {"Raise Bottom(s)", XY_CMD_RAISE_BOTTOM},
               {"Lower Top(s)", XY_CMD_LOWER_TOP},
               {"Lower Bottom(s)", XY_CMD_LOWER_BOTTOM}};
  Popup topBottom;
  for (const auto& f : faces) topBottom.Add(f.text, f.id, false);
  menu.Add("Top/Bottom", topBottom);
  menu.Separator();
  menu.Add("Display Settings", XY_CMD_MOUSEHELP, false);

  Popup mouse;
  // Stops at MOUSE_MAX_SETUPS even when more event types exist, which keeps the ids within the
  // range set aside for the setups.
  for (int i = 0; i < numEventTypes && i < MOUSE_MAX_SETUPS; i++)
    mouse.Add(EventTypes[i], XY_CMD_MOUSESETUP1 + i, i == curEventType);
  menu.Add("Mouse", mouse);
}

bool TXYViewWindow::DoNCRButtonDown(int, POINTS*) {
  if (::IsIconic(hwnd) || !CurrentMap()) return false;
  Popup menu;
  FillCaptionMenu(menu);
  // The view itself owns this menu, unlike the box popups: the align commands depend on the axes
  // of the view that was clicked.
  menu.Show(hwnd);
  return true;
}

// ---------------------------------------------------------------- align and faces

// The align commands by id: which of the view's axes, which bound, the undo label and message.
static const struct {
  bool vertical;
  int bound;
  const char* undo;
  const char* message;
} align_commands[] = {
    {true, ALIGN_MAX, "Align Tops", "Tops Aligned"},
    {true, ALIGN_CENTER, "Align Vertical Centers", "Vertical Centers Aligned"},
    {true, ALIGN_MIN, "Align Bottoms", "Bottoms Aligned"},
    {false, ALIGN_MIN, "Align Left Sides", "Left Sides Aligned"},
    {false, ALIGN_CENTER, "Align Horizontal Centers", "Horizontal Centers Aligned"},
    {false, ALIGN_MAX, "Align Right Sides", "Right Sides Aligned"},
};

// Does just the move and ignores ids outside the six; undo, redraw and the message are left to
// RunAlign.
void TXYViewWindow::CmAlign(int id) {
  int k = id - XY_CMD_ALIGN_TOP;
  if (k < 0 || k >= 6) return;
  Map_AlignSelection(CurrentMap(), align_commands[k].vertical ? axisV : axisU, align_commands[k].bound);
}

// Each align command: undo record, the move, both redraw flags, its message.
static void RunAlign(TXYViewWindow* v, int id) {
  map* m = CurrentMap();
  if (!set.map_open || !m) return;
  // Used as an index without a range check here, so the caller must pass one of the six align ids,
  // as CaptionCommand does.
  int k = id - XY_CMD_ALIGN_TOP;
  m->saveForUndo(align_commands[k].undo, UNDO_MODE_SELECTION);
  v->CmAlign(id);
  set.redraw_xy = set.redraw_3d = 1;
  SysUI_ShowFrame(align_commands[k].message, true);
}

void TXYViewWindow::FaceTransFunc(const char* statusText, const char* undoLabel, int direction, int side) {
  map* m = CurrentMap();
  // Leaves before the undo record is made, so a command with nothing selected adds no undo step.
  if (!set.map_open || !m || m->numSelected() == 0) return;
  m->saveForUndo(undoLabel, UNDO_MODE_SELECTION);
  Map_MoveZFaces(m, direction, side == XY_FACE_TOP);
  SysUI_Redraw3D();
  SysUI_RedrawPlanViews();
  SysUI_ShowFrame(statusText, false);
}

// The result tells whether the id belongs here, not whether anything changed: an align id with no
// map open still returns true. Other ids, such as the camera and mouse entries, return false and
// are left to the caller.
bool TXYViewWindow::CaptionCommand(int id) {
  static const struct {
    int id;
    const char* status;
    const char* undo;
    int direction, side;
  } faces[] = {
      {XY_CMD_RAISE_TOP, "Raise Top Face(s)", "Top face(s) raised...", 1, XY_FACE_TOP},
      {XY_CMD_LOWER_TOP, "Lower Top Face(s)", "Top face(s) lowered...", -1, XY_FACE_TOP},
      {XY_CMD_RAISE_BOTTOM, "Raise Bottom Face(s)", "Bottom face(s) raised...", 1, XY_FACE_BOTTOM},
      {XY_CMD_LOWER_BOTTOM, "Lower Bottom Face(s)", "Bottom face(s) lowered...", -1, XY_FACE_BOTTOM},
  };
  if (id >= XY_CMD_ALIGN_TOP && id < XY_CMD_ALIGN_TOP + 6) {
    RunAlign(this, id);
    return true;
  }
  for (const auto& f : faces)
    if (f.id == id) {
      FaceTransFunc(f.status, f.undo, f.direction, f.side);
      return true;
    }
  if (id == XY_CMD_GRIDPOPUP) CmG();
  else if (id == XY_CMD_SCALEPOPUP) CmS();
  else return false;
  return true;
}

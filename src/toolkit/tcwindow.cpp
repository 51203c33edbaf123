// tcwindow.cpp -- tool windows with their own caption (geometry, painting, mouse, system menu)
// and the dock window.
#include "tcwindow.h"
#include "wprogram.h"
#include "core/sysui.h"
#include "core/settings.h"
#include <cstring>

// Gives MDI children a hand-made caption and lets a dock window hold some of them in its
// quadrants. WndProc is the hub: it sends non-client messages to the Do... methods, which take
// their rectangles from the TCW_... geometry functions, so painting and hit-testing agree. A press
// stores its box in `pressedBox`, mouse moves update its look, and the release carries out the
// action. `dock` and the live window style decide which boxes exist, so both must be current
// before the frame is recalculated. `topmost` is shared by all these windows.
HWND TCWindow::topmost = nullptr;

// Posted by a window that was just minimised, to itself.
static const unsigned TCW_RAISE_ICON = WM_APP + 0x40;

// ---------------------------------------------------------------- geometry

RECT TCW_CaptionRect(int windowWidth, bool docked, int ch) {
  if (docked) return RECT{0, 0, windowWidth, ch};
  // The 4-pixel inset matches the border in TCW_ClientRect: with width 200 and ch 18 the caption
  // is {4, 4, 196, 22}, and the client area starts at y = 22.
  return RECT{4, 4, windowWidth - 4, 4 + ch};
}

// The box reaches one pixel over the caption's left and top edges: caption {4, 4, 196, 22} with ch
// 18 gives {3, 3, 22, 22}.
RECT TCW_SysBoxRect(const RECT& c, int ch) { return RECT{c.left - 1, c.top - 1, c.left + ch, c.bottom}; }

RECT TCW_MaxBoxRect(const RECT& c, int ch) { return RECT{c.right - ch - 1, c.top - 1, c.right, c.bottom}; }

RECT TCW_MinBoxRect(const RECT& maxBox, int ch, bool besideMaxBox) {
  RECT r = maxBox;
  // The shift is ch - 1 while a box is ch + 1 wide, so neighbours share two columns: with ch 18, a
  // maximise box at 177 to 196 puts this one at 160 to 179.
  if (besideMaxBox) OffsetRect(&r, -(ch - 1), 0);
  return r;
}

// Without scroll bars {0, 0, 200, 150} with ch 18 becomes {4, 22, 196, 146}; a horizontal bar of
// 17 then lifts the bottom to 129.
void TCW_ClientRect(RECT* r, bool docked, int ch, int hscrollHeight, int vscrollWidth) {
  r->top += ch;
  if (!docked) InflateRect(r, -4, -4);
  if (hscrollHeight) r->bottom = r->bottom - hscrollHeight < 5 ? 5 : r->bottom - hscrollHeight;
  if (vscrollWidth) r->right = r->right - vscrollWidth < 5 ? 5 : r->right - vscrollWidth;
}

// Each line is one pixel narrower at both ends than the one before, until they meet.
static int StackLines(int x0, int x1, int y, int dy, glyph_line_t* lines, int n, int max) {
  for (; x0 < x1 && n < max; x0++, x1--, y += dy) lines[n++] = {x0, x1, y};
  return n;
}

int TCW_GlyphLines(RECT b, bool pressed, int glyph, glyph_line_t* lines, int max) {
  if (pressed) OffsetRect(&b, 1, 1);
  int w = b.right - b.left, h = b.bottom - b.top;
  // In a box 19 wide the first line starts 5 pixels in and is 9 long; the following ones are 7, 5,
  // 3 and 1 long, forming a triangle.
  int x0 = b.left + (w + 1) / 4, x1 = x0 + (w + 1) / 2 - 1;
  switch (glyph) {
  case GLYPH_MINIMIZE:
    return StackLines(x0, x1, b.top + (h + 2) / 3, 1, lines, 0, max);
  case GLYPH_MAXIMIZE:
    return StackLines(x0, x1, b.top + 2 * h / 3, -1, lines, 0, max);
  default: {
    // The restore glyph is two triangles, the lower pointing down and the upper pointing up; the
    // second call appends after the n lines of the first.
    int n = StackLines(x0, x1, b.bottom - 3 * h / 8, 1, lines, 0, max);
    return StackLines(x0, x1, b.top + 3 * h / 8, -1, lines, n, max);
  }
  }
}

// ---------------------------------------------------------------- TCWindow

TCWindow::TCWindow(HWND parent_, const char* text)
    : MDIChild(parent_, text), menuPending(false), captionMenuShown(false), pressedBox(0), pressedLook(false),
      dock(nullptr) {
  // WS_CAPTION contains the WS_BORDER bit, so clearing it drops the border too, and that has to be
  // put back.
  if (set.draw_old_style) style = (style & ~WS_CAPTION) | WS_BORDER;
  wc.style = CS_DBLCLKS;
}

LRESULT TCWindow::DefaultProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  return DefMDIChildProcA(hwnd, message, wParam, lParam);
}

// Docking changes the style of the existing window and not the `style` field, so once there is a
// window its own style is the one to ask.
DWORD TCWindow::LiveStyle() const { return hwnd ? (DWORD)GetWindowLongPtrA(hwnd, GWL_STYLE) : style; }

static int WindowWidth(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r.right - r.left;
}

void TCWindow::GetCaptionRect(RECT* r) { *r = TCW_CaptionRect(WindowWidth(hwnd), dock != nullptr, CaptionHeight); }

void TCWindow::GetSysBoxRect(RECT* r) {
  RECT c;
  GetCaptionRect(&c);
  *r = TCW_SysBoxRect(c, CaptionHeight);
}

void TCWindow::GetMaxBoxRect(RECT* r) {
  RECT c;
  GetCaptionRect(&c);
  *r = TCW_MaxBoxRect(c, CaptionHeight);
}

void TCWindow::GetMinBoxRect(RECT* r) {
  RECT m;
  // A docked window, or one without a maximise box, gets the maximise box's own rectangle here.
  GetMaxBoxRect(&m);
  *r = TCW_MinBoxRect(m, CaptionHeight, !dock && (LiveStyle() & WS_MAXIMIZEBOX));
}

// ---------------------------------------------------------------- painting

static void FillColor(HDC dc, int left, int top, int right, int bottom, int color) {
  RECT r = {left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(color));
}

void TCWindow::PaintButton(HDC dc, RECT* r, bool pressed) {
  FrameRect(dc, r, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT in = *r;
  InflateRect(&in, -1, -1);
  FillRect(dc, &in, GetSysColorBrush(COLOR_BTNFACE));
  // Too small for a bevel: the frame and face are all that is drawn.
  if (in.right - in.left < 5 || in.bottom - in.top < 5) return;
  // A pressed button has shadow along the top and left only; a raised one has highlight there and
  // shadow on the other two sides.
  if (pressed) {
    FillColor(dc, in.left, in.top, in.right, in.top + 1, COLOR_BTNSHADOW);
    FillColor(dc, in.left, in.top, in.left + 1, in.bottom, COLOR_BTNSHADOW);
    return;
  }
  FillColor(dc, in.left, in.top, in.right - 1, in.top + 1, COLOR_BTNHIGHLIGHT);
  FillColor(dc, in.left, in.top, in.left + 1, in.bottom - 1, COLOR_BTNHIGHLIGHT);
  FillColor(dc, in.right - 1, in.top, in.right, in.bottom, COLOR_BTNSHADOW);
  FillColor(dc, in.left + 1, in.bottom - 1, in.right - 1, in.bottom, COLOR_BTNSHADOW);
}

void TCWindow::PaintSysBox(HDC dc) {
  RECT box;
  GetSysBoxRect(&box);
  // Skips the pixel by which the box overlaps the border. From {3, 3, 22, 22} the face becomes {4,
  // 4, 22, 22} and the bar {6, 11, 19, 14}.
  box.left++, box.top++;
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  RECT bar = {box.left + 2, box.top + (box.bottom - box.top - 3) / 2, box.right - 3, 0};
  bar.bottom = bar.top + 3;
  RECT shadow = bar;
  OffsetRect(&shadow, 1, 1);
  FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
  FrameRect(dc, &bar, GetSysColorBrush(COLOR_BTNTEXT));
  FillColor(dc, bar.left + 1, bar.top + 1, bar.right - 1, bar.top + 2, COLOR_BTNHIGHLIGHT);
  FillColor(dc, box.right, box.top, box.right + 1, box.bottom, COLOR_BTNTEXT);
}

// Draws with the pen already selected in the DC, so callers select the black one first. LineTo
// leaves out its end point, which fits the exclusive x1.
static void DrawGlyph(HDC dc, const RECT& box, bool pressed, int glyph) {
  glyph_line_t lines[64];
  int n = TCW_GlyphLines(box, pressed, glyph, lines, 64);
  for (int i = 0; i < n; i++) {
    MoveToEx(dc, lines[i].x0, lines[i].y, nullptr);
    LineTo(dc, lines[i].x1, lines[i].y);
  }
}

void TCWindow::PaintMinBox(HDC dc, bool pressed) {
  RECT box;
  GetMinBoxRect(&box);
  PaintButton(dc, &box, pressed);
  DrawGlyph(dc, box, pressed, GLYPH_MINIMIZE);
}

void TCWindow::PaintMaxBox(HDC dc, bool pressed) {
  RECT box;
  GetMaxBoxRect(&box);
  PaintButton(dc, &box, pressed);
  DrawGlyph(dc, box, pressed, hwnd && IsZoomed(hwnd) ? GLYPH_RESTORE : GLYPH_MAXIMIZE);
}

void TCWindow::PaintCaption(bool active) {
  // A minimised window is painted by PaintIconTitle instead, and with the system caption there is
  // nothing to draw.
  if (!set.draw_old_style || !hwnd || ::IsIconic(hwnd)) return;
  // A window DC has its origin at the window's corner, as the caption rectangles do, and can draw
  // outside the client area.
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  DWORD st = LiveStyle();
  RECT cap, sys;
  GetCaptionRect(&cap);
  GetSysBoxRect(&sys);
  FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  HGDIOBJ oldFont = g_hCaptionFont ? SelectObject(dc, g_hCaptionFont) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  // Text starts after the system box only when that box is drawn: at 4 + 19 = 23 for a free window
  // with ch 18.
  int tx = cap.left + (!dock && (st & WS_SYSMENU) ? sys.right - sys.left : 0);
  ExtTextOutA(dc, tx, cap.top - 1, ETO_CLIPPED, &cap, caption, (UINT)strlen(caption), nullptr);
  // The boxes come after the text, so a long caption disappears under them.
  PaintCaptionBoxes(dc);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(hwnd, dc);
}

void TCWindow::PaintCaptionBoxes(HDC dc) {
  DWORD st = LiveStyle();
  RECT cap;
  GetCaptionRect(&cap);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (!dock && (st & WS_SYSMENU)) PaintSysBox(dc);
  if (!dock && (st & WS_MINIMIZEBOX)) PaintMinBox(dc, false);
  // The one box a docked window keeps; there a click on it undocks, see DoLButtonUp.
  if (st & WS_MAXIMIZEBOX) PaintMaxBox(dc, false);
  RECT line = {cap.left, cap.bottom - 1, cap.right, cap.bottom};
  FrameRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
  SelectObject(dc, oldPen);
}

// ---------------------------------------------------------------- non-client handling

LRESULT TCWindow::DoNCCalcSize(NCCALCSIZE_PARAMS* params) {
  DWORD st = LiveStyle();
  // The rectangle comes in as the proposed window and must go out as the client area; space for
  // scroll bars is taken only when the style has them.
  TCW_ClientRect(&params->rgrc[0], dock != nullptr, CaptionHeight,
                 st & WS_HSCROLL ? GetSystemMetrics(SM_CYHSCROLL) : 0,
                 st & WS_VSCROLL ? GetSystemMetrics(SM_CXVSCROLL) : 0);
  return 1;
}

void TCWindow::DoNCPaint() {
  if (!hwnd || ::IsIconic(hwnd) || !set.draw_old_style) return;
  HWND focus = GetFocus();
  // For an MDI child GetActiveWindow normally returns the frame, so the focus on the window or on
  // a direct child also counts as active.
  bool active = GetActiveWindow() == hwnd || focus == hwnd || (focus && GetParent(focus) == hwnd);
  PaintCaption(active);
}

void TCWindow::PaintIconTitle() {
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  // Moves the screen rectangle to the origin, as the window DC expects.
  OffsetRect(&r, -r.left, -r.top);
  bool active = GetFocus() == hwnd || (GetFocus() && IsChild(hwnd, GetFocus()));
  FillRect(dc, &r, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  int side = r.bottom - r.top - 2;
  HICON icon = (HICON)::SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0);
  // Falls back to the class's small icon when the window has none; without either, only the text
  // is drawn.
  if (!icon) icon = (HICON)GetClassLongPtrA(hwnd, GCLP_HICONSM);
  if (icon) DrawIconEx(dc, 1, 1, icon, side, side, 0, nullptr, DI_NORMAL);
  RECT text = {r.left + side + 4, r.top, r.right - 2, r.bottom};
  HGDIOBJ oldFont = g_hCaptionFont ? SelectObject(dc, g_hCaptionFont) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawTextA(dc, caption, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(hwnd, dc);
}

LRESULT TCWindow::DoNCActivate(bool active) {
  // Deactivation draws nothing here; the inactive colours come with WM_MDIACTIVATE.
  if (active && hwnd && !::IsIconic(hwnd)) PaintCaption(true);
  return 0;
}

int TCWindow::DoNCHitTest(POINT* screenPoint) {
  if (::IsIconic(hwnd)) return 0;
  RECT wr;
  GetWindowRect(hwnd, &wr);
  // From screen to window coordinates, the system in which the box rectangles are given.
  POINT p = {screenPoint->x - wr.left, screenPoint->y - wr.top};
  DWORD st = LiveStyle();
  RECT box;
  // The boxes lie within the caption, so they are tested before it. A result of 0 leaves the point
  // to the default hit test, which finds the sizing borders.
  GetSysBoxRect(&box);
  if (!dock && (st & WS_SYSMENU) && PtInRect(&box, p)) return TCW_HIT_SYSBOX;
  GetMinBoxRect(&box);
  if (!dock && (st & WS_MINIMIZEBOX) && PtInRect(&box, p)) return TCW_HIT_MINBOX;
  GetMaxBoxRect(&box);
  if ((st & WS_MAXIMIZEBOX) && PtInRect(&box, p)) return TCW_HIT_MAXBOX;
  GetCaptionRect(&box);
  if (PtInRect(&box, p)) {
    // A docked window reports no caption, so it can't be dragged by it. Hit tests also come with
    // plain mouse movement, so moving the cursor over the strip is enough to give it the focus.
    if (!dock) return TCW_HIT_CAPTION;
    ::SetFocus(hwnd);
  }
  return 0;
}

// A derived class that opens its own menu returns true, and WndProc then swallows the matching
// button release.
bool TCWindow::DoNCRButtonDown(int, POINTS*) { return false; }

static void PaintBox(TCWindow* w, int box, bool pressed) {
  HDC dc = GetWindowDC(w->hwnd);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (box == TCW_HIT_MINBOX)
    w->PaintMinBox(dc, pressed);
  else
    w->PaintMaxBox(dc, pressed);
  SelectObject(dc, oldPen);
  ReleaseDC(w->hwnd, dc);
}

// Inverting twice restores the picture, so calls must come in pairs around the menu.
static void InvertSysBox(TCWindow* w) {
  RECT b;
  w->GetSysBoxRect(&b);
  HDC dc = GetWindowDC(w->hwnd);
  PatBlt(dc, b.left + 1, b.top + 1, b.right - 4, b.bottom - 5, PATINVERT);
  ReleaseDC(w->hwnd, dc);
}

// Uses the cursor's present position, not a message's, so it also works after a menu has closed.
static int HitTestCursor(TCWindow* w) {
  POINT p;
  GetCursorPos(&p);
  return w->DoNCHitTest(&p);
}

bool TCWindow::DoNCLButtonDown(int hitCode, POINTS* point) {
  if (!hwnd || ::IsIconic(hwnd)) return false;
  switch (hitCode) {
  case TCW_HIT_MINBOX:
  case TCW_HIT_MAXBOX:
    pressedBox = hitCode;
    pressedLook = true;
    // Without the capture, a release outside the window would go elsewhere and leave the box
    // pressed.
    SetCapture(hwnd);
    PaintBox(this, hitCode, true);
    return true;
  case TCW_HIT_SYSBOX: {
    pressedBox = TCW_HIT_SYSBOX;
    InvertSysBox(this);
    // WndProc clears this when a system command chosen from the menu arrives as WM_COMMAND; if it
    // is still set, nothing has been chosen so far.
    menuPending = true;
    LPARAM at = MAKELPARAM(point->x, point->y);
    ::SendMessageA(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + 3, at);
    // A click that closed the menu on the box itself, choosing nothing, opens it again.
    if (menuPending && HitTestCursor(this) == TCW_HIT_SYSBOX)
      ::SendMessageA(hwnd, WM_SYSCOMMAND, SC_KEYMENU + 3, at);
    InvertSysBox(this);
    return true;
  }
  default:
    pressedBox = 0;
    return false;
  }
}

bool TCWindow::DoMouseMove() {
  if (!pressedBox) return false;
  bool over = HitTestCursor(this) == pressedBox;
  // Repaints only when the cursor enters or leaves the held box, not on each move.
  if (over == pressedLook) return false;
  pressedLook = over;
  if (pressedBox != TCW_HIT_SYSBOX) PaintBox(this, pressedBox, over);
  return true;
}

bool TCWindow::DoLButtonUp() {
  if (!pressedBox) return false;
  ReleaseCapture();
  // Brings the look in line with the cursor while `pressedBox` is still set; after it is cleared
  // this call would do nothing.
  DoMouseMove();
  int box = pressedBox;
  pressedBox = 0;
  // Releasing away from the box cancels the click.
  if (HitTestCursor(this) != box) return false;
  switch (box) {
  case TCW_HIT_MINBOX:
    ::SendMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return true;
  case TCW_HIT_MAXBOX:
    // A docked window can't be maximised in its quadrant, so its maximise box takes it out of the
    // dock.
    if (dock) {
      dock->UnDock(this);
      return false;
    }
    ::SendMessageA(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, 0);
    return true;
  default:
    return true;
  }
}

bool TCWindow::DoSysCommand(int code) {
  // The low four bits of a system command are used by the system, so SC_MOUSEMENU + 3 (0xF093) has
  // to be masked to 0xF090 before comparing.
  int kind = code & 0xFFF0;
  if ((kind == SC_MOUSEMENU || kind == SC_KEYMENU) && !::IsIconic(hwnd)) {
    DoSysMenu();
    return true;
  }
  return false;
}

// The system menu of the own system box, its items enabled from the window's state.
void TCWindow::DoSysMenu() {
  if (!set.draw_old_style) return;
  HMENU sys = GetSystemMenu(hwnd, FALSE);
  if (!sys) return;
  DWORD st = LiveStyle();
  bool iconic = ::IsIconic(hwnd), zoomed = IsZoomed(hwnd);
  struct {
    UINT item;
    bool enabled;
  } const states[] = {
      {SC_RESTORE, iconic || zoomed},
      {SC_MOVE, true},
      {SC_SIZE, (st & WS_THICKFRAME) != 0},
      {SC_MINIMIZE, (st & WS_MINIMIZEBOX) && !iconic},
      {SC_MAXIMIZE, (st & WS_MAXIMIZEBOX) && !zoomed},
  };
  // The menu is opened by hand, so its items are set to the window's state just before it is
  // shown.
  for (const auto& s : states) EnableMenuItem(sys, s.item, MF_BYCOMMAND | (s.enabled ? MF_ENABLED : MF_GRAYED));
  RECT box;
  GetSysBoxRect(&box);
  POINT at = {box.left, box.top};
  // The box is in window coordinates but is converted as a client point, which adds the client's
  // offset. For a free window with ch 18, (3, 3) ends at (4 + 3 - 4, 22 + 3 - 4) = (3, 21) from
  // the window's corner, right at the box's lower edge.
  ClientToScreen(hwnd, &at);
  TrackPopupMenu(sys, TPM_LEFTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x - 4, at.y - 4, 0, hwnd, nullptr);
}

int TCWindow::ToggleAlwaysOnTop() {
  if (topmost == hwnd) {
    topmost = nullptr;
    return 0;
  }
  // Replaces any earlier holder. Nothing moves yet; the window is raised when another tool window
  // next reports a position change.
  topmost = hwnd;
  return 1;
}

// Command ids are unsigned 16-bit values: the system commands (0xF000 up) of the own system
// menu come back as WM_COMMAND and are passed on as the system commands they are.
LRESULT TCWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // A destroyed window's handle must not stay behind, since other windows pass it to SetWindowPos.
  if (message == WM_NCDESTROY && topmost == hwnd) topmost = nullptr;
  // A minimised window's icon lies along the bottom of the MDI client, under the tool windows
  // that often stand there. Once the minimise has activated another window, the icon comes to
  // the top of the others, so it can be seen and restored.
  if (message == WM_SIZE && wParam == SIZE_MINIMIZED) ::PostMessageA(hwnd, TCW_RAISE_ICON, 0, 0);
  if (message == TCW_RAISE_ICON) {
    // The message was posted, so the window may have been restored in the meantime.
    if (::IsIconic(hwnd)) ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
  }
  // With the system caption, the close check is the only handling added from here on.
  if (!set.draw_old_style) {
    if (message == WM_CLOSE && !CanClose()) return 0;
    return DefaultProc(message, wParam, lParam);
  }
  if (::IsIconic(hwnd) && (message == WM_NCPAINT || message == WM_PAINT || message == WM_NCACTIVATE)) {
    // BeginPaint and EndPaint validate the client area, which stops WM_PAINT from repeating; the
    // title is then drawn over the whole icon. The other two messages get the default handling
    // first, so the title covers what that draws.
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
    } else {
      DefaultProc(message, wParam, lParam);
    }
    PaintIconTitle();
    // TRUE lets the change of activation go ahead.
    return message == WM_NCACTIVATE ? TRUE : 0;
  }
  switch (message) {
  case WM_SETTEXT:
    PaintCaption(GetFocus() == hwnd);
    break;
  case WM_CLOSE:
    if (CanClose()) DestroyWindow(hwnd);
    return 0;
  case WM_WINDOWPOSCHANGED:
    // Raising the topmost window sends it this same message; the comparison with its own handle
    // ends the chain there.
    if (topmost && topmost != hwnd)
      ::SetWindowPos(topmost, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    break;
  case WM_NCCALCSIZE:
    // The first rectangle is also what `lParam` points to when wParam is FALSE, so one call serves
    // both forms of the message.
    DoNCCalcSize((NCCALCSIZE_PARAMS*)lParam);
    return 0;
  case WM_NCHITTEST: {
    // The casts keep the sign: a monitor left of or above the primary one has negative
    // coordinates.
    POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    int hit = DoNCHitTest(&p);
    if (hit > 0) return hit;
    break;
  }
  case WM_NCPAINT:
    // The default draws the frame and scroll bars first; the caption must come later or it would
    // be painted over.
    DefaultProc(message, wParam, lParam);
    DoNCPaint();
    return 0;
  case WM_NCACTIVATE:
    DoNCActivate(wParam != 0);
    break;
  case WM_NCLBUTTONDOWN:
  case WM_NCRBUTTONDOWN: {
    POINTS p = MAKEPOINTS(lParam);
    bool done = message == WM_NCLBUTTONDOWN ? DoNCLButtonDown((int)wParam, &p) : DoNCRButtonDown((int)wParam, &p);
    if (message == WM_NCRBUTTONDOWN) captionMenuShown = done;
    if (done) return 0;
    break;
  }
  case WM_NCRBUTTONUP:
    // The release of a press that opened the caption menu would go on to open the system menu.
    if (captionMenuShown) {
      captionMenuShown = false;
      return 0;
    }
    break;
  case WM_COMMAND:
    // Ids below 0xF000 are ordinary commands and get the default handling.
    if (LOWORD(wParam) < 0xF000) break;
    menuPending = false;
    return ::SendMessageA(hwnd, WM_SYSCOMMAND, LOWORD(wParam), HIWORD(wParam));
  case WM_SYSCOMMAND:
    if (DoSysCommand(LOWORD(wParam))) return 0;
    break;
  case WM_MOUSEMOVE:
    if (DoMouseMove()) return 0;
    break;
  case WM_LBUTTONUP:
    if (DoLButtonUp()) return 0;
    break;
  case WM_MDIACTIVATE:
    // Both the window losing activation and the one gaining it receive this, with the gaining one
    // in `lParam`.
    PaintCaption((HWND)lParam == hwnd);
    break;
  }
  return DefaultProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- DockWindow

RECT Dock_PlaceRect(int place, int w, int h) {
  int hw = w / 2, hh = h / 2;
  // Places run from the top left counter-clockwise: 1 is bottom left, 2 bottom right, 3 top right.
  // In 200 x 100, place 0 is {0, 0, 99, 49} and place 2 is {101, 51, 200, 100}, with a narrow gap
  // between them.
  static const int corner[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  int x = corner[place & 3][0] ? hw + 1 : 0, y = corner[place & 3][1] ? hh + 1 : 0;
  return RECT{x, y, x + hw - 1, y + hh - 1};
}

DockWindow::DockWindow(HWND parent_, const char* text) : TCWindow(parent_, text) {
  for (place_t& p : places) p = {false, nullptr, 0};
}

// Refuses to close while `KillAllWindows` is zero.
bool DockWindow::CanClose() { return KillAllWindows != 0; }

LRESULT DockWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) PositionWindows();
  return TCWindow::WndProc(message, wParam, lParam);
}

bool DockWindow::Dock(TCWindow* w) {
  // A window already docked here is refused, as is any window when all places are taken.
  for (const place_t& p : places)
    if (p.used && p.window == w) return false;
  for (place_t& p : places) {
    if (p.used) continue;
    p.used = true;
    p.window = w;
    SetParent(w->hwnd, hwnd);
    p.style = (DWORD)GetWindowLongPtrA(w->hwnd, GWL_STYLE);
    // WS_MAXIMIZEBOX stays, because that box is the way out of the dock. The window gets its
    // quadrant when PositionWindows next runs.
    SetWindowLongPtrA(w->hwnd, GWL_STYLE, p.style & ~(WS_BORDER | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX));
    w->dock = this;
    return true;
  }
  return false;
}

bool DockWindow::UnDock(TCWindow* w) {
  for (place_t& p : places) {
    if (!p.used || p.window != w) continue;
    p.used = false;
    p.window = nullptr;
    SetParent(w->hwnd, (HWND)SysUI_ClientWindow());
    SetWindowLongPtrA(w->hwnd, GWL_STYLE, p.style);
    // Must be cleared before the frame change below, whose WM_NCCALCSIZE reads it to choose
    // between the docked and the free layout.
    w->dock = nullptr;
    ::SetWindowPos(w->hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    return true;
  }
  return false;
}

void DockWindow::PositionWindows() {
  RECT c;
  GetClientRect(hwnd, &c);
  for (int i = 0; i < PLACES; i++) {
    // Empty places are left open; the other windows keep their quadrants and don't grow into them.
    if (!places[i].used || !places[i].window) continue;
    RECT r = Dock_PlaceRect(i, c.right, c.bottom);
    ::SetWindowPos(places[i].window->hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_FRAMECHANGED);
  }
}

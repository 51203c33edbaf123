// surface.cpp -- the surface-properties window: shift, rotation and scale fields with their spin
// buttons, the Quake 2 value, surface flags and contents, and the buttons that apply them to the
// selection or write them into the texture's .wal file.
#include "surface.h"
#include "surfacefields.h"
#include "core/path.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/sysui.h"
#include "core/zekresp.h"
#include "model/face.h"
#include "textures/texture.h"
#include "textures/texwindow.h"
#include "toolkit/wprofile.h"
#include "ui/toolui.h"
#include <algorithm>
#include <cstdio>
#include <cstring>

// The window edits one shared texture definition, the texture window's texdef, which also feeds
// the commands behind its apply buttons. A held spin button runs a timer on this window with its
// spin code as the timer id; each tick passes the code to MouseFunc, which steps the definition
// and shows the new value. The check boxes stand for single bits: a click copies them into the
// definition, and the six bits buttons also apply them to the selection. ApplyWal takes in the
// typed fields, then writes flags, contents and value into the texture's file.
TSurfaceWindow* surfaceWindow = nullptr;

// ---------------------------------------------------------------- layout tables

static const char* const flag_names[SURF_FLAGS] = {"Light",   "Slick",   "Sky",    "Warp",          "Trans33",
                                                    "Trans66", "Flowing", "Nodraw", "Hint/Splitter", "Skip"};

// The bit number serves three times: as the place in the contents mask, as the index into
// contentChecks and as the offset of the box's id from SURF_ID_CONTENTS0.
struct contents_box_t {
  int bit;
  const char* text;
  int x, y;
};
// Bits 7 to 15, 30 and 31 have no box, so their entries in contentChecks are skipped and
// CheckedContents never reports them.
static const contents_box_t contents_boxes[] = {
    {0, "Solid", 102, 60},          {1, "Window", 102, 74},         {2, "Aux", 102, 88},
    {3, "Lava", 102, 102},          {4, "Slime", 102, 116},         {5, "Water", 102, 130},
    {6, "Mist", 102, 144},          {16, "Player Clip", 184, 60},   {17, "Monster Clip", 184, 74},
    {18, "Current_0", 184, 88},     {19, "Current_90", 184, 102},   {20, "Current_180", 184, 116},
    {21, "Current_270", 184, 130},  {22, "Current_Up", 184, 144},   {23, "Current_Down", 266, 60},
    {24, "Origin", 266, 74},        {25, "Monster", 266, 88},       {26, "Corpse", 266, 102},
    {27, "Detail", 266, 116},       {28, "Translucent", 266, 130},  {29, "Ladder", 266, 144},
};

// The field ids and labels, left to right.
static const struct {
  // A row's place here is also its index into fields, so the order must agree with the SURF_FIELD_
  // numbers.
  int id;
  const char* label;
} field_layout[5] = {{333, "S"}, {334, "T"}, {330, "R"}, {331, "SX"}, {332, "SY"}};

// The six flag and contents buttons, placed from (t_left, t_top).
static const struct {
  int id;
  const char* text;
  int dx, dy;
} bits_buttons[6] = {
    {SURF_ID_ADD_FLAGS, "Add Flags", 0, 0},         {SURF_ID_DEL_FLAGS, "Remove Flags", 0, 15},
    {SURF_ID_SET_FLAGS, "Set Flags", 0, 30},        {SURF_ID_ADD_CONTENTS, "Add Contents", 100, 0},
    {SURF_ID_DEL_CONTENTS, "Remove Contents", 100, 15}, {SURF_ID_SET_CONTENTS, "Set Contents", 100, 30},
};

// SetupWindow sets these anew for each window. In the plain layout the six buttons start at y 193,
// below the height the window opens with; the Quake 2 layout moves them up beside the flags.
static int t_left = 2, t_top = 190;

// The Quake 2 layout: the flag boxes' column, the six buttons' corner, the apply row's left
// (beside the value field) and the sizes of the boxes and buttons.
enum {
  Q2_FLAGS_TOP = 60, Q2_FLAGS_STEP = 14, Q2_BITS_LEFT = 102, Q2_BITS_TOP = 161, Q2_APPLY_LEFT = 90,
  CHECK_WIDTH = 80, CHECK_HEIGHT = 12, BITS_WIDTH = 90, BITS_HEIGHT = 15, TOP_CHECK_LEFT = 295,
  TOP_CHECK_WIDTH = 100, SURF_BORDERS = 8, SURF_MARGIN = 2
};

// The client area the Quake 2 layout fills, to the right and lowest edge of its controls.
static SIZE Q2ClientExtent() {
  // Starts from the right edge of the "Keep on top" box and the last flag box, then grows over the
  // tables. With ten flags the start is 485 by 198; the contents boxes reach only 346 and 156,
  // while the lowest buttons end at 161 + 30 + 15 = 206, giving 485 by 206.
  SIZE e = {Q2_APPLY_LEFT + TOP_CHECK_LEFT + TOP_CHECK_WIDTH, Q2_FLAGS_TOP + Q2_FLAGS_STEP * (SURF_FLAGS - 1) + CHECK_HEIGHT};
  for (const contents_box_t& c : contents_boxes) {
    e.cx = std::max(e.cx, (LONG)(c.x + CHECK_WIDTH));
    e.cy = std::max(e.cy, (LONG)(c.y + CHECK_HEIGHT));
  }
  for (const auto& b : bits_buttons) {
    e.cx = std::max(e.cx, (LONG)(Q2_BITS_LEFT + b.dx + BITS_WIDTH));
    e.cy = std::max(e.cy, (LONG)(Q2_BITS_TOP + b.dy + BITS_HEIGHT));
  }
  return e;
}

// Null while there is no texture window, so callers test the result before using it.
static texturedef_s* CurrentDef() { return texWindow ? texWindow->texdef : nullptr; }

// ---------------------------------------------------------------- WEditSurf, TDownButton

WEditSurf::WEditSurf(HWND parent, int id, int x, int y, int w, int h)
    : WEdit(parent, id, "", x, y, w, h, 0, false) {
  // The style is changed before Create is called, so the window is made without a tab stop.
  style &= ~WS_TABSTOP;
}

LRESULT WEditSurf::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // While a field has the focus the accelerators are off, so that typed keys reach the field
  // instead of starting commands.
  if (message == WM_SETFOCUS) ToolUI_SuspendAccels(true);
  else if (message == WM_KILLFOCUS) ToolUI_SuspendAccels(false);
  return WEdit::WndProc(message, wParam, lParam);
}

TDownButton::TDownButton(HWND parent, int id, const char* text, int x, int y, int w, int h, int code)
    : WButton(parent, id, text, x, y, w, h), spinCode(code) {
  style &= ~WS_TABSTOP;
}

void TDownButton::Stop() {
  // The spin code is the timer id, so only this button's timer stops. Killing a timer that is not
  // running does no harm, which lets several messages call this for one press.
  if (surfaceWindow && surfaceWindow->hwnd) KillTimer(surfaceWindow->hwnd, (UINT_PTR)spinCode);
}

// The repeat stops however the press ends: release, a lost capture or focus, a cancelled mode.
LRESULT TDownButton::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN:
    // The press only starts the timer, owned by the surface window; the steps come from its
    // WM_TIMER.
    if (surfaceWindow && surfaceWindow->hwnd) SetTimer(surfaceWindow->hwnd, (UINT_PTR)spinCode, SURF_SPIN_PERIOD, nullptr);
    break;
  case WM_LBUTTONUP:
    // Giving up a held capture sends WM_CAPTURECHANGED, so Stop may already have run when it is
    // called below.
    ReleaseCapture();
    Stop();
    break;
  case WM_CAPTURECHANGED:
  case WM_CANCELMODE:
  case WM_KILLFOCUS:
    Stop();
    break;
  case WM_KEYDOWN:
    // Return steps once for each key message without a timer, so holding the key repeats at the
    // keyboard's rate.
    if (wParam == VK_RETURN && surfaceWindow) surfaceWindow->MouseFunc(spinCode);
    break;
  }
  return WButton::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- TSurfaceWindow

TSurfaceWindow::TSurfaceWindow(HWND parent, const char* caption)
    : StandingToolWindow(parent, caption, "Surface", false), game(Game_Profile(Settings_Game())) {
  x = y = 0;
  width = 382;
  height = ToolUI_CaptionHeight() + 59;
  // The Quake 2 boxes and buttons reach further: the window opens with all of them in sight.
  if (game.surface_flags) {
    // For an extent of 485 by 206 the width becomes 485 + 8 + 2 = 495, and the height the caption
    // plus 216. The width never drops below the plain 382; the height is replaced.
    SIZE e = Q2ClientExtent();
    width = std::max(width, (int)e.cx + SURF_BORDERS + SURF_MARGIN);
    height = ToolUI_CaptionHeight() + e.cy + SURF_BORDERS + SURF_MARGIN;
  }
}

TSurfaceWindow::~TSurfaceWindow() {
  for (WStatic* l : fieldLabels) delete l;
  for (TDownButton* b : spinButtons) delete b;
  for (WEditSurf* f : fields) delete f;
  for (WCheck* c : flagChecks) delete c;
  for (WCheck* c : contentChecks) delete c;
  for (WButton* b : buttons) delete b;
  delete flagsLabel;
  delete contentsLabel;
  delete valueLabel;
  delete topCheck;
  // Cleared only if it still points here, so destroying one window does not lose the pointer to
  // another.
  if (surfaceWindow == this) surfaceWindow = nullptr;
}

template <typename T>
static T* MadeInSmallFont(T* control) {
  // The control must exist before SetFont can send it a font. The pointer comes back with its own
  // type, so the call can stand inside an assignment.
  control->Create();
  control->SetFont(set.hFont9, 0);
  return control;
}

void TSurfaceWindow::SetupWindow() {
  t_left = 2;
  t_top = 190;
  // Each of the five columns holds a stacked plus and minus button with the edit field to their
  // right.
  int column = spinSize + columnWidth;
  for (int k = 0; k < 5; k++) {
    int x = 2 + column * k;
    fields[k] = MadeInSmallFont(new WEditSurf(hwnd, field_layout[k].id, x + 14, 15, columnWidth - 4, spinSize));
    fieldLabels[k] = MadeInSmallFont(new WStatic(hwnd, -1, field_layout[k].label, x + 17, 1, columnWidth - 4, spinSize));
    spinButtons[2 * k] = MadeInSmallFont(new TDownButton(hwnd, 327 + k, "+", x, 1, spinSize, spinSize, 0));
    spinButtons[2 * k + 1] = MadeInSmallFont(new TDownButton(hwnd, 332 + k, "-", x, k ? 15 : 14, spinSize, spinSize, 0));
  }
  // Spin codes: plus S 0, T 1, R 4, SX 6, SY 8; minus S 2, T 3, R 5, SX 7, SY 9.
  static const int plus[5] = {0, 1, 4, 6, 8}, minus[5] = {2, 3, 5, 7, 9};
  // The buttons were made with code 0 for want of the tables. Even places hold plus and odd places
  // minus, and MouseFunc depends on exactly these codes.
  for (int k = 0; k < 5; k++) {
    spinButtons[2 * k]->spinCode = plus[k];
    spinButtons[2 * k + 1]->spinCode = minus[k];
  }
  bool q2 = game.surface_flags;
  if (q2) {
    valueLabel = MadeInSmallFont(new WStatic(hwnd, -1, "Value", 2, 30, 40, 13));
    fields[SURF_FIELD_VALUE] = MadeInSmallFont(new WEditSurf(hwnd, SURF_ID_VALUE, 44, 30, 40, 13));
    fields[SURF_FIELD_VALUE]->SetText("0");
    flagsLabel = MadeInSmallFont(new WStatic(hwnd, -1, "Flags", 40, 45, 80, 12));
    contentsLabel = MadeInSmallFont(new WStatic(hwnd, -1, "Contents", 184, 45, 80, 12));
    for (int k = 0; k < SURF_FLAGS; k++) {
      flagChecks[k] = new WCheck(hwnd, SURF_ID_FLAG0 + k, flag_names[k], 2, Q2_FLAGS_TOP + Q2_FLAGS_STEP * k,
                                 CHECK_WIDTH, CHECK_HEIGHT);
      MadeInSmallFont(flagChecks[k]);
    }
    for (const contents_box_t& c : contents_boxes) {
      WCheck* box = new WCheck(hwnd, SURF_ID_CONTENTS0 + c.bit, c.text, c.x, c.y, CHECK_WIDTH, CHECK_HEIGHT);
      box->style &= ~WS_TABSTOP;
      contentChecks[c.bit] = MadeInSmallFont(box);
    }
    t_left = Q2_BITS_LEFT;
    // Set 3 too high because both layouts add 3 before placing the buttons: 158 + 3 gives back
    // Q2_BITS_TOP, the value Q2ClientExtent reckons with.
    t_top = Q2_BITS_TOP - 3;
  }
  // Runs after the value field is made, so that it can be filled too; ShowField passes over a
  // field that does not exist.
  for (int field = SURF_FIELD_S; field < game.surface_rows; field++) ShowField(field);
  // The boxes start from the current texture's own bits, so the first click changes one bit
  // instead of replacing them all from empty boxes.
  if (q2 && CurrentDef()) {
    SetFlags(CurrentDef()->flags);
    SetContents(CurrentDef()->contents);
  }
  SetCaption(nullptr);

  int x0 = q2 ? Q2_APPLY_LEFT : 2;
  static const char* const apply[4] = {"ApplyFace", "ApplyBrush", "Reset", "Save to .Wal"};
  // The ids are counted up from SURF_ID_FACE, so the brush, reset and .wal ids must follow it in
  // this order for WndProc to tell them apart.
  for (int k = 0; k < 4; k++) buttons[k] = MadeInSmallFont(new WButton(hwnd, SURF_ID_FACE + k, apply[k], x0 + 65 * k, 30, 60, 16));
  topCheck = MadeInSmallFont(new WCheck(hwnd, SURF_ID_TOP, "Keep on top", x0 + TOP_CHECK_LEFT, 32, TOP_CHECK_WIDTH, 16));
  CheckTop();
  t_top += 3;
  for (int k = 0; k < 6; k++) {
    WButton* b = new WButton(hwnd, bits_buttons[k].id, bits_buttons[k].text, t_left + bits_buttons[k].dx,
                             t_top + bits_buttons[k].dy, BITS_WIDTH, BITS_HEIGHT);
    b->style &= ~WS_TABSTOP;
    // The first four places belong to the apply row above.
    buttons[4 + k] = MadeInSmallFont(b);
  }
}

// Null both for a number out of range and for a field this layout lacks, such as the value field
// without surface flags.
WEditSurf* TSurfaceWindow::Field(int field) {
  return field >= 0 && field < SURF_FIELDS ? fields[field] : nullptr;
}

// Copies one number from the definition into its field, overwriting any text typed there and not
// yet taken.
void TSurfaceWindow::ShowField(int field) {
  texturedef_s* td = CurrentDef();
  if (!td || !Field(field)) return;
  char text[64];
  TexDef_FieldText(field, *td, text, sizeof(text));
  Field(field)->SetText(text);
}

// The caption names the current texture and, when its alignment is not the plain one, what it
// holds: every brush made or face applied from now on takes it until Reset.
void TSurfaceWindow::SetCaption(const char*) {
  texturedef_s* td = CurrentDef();
  char text[300], alignment[160];
  if (!td) snprintf(text, sizeof(text), "Surface Property Window...");
  else if (game.texture_dirs) snprintf(text, sizeof(text), "Surface:  [%s%s]", td->dir, td->name);
  else snprintf(text, sizeof(text), "Surface:  [%s]", td->name);
  // The alignment is appended at the end of the caption with only the remaining room allowed, so a
  // long texture name shortens it rather than overrunning the buffer.
  if (td && TexDef_AlignmentText(*td, alignment, sizeof alignment)) {
    size_t n = strlen(text);
    snprintf(text + n, sizeof(text) - n, "  %s (Reset for plain)", alignment);
  }
  StandingToolWindow::SetCaption(text);
}

void TSurfaceWindow::SetFlags(int bits) {
  for (int k = 0; k < SURF_FLAGS; k++)
    if (flagChecks[k]) flagChecks[k]->SetCheck((bits >> k) & 1);
}

void TSurfaceWindow::SetContents(int bits) {
  for (int k = 0; k < 32; k++)
    if (contentChecks[k]) contentChecks[k]->SetCheck((int)(((unsigned)bits >> k) & 1u));
}

int TSurfaceWindow::CheckedFlags() {
  int bits = 0;
  for (int k = 0; k < SURF_FLAGS; k++)
    if (flagChecks[k] && flagChecks[k]->GetCheck()) bits |= 1 << k;
  return bits;
}

int TSurfaceWindow::CheckedContents() {
  // Unsigned, so that a shift up to bit 31 is well defined.
  unsigned bits = 0;
  for (int k = 0; k < 32; k++)
    if (contentChecks[k] && contentChecks[k]->GetCheck()) bits |= 1u << k;
  return (int)bits;
}

void TSurfaceWindow::MouseFunc(int code) {
  texturedef_s* td = CurrentDef();
  // WM_TIMER passes its id here unchecked, so this test also drops timers that are not spin codes.
  if (!td || code < 0 || code > 9) return;
  float shift = set.tex_shiftstep, turn = set.tex_rotatestep, scale = set.tex_scalestep;
  switch (code) {
  case 0: case 1: case 2: case 3:
    // Bit 0 of the code picks the axis and code < 2 the direction: code 3 has bit 0 set and is not
    // below 2, so it lowers the T shift.
    td->shift[code & 1] += code < 2 ? shift : -shift;
    ShowField(code & 1 ? SURF_FIELD_T : SURF_FIELD_S);
    Surface_ShowCaption();
    return;
  case 4:
    // The upward wrap leaves 360 itself standing: 345 + 15 stays 360, while 350 + 15 becomes 5.
    td->rotate += turn;
    while (td->rotate > 360) td->rotate -= 360;
    break;
  case 5:
    // The downward wrap adds a full turn below zero, so 0 - 15 becomes 345.
    td->rotate -= turn;
    while (td->rotate < 0) td->rotate += 360;
    break;
  default: {
    // A scale never becomes 0: it steps from -step straight to +step.
    int axis = code < 8 ? 0 : 1;
    // Codes 6 and 7 are SX, 8 and 9 SY, and the odd one of each pair steps down.
    float step = code & 1 ? -scale : scale;
    td->scale[axis] += step;
    // Tested against a small band, since repeated float steps may not land exactly on 0. With a
    // step of 0.1, going down from 0.1 gives -0.1. Written as a negation, the test also replaces a
    // value that is not a number.
    if (!(td->scale[axis] >= 0.0001f || td->scale[axis] <= -0.0001f)) td->scale[axis] = step;
    ShowField(axis ? SURF_FIELD_SY : SURF_FIELD_SX);
    Surface_ShowCaption();
    return;
  }
  }
  // Only the two rotation codes get here; the others have already returned.
  ShowField(SURF_FIELD_R);
  Surface_ShowCaption();
}

void TSurfaceWindow::FlagsOp(bool contents, int mode) {
  texturedef_s* td = CurrentDef();
  // Without the flag boxes there are no bits to read, so the buttons do nothing in the plain
  // layout.
  if (!set.map_open || !flagChecks[0] || !td) return;
  int bits = contents ? CheckedContents() : CheckedFlags();
  int& field = contents ? td->contents : td->flags;
  // A negative mode removes the checked bits, 0 puts them in place of the old ones and a positive
  // mode adds them. With 6 in the field and 3 checked, the results are 4, 3 and 7. The same bits
  // and mode then go to the selection.
  field = mode < 0 ? field & ~bits : mode == 0 ? bits : field | bits;
  if (contents) ToolUI_SelectionContents(bits, mode);
  else ToolUI_SelectionFlags(bits, mode);
}

void TSurfaceWindow::ShowBits(bool contents) {
  texturedef_s* td = CurrentDef();
  if (!td) return;
  // The mask is rebuilt from all the boxes, not just the one clicked. Only the definition changes
  // here; the selection waits for one of the six buttons.
  if (contents) td->contents = CheckedContents();
  else td->flags = CheckedFlags();
  char text[64];
  snprintf(text, sizeof(text), "Flags %i Contents %i", td->flags, td->contents);
  SysUI_StatusText(text, STATUS_DRAW_NOW);
}

void TSurfaceWindow::ApplyWal() {
  texturedef_s* td = CurrentDef();
  if (!set.map_open || !td) return;
  // What the fields show, typed and not yet taken, is what the file gets.
  texWindow->GetEditBoxes();
  char relative[300];
  const char* caption = "ZEK Set .Wal Attributes...";
  // The path is checked before any file is touched, and a texture outside the folder ends with a
  // message.
  if (!Surface_WalPath(set.texture_path, td->dir, td->name, relative, sizeof(relative))) {
    char text[400];
    snprintf(text, sizeof(text), "Texture [%s%s] does not lie in the texture folder...", td->dir, td->name);
    Prompt_MessageBox(hwnd, text, caption, PROMPT_OK);
    return;
  }
  Path path("%s", relative);
  // Indexed by the result code, so the order must match the WAL_ codes. The two results that
  // return below need no text.
  static const char* const messages[] = {nullptr, nullptr, "Couldn't locate [%s]...", "Couldn't open [%s]...",
                                         "Couldn't read miptex data from [%s]...",
                                         "Couldn't write updated miptex data for [%s]..."};
  int result = Wal_PatchAttributes(path, td->flags, td->contents, td->value);
  if (result == WAL_PATCHED || result == WAL_OUTSIDE) return;
  char text[400];
  snprintf(text, sizeof(text), messages[result], (const char*)path);
  Prompt_MessageBox(hwnd, text, caption, PROMPT_OK);
}

void TSurfaceWindow::CheckTop() {
  // The box shows the shared topmost window rather than its own last click. The null test keeps a
  // missing topmost window from matching a missing handle.
  if (topCheck && topCheck->hwnd) topCheck->SetCheck(TCWindow::topmost && TCWindow::topmost == hwnd);
}

LRESULT TSurfaceWindow::WndProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_CREATE:
    SetupWindow();
    break;
  case WM_WINDOWPOSCHANGED:
    // A change of stacking order arrives with this message too, so the box follows changes made
    // elsewhere.
    CheckTop();
    break;
  case WM_TIMER:
    MouseFunc((int)wParam);
    break;
  case WM_MOUSEWHEEL:
    Wheel_FocusElsewhere(hwnd);
    break;
  case WM_COMMAND: {
    int id = LOWORD(wParam);
    // A typed field is taken when it loses the focus, so the caption shows what will be applied.
    if (HIWORD(wParam) == EN_KILLFOCUS && texWindow) {
      // The field is found by its window, not its id, because spin buttons also use the ids 330 to
      // 334.
      for (WEditSurf* f : fields)
        if (f && (HWND)lParam == f->hwnd) {
          texWindow->GetEditBoxes();
          Surface_ShowCaption();
          return 0;
        }
    }
    if (id >= SURF_ID_FLAG0 && id <= SURF_ID_FLAG0 + 30) ShowBits(false);
    else if (id >= SURF_ID_CONTENTS0 && id <= SURF_ID_CONTENTS0 + 30) ShowBits(true);
    else if (id == SURF_ID_FACE) Ccmd_Execute(Ccmd_GetId("CM_FACE_TEXTURE"));
    else if (id == SURF_ID_BRUSH) Ccmd_Execute(Ccmd_GetId("CM_BRUSH_TEXTURE"));
    else if (id == SURF_ID_RESET) {
      if (texWindow) texWindow->ResetButton();
    } else if (id == SURF_ID_WAL) ApplyWal();
    else if (id == SURF_ID_TOP) {
      ToggleAlwaysOnTop();
      CheckTop();
    } else if (id == SURF_ID_ADD_FLAGS) FlagsOp(false, 1);
    else if (id == SURF_ID_ADD_CONTENTS) FlagsOp(true, 1);
    else if (id == SURF_ID_DEL_FLAGS) FlagsOp(false, -1);
    else if (id == SURF_ID_DEL_CONTENTS) FlagsOp(true, -1);
    else if (id == SURF_ID_SET_CONTENTS) FlagsOp(true, 0);
    else if (id == SURF_ID_SET_FLAGS) FlagsOp(false, 0);
    else break;
    // Handled commands end here; an unknown id breaks out of the switch and goes on to the base
    // class.
    return 0;
  }
  }
  return StandingToolWindow::WndProc(message, wParam, lParam);
}

// ---------------------------------------------------------------- .wal attributes

// A part of a texture name that stays inside the folder: no drive, no root, no "..".
static bool StaysInside(const char* part) {
  if (strchr(part, ':') || part[0] == '/' || part[0] == '\\') return false;
  for (const char* p = part; *p;) {
    // Both kinds of slash split the name, and each piece is looked at whole: "a/../b" is refused,
    // while "a..b" passes.
    size_t n = strcspn(p, "/\\");
    if (n == 2 && p[0] == '.' && p[1] == '.') return false;
    p += n;
    if (*p) p++;
  }
  return true;
}

// Builds folder, dir, name and extension into out. The result is false when a part could leave the
// folder, when the name holds a slash, or when the path does not fit in size.
bool Surface_WalPath(const char* folder, const char* dir, const char* name, char* out, int size) {
  if (!StaysInside(dir) || !StaysInside(name) || strpbrk(name, "/\\")) return false;
  char joined[300];
  snprintf(joined, sizeof(joined), "%s%s", dir, name);
  // Checked again after joining, because two harmless parts can make a bad one: dir "a/." and name
  // "." give "a/..".
  if (!StaysInside(joined)) return false;
  // Without a folder the name stays relative to the program directory rather than the root.
  return snprintf(out, (size_t)size, folder[0] ? "%s\\%s.wal" : "%s%s.wal", folder, joined) < size;
}

int Wal_PatchAttributes(const char* path, int flags, int contents, int value) {
  if (!file_exists(path)) return WAL_MISSING;
  // Opened for update, which keeps the contents, so everything after the header stays as it was.
  FILE* f = fopen(path, "r+b");
  if (!f) return WAL_UNOPENABLE;
  unsigned char header[100];
  // A file shorter than the header is left unchanged, since nothing has been written yet.
  if (fread(header, 1, sizeof(header), f) != sizeof(header)) {
    fclose(f);
    return WAL_SHORT;
  }
  const int fields[3] = {flags, contents, value};
  // The numbers go in lowest byte first, whatever the machine's own order: flags at 88, contents
  // at 92 and value at 96, filling the header to its end at 100. A value of 258 is stored as 2, 1,
  // 0, 0.
  for (int k = 0; k < 3; k++)
    for (int b = 0; b < 4; b++) header[88 + 4 * k + b] = (unsigned char)((unsigned)fields[k] >> (8 * b));
  // The seek returns to the start and is also required by C between reading and writing on the
  // same stream.
  bool written = fseek(f, 0, SEEK_SET) == 0 && fwrite(header, 1, sizeof(header), f) == sizeof(header);
  // Buffered bytes may fail only when the file is closed, so that result counts as well. fclose
  // stands first in the test so that it runs even after a failed write.
  written = fclose(f) == 0 && written;
  return written ? WAL_PATCHED : WAL_UNWRITABLE;
}

// previewdlg.cpp -- the arch, wedge and stairs dialogs with their wire preview of the build.
#include "ui/previewdlg.h"
#include "ui/construct_res.h"
#include "core/parse.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "toolkit/util.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/matrix3.h"
#include "model/vecmath.h"
#include "toolkit/wcontrol.h"
#include "toolkit/wprofile.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs three building dialogs around a wire preview. A changed parameter goes through Preview:
// ReadControls takes the values into the working buffer, Reconstruct copies the selected brush
// into a scratch entity and has the dialog's Build work on it, and MemDraw paints the result
// through a memory bitmap. Turning and zooming skip the rebuild and only redraw. Preview does
// nothing until the memory DC exists and ready_ is set. The three Build functions at the top turn
// a buffer into arguments within valid limits for the map's own builders.
static const float TWO_PI = 6.2831855f;
static const float VIEW_STEP = 0.08726647f;  // 5 degrees

// ==========================================================================
// The builders with a buffer's parameters
// ==========================================================================

int BuildArch(map* m, Entity* owner, SetBrush* seed, int apply, const TArchTransferBuffer& b) {
  // Text that is not a number counts as 0, so an empty post width becomes 1 and an empty stone
  // count becomes 3.
  int posts = atoi(b.postWidth);
  return m->makeArch(owner, seed, apply, std::max(atoi(b.stones), 3), b.onXAxis == 1, posts <= 0 ? 1 : posts,
                     b.rectTop == 1);
}

int BuildWedge(map* m, Entity* owner, SetBrush* seed, int apply, const TWedgeTransferBuffer& b) {
  // The axis is held within 0 to 2: "7" gives 2 and "-1" gives 0.
  return m->makeWedge(owner, seed, apply, std::min(std::max(atoi(b.axis), 0), 2), b.flip != 0);
}

int BuildStairs(map* m, Entity* owner, SetBrush* seed, int apply, const TStairTransferBuffer& b) {
  // Regular is tested before spiral, and block is simply what remains when neither is set.
  int type = b.regular ? 0 : b.spiral ? 1 : 2;
  // The lower limits let a half-typed or empty field still build something: 0 steps become 1, 0
  // turns become 0.1.
  return m->makeStairs(owner, seed, apply, type, std::max(b.steps, 1), std::max(b.stepWidth, 1), std::max(b.gap, 0),
                       b.goingDown, b.onXAxis, std::max(b.turns, 0.1f), std::max(b.distance, 1));
}

// ==========================================================================
// The shared dialog
// ==========================================================================

TPreviewDlg::TPreviewDlg(HWND owner_, int id, RECT rect, COLORREF border, int borderWidth, const viewids_t& ids)
    : WDialog(owner_, id), memDC(nullptr), memBitmap(nullptr), previewRect(rect),
      previewSize{rect.right - rect.left, rect.bottom - rect.top}, scratch(nullptr), seedCopy(nullptr), zoom(0),
      baseDistance(0), halfExtent(0), halfHeight(0), projScale(set.ppd * set.mag), centre{0, 0, 0}, view{},
      dragAnchor{0, 0}, dragLast{0, 0}, dragMode(0), buildResult(0), borderColour_(border),
      borderWidth_(borderWidth), ids_(ids), font_(nullptr) {
  // Comes before the early return below, so the angles are set even with no brush selected.
  ResetView();
  // The eye distance that fits the seed into the picture.
  map* m = CurrentMap();
  SetBrush* seed = m ? m->selectedBrush() : nullptr;
  if (!seed) return;
  float lo[3], hi[3];
  seed->getMins(lo, hi);
  halfHeight = (hi[2] - lo[2]) / 2;
  // The wider of the two horizontal sides is taken, as the eye circles the brush and may see
  // either.
  halfExtent = std::max(hi[1] - lo[1], hi[0] - lo[0]) / 2;
  for (int k = 0; k < 3; k++) centre[k] = (lo[k] + hi[k]) / 2;
  // Solves size * scale / distance = half the picture for the distance, and takes the larger
  // answer so both directions fit. With a scale of 400 and a picture of 400 x 220, a half extent
  // of 64 needs 64 * 400 / 200 = 128 and a half height of 32 needs about 116, so it is 128.
  baseDistance = std::max(halfHeight * projScale / (previewSize.cy / 2.0f), halfExtent * projScale / (previewSize.cx / 2.0f));
}

TPreviewDlg::~TPreviewDlg() {
  for (WControl* c : controls_) delete c;
  if (scratch) {
    // The seed's copy is one of the scratch entity's objects and goes with them; it must not be
    // deleted separately.
    scratch->freeObjects(1);
    delete scratch;
  }
  RemoveMemDC();
  if (font_) DeleteObject(font_);
}

void TPreviewDlg::ResetView() {
  // The starting view is a yaw of 180 degrees and a roll of 270, without pitch or zoom.
  yawAngle = PI_FLOAT, pitchAngle = 0, rollAngle = 4.712389f, zoom = 0;
}

void TPreviewDlg::ConstructMemDC() {
  // Drops an earlier DC and bitmap, so a repeated call does not leak them.
  RemoveMemDC();
  HDC dc = GetDC(hwnd);
  memDC = CreateCompatibleDC(dc);
  memBitmap = CreateCompatibleBitmap(dc, previewSize.cx, previewSize.cy);
  ReleaseDC(hwnd, dc);
  SelectObject(memDC, memBitmap);
}

void TPreviewDlg::RemoveMemDC() {
  // The DC goes first: the bitmap is still selected into it and could not be deleted before.
  if (memDC) DeleteDC(memDC);
  if (memBitmap) DeleteObject(memBitmap);
  memDC = nullptr, memBitmap = nullptr;
}

void TPreviewDlg::Reconstruct() {
  if (scratch) {
    scratch->freeObjects(1);
    delete scratch;
  }
  scratch = new Entity;
  // Cleared before the early return, so that with no brush selected Redraw does not use the copy
  // just freed.
  seedCopy = nullptr;
  map* m = CurrentMap();
  SetBrush* seed = m ? m->selectedBrush() : nullptr;
  if (!seed) return;
  // The preview works on a copy, so the selected brush keeps its place and its parent in the map.
  seedCopy = seed->copy();
  seedCopy->setParent(scratch);
  scratch->addObject(seedCopy);
  seedCopy->calcWindings();
  // What the number means depends on the dialog: arch and wedge take anything but 0 as a failure,
  // while the stairs show it as the step height.
  buildResult = (float)Build(m);
}

void TPreviewDlg::Redraw(HDC hdc) {
  // The eye circles the centre at the centre's own height. Adding halfExtent measures the fitting
  // distance from the brush's near side: 128 + 64 = 192 without zoom, which at a yaw of 180
  // degrees puts the eye 192 units towards -x.
  float d = zoom + baseDistance + halfExtent;
  float eye[3] = {centre[0] + std::cos(yawAngle) * d, centre[1] + std::sin(yawAngle) * d, centre[2]};
  // The eye looks along +x of findQ2's frame, or along -x for some directions: half a turn about
  // z makes it +x always. A quarter turn about y then puts the line of sight on -z, where the wire
  // projection looks; the roll turns the picture about it, the pitch tilts it.
  float L[4][4], R[4][4], T[4][4], F[4][4], U[4][4], c[3];
  findQ2(L, eye, centre);
  // Only the sign of c[0] is used, to see on which side of the eye the centre lies.
  transform(centre, L, c);
  rot3(3, c[0] < 0 ? PI_FLOAT : 0, R);
  // The new rotation stands on the left in each product, so it acts after those already gathered;
  // changing the order would tilt the picture about other axes.
  mult3(R, L, T);
  rot3(2, 4.712389f, R);
  mult3(R, T, F);
  rot3(3, rollAngle, R);
  mult3(R, F, U);
  rot3(1, pitchAngle, R);
  mult3(R, U, view);

  HPEN pen = CreatePen(PS_SOLID, borderWidth_, borderColour_);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  // The white brush also wipes the previous picture from the bitmap.
  Rectangle(hdc, 0, 0, previewSize.cx, previewSize.cy);
  RECT area = {0, 0, previewSize.cx, previewSize.cy};
  auto draw = [&](SetBrush* b, COLORREF colour) {
    b->CameraDrawSelfSpecial(hdc, projScale, colour, view, set.near_clip_distance, set.far_clip_distance, &area,
                             &previewSize);
  };
  if (scratch) {
    // What is drawn later covers what lies beneath, so seedFirst_ decides whether the blue seed or
    // the red new brushes stay visible where lines meet.
    if (seedFirst_ && seedCopy) draw(seedCopy, RGB(0, 0, 255));
    // The objects form a ring through the entity's own list head, so the walk ends on coming back
    // to it.
    for (SetBrush* b = scratch->objects.next; b != &scratch->objects; b = b->next)
      if (b != seedCopy) draw(b, RGB(255, 0, 0));
    if (!seedFirst_ && seedCopy) draw(seedCopy, RGB(0, 0, 255));
  }
  // Made at the first drawing and kept until the destructor.
  if (!font_) font_ = GetFont("arial", 9, 0, FW_NORMAL);
  HGDIOBJ oldFont = SelectObject(hdc, font_);
  SetTextColor(hdc, RGB(0, 0, 0));
  SetBkColor(hdc, RGB(255, 255, 255));
  auto degrees = [](float a) { return (int)(a * 180 / PI_FLOAT); };
  Texts(hdc, degrees(rollAngle), degrees(pitchAngle), degrees(yawAngle));
  SelectObject(hdc, oldFont);
  // The old brush and pen go back before the new pen is deleted, as GDI does not delete a pen that
  // is still selected.
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
}

void TPreviewDlg::MemDraw() {
  if (!memDC || !memBitmap) return;
  Redraw(memDC);
  HDC dc = GetDC(hwnd);
  // The finished picture is copied in one go, so the wiping and drawing never flicker on the
  // screen.
  BitBlt(dc, previewRect.left, previewRect.top, previewSize.cx, previewSize.cy, memDC, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

void TPreviewDlg::Preview() {
  // Filling the edits during set-up already sends EN_CHANGE. Without the ready_ test those
  // messages would read controls that are not all filled yet.
  if (!memDC || !memBitmap || !ready_) return;
  ReadControls();
  Reconstruct();
  MemDraw();
}

// An angle one step up or down, kept within (0, 2 pi).
void TPreviewDlg::Step(float* angle, bool up) {
  if (up) {
    *angle += VIEW_STEP;
    // Going up from 355 degrees reaches the full turn and continues near 0.
    if (*angle >= TWO_PI) *angle -= TWO_PI;
  } else {
    *angle -= VIEW_STEP;
    // Going down from 5 degrees reaches 0 and continues near 360.
    if (*angle <= 0) *angle += TWO_PI;
  }
  MemDraw();
}

void TPreviewDlg::PUp() { Step(&pitchAngle, true); }
void TPreviewDlg::PDown() { Step(&pitchAngle, false); }
void TPreviewDlg::RUp() { Step(&rollAngle, true); }
void TPreviewDlg::RDown() { Step(&rollAngle, false); }
void TPreviewDlg::RightButton() { Step(&yawAngle, true); }
void TPreviewDlg::LeftButton() { Step(&yawAngle, false); }

void TPreviewDlg::EvLButtonDown(POINT p, bool shift) {
  // A drag starts only inside the picture, and not while another one is running.
  if (dragMode || !PtInRect(&previewRect, p)) return;
  SetCapture(hwnd);
  dragAnchor = dragLast = p;
  // Mode 1 turns the view, mode 2 zooms.
  dragMode = shift ? 2 : 1;
}

void TPreviewDlg::EvMouseMove(POINT p) {
  if (!dragMode) return;
  int dx = p.x - dragLast.x, dy = p.y - dragLast.y;
  int ax = std::abs(dx), ay = std::abs(dy);
  // Below this threshold dragLast is not moved, so small movements add up to a step.
  if (ax <= 5 && ay <= 5) return;
  dragLast = p;
  if (dragMode == 2) {
    // A tenth of the fitting distance per step keeps the zoom in proportion to the brush: 12.8
    // units for a distance of 128.
    zoom += dy > 0 ? baseDistance / 10 : dy < 0 ? -baseDistance / 10 : 0;
    MemDraw();
    return;
  }
  auto roll = [&] { dy > 0 ? RUp() : RDown(); };
  // A flat move turns the yaw, a steep one the pitch and a slanting one the roll: (9, 1) calls
  // LeftButton, (1, -8) PDown and (6, 5) RUp.
  if (ax >= 4 && ay <= 2) dx > 0 ? LeftButton() : RightButton();
  else if (ay >= 4 && ax <= 2) dy > 0 ? PUp() : PDown();
  else if (ay >= 4 && ax >= 3) roll();
  else if (ay >= 2 && ax >= 2) roll();
}

void TPreviewDlg::EvLButtonUp() {
  ReleaseCapture();
  dragMode = 0;
}

void TPreviewDlg::Ok() {
  // Reads the controls once more, so Commit gets what they show now and not what the last preview
  // used.
  ReadControls();
  Commit();
  EndDialog(hwnd, IDOK);
}

INT_PTR TPreviewDlg::DialogProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  // Sign-extended, because captured mouse moves can lie left of or above the dialog.
  POINT p = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  switch (message) {
  case WM_INITDIALOG:
    CenterWindow(hwnd);
    SetupControls();
    return TRUE;
  case WM_PAINT: {
    // The dialog's own painting first, so that its background does not cover the picture.
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    MemDraw();
    return TRUE;
  }
  case WM_KEYDOWN:
    if (wParam == VK_ESCAPE) EndDialog(hwnd, IDCANCEL);
    return FALSE;
  case WM_LBUTTONDOWN:
    EvLButtonDown(p, (wParam & MK_SHIFT) != 0);
    return TRUE;
  case WM_MOUSEMOVE:
    EvMouseMove(p);
    return TRUE;
  case WM_LBUTTONUP:
    EvLButtonUp();
    return TRUE;
  case WM_COMMAND:
    break;
  default:
    return FALSE;
  }
  int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDOK) {
    Ok();
  } else if (id == IDCANCEL) {
    EndDialog(hwnd, IDCANCEL);
  } else if (IsParameter(id, code)) {
    Preview();
  } else if (code != BN_CLICKED) {
    // Parameters were tested first because edits report EN_CHANGE; the view buttons below react to
    // clicks alone.
    return FALSE;
  } else if (id == ids_.reset) {
    // Only the view changes, so the brushes are redrawn without being built again.
    ResetView();
    MemDraw();
  } else if (id == ids_.pitchUp || id == ids_.pitchDown) {
    Step(&pitchAngle, id == ids_.pitchUp);
  } else if (id == ids_.rollUp || id == ids_.rollDown) {
    Step(&rollAngle, id == ids_.rollUp);
  } else if (id == ids_.left || id == ids_.right) {
    Step(&yawAngle, id == ids_.right);
  } else if (id == ids_.in || id == ids_.out) {
    // Zoom is part of the eye's distance, so In has to make it smaller.
    zoom += id == ids_.in ? -baseDistance / 10 : baseDistance / 10;
    MemDraw();
  } else {
    return FALSE;
  }
  return TRUE;
}

// ==========================================================================
// Arch and wedge
// ==========================================================================

static const TPreviewDlg::viewids_t arch_view_ids = {IDC_ARCH_RESET,    IDC_ARCH_PITCHUP, IDC_ARCH_PITCHDOWN,
                                                     IDC_ARCH_ROLLUP,   IDC_ARCH_ROLLDOWN, IDC_ARCH_LEFT,
                                                     IDC_ARCH_RIGHT,    IDC_ARCH_IN,       IDC_ARCH_OUT};

// The view angles in the picture's corner, and the builder's complaint across its middle.
static void ViewText(HDC hdc, const char* prefix, int roll, int pitch, int yaw) {
  char text[96];
  snprintf(text, sizeof(text), "%sR(%i) P(%i) Y(%i) ", prefix, roll, pitch, yaw);
  TextOutA(hdc, 4, 2, text, (int)strlen(text));
}

static void Line(HDC hdc, int y, const char* text) { TextOutA(hdc, 4, y, text, (int)strlen(text)); }

TArchDlg::TArchDlg(HWND owner_, TArchTransferBuffer* b)
    : TBufferedPreviewDlg(owner_, IDD_ARCH, RECT{75, 125, 475, 345}, RGB(192, 192, 192), 3, arch_view_ids, b) {
  // Called from this constructor and not from the base class's, where the virtual Build would not
  // yet be the arch's. The first paint then finds a finished preview.
  Reconstruct();
}

void TArchDlg::SetupControls() {
  ConstructMemDC();
  controls_ = {new WEdit(hwnd, IDC_ARCH_STONES, work.stones, sizeof(work.stones), false),
               new WEdit(hwnd, IDC_ARCH_POSTWIDTH, work.postWidth, sizeof(work.postWidth), false),
               new WCheck(hwnd, IDC_ARCH_ONX, work.onXAxis, false),
               new WCheck(hwnd, IDC_ARCH_RECTTOP, work.rectTop, false)};
  get_Transfer();
  // Set last, so the changes made by get_Transfer do not start a preview.
  ready_ = true;
}

// Goes from the working buffer to the controls; set_Transfer goes the other way. Both rely on the
// order in which SetupControls lists the controls.
void TArchDlg::get_Transfer() {
  if (controls_.size() < 4) return;
  ((WEdit*)controls_[0])->SetText(work.stones);
  ((WEdit*)controls_[1])->SetText(work.postWidth);
  ((WCheck*)controls_[2])->SetCheck(work.onXAxis);
  ((WCheck*)controls_[3])->SetCheck(work.rectTop);
}

void TArchDlg::set_Transfer() {
  // Before the controls exist the buffer keeps its values.
  if (controls_.size() < 4) return;
  ((WEdit*)controls_[0])->GetText(work.stones, sizeof(work.stones));
  ((WEdit*)controls_[1])->GetText(work.postWidth, sizeof(work.postWidth));
  work.onXAxis = ((WCheck*)controls_[2])->GetCheck() ? 1 : 0;
  work.rectTop = ((WCheck*)controls_[3])->GetCheck() ? 1 : 0;
}

int TArchDlg::Build(map* m) { return BuildArch(m, scratch, seedCopy, 0, work); }

bool TArchDlg::IsParameter(int id, int code) {
  // An edit also reports focus changes and the like; only a change of its text calls for a
  // rebuild.
  if (id == IDC_ARCH_STONES || id == IDC_ARCH_POSTWIDTH) return code == EN_CHANGE;
  return id == IDC_ARCH_ONX || id == IDC_ARCH_RECTTOP;
}

void TArchDlg::Texts(HDC hdc, int roll, int pitch, int yaw) {
  ViewText(hdc, "", roll, pitch, yaw);
  if (!buildResult) return;
  Line(hdc, previewSize.cy / 2, "Brush is too short to create requested arch,");
  Line(hdc, previewSize.cy / 2 + 15, "try resizing seed brush or, possibly, changing the axis...");
}

TWedgeDlg::TWedgeDlg(HWND owner_, TWedgeTransferBuffer* b)
    : TBufferedPreviewDlg(owner_, IDD_WEDGE, RECT{75, 125, 475, 345}, RGB(179, 179, 179), 3, arch_view_ids, b) {
  // With the seed drawn first, the wedge's red lines stay visible where they run along its edges.
  seedFirst_ = true;
}

void TWedgeDlg::SetupControls() {
  controls_ = {new WEdit(hwnd, IDC_WEDGE_AXIS, work.axis, sizeof(work.axis), false),
               new WCheck(hwnd, IDC_WEDGE_FLIP, work.flip, false)};
  ready_ = true;
  ConstructMemDC();
  // The first build waits for this point because Build reads the controls.
  Reconstruct();
}

void TWedgeDlg::ReadControls() {
  if (controls_.size() < 2) return;
  ((WEdit*)controls_[0])->GetText(work.axis, sizeof(work.axis));
  work.flip = ((WCheck*)controls_[1])->GetCheck() ? 1 : 0;
}

int TWedgeDlg::Build(map* m) {
  ReadControls();
  return BuildWedge(m, scratch, seedCopy, 0, work);
}

bool TWedgeDlg::IsParameter(int id, int) { return id == IDC_WEDGE_AXIS || id == IDC_WEDGE_FLIP; }

void TWedgeDlg::Texts(HDC hdc, int roll, int pitch, int yaw) {
  ViewText(hdc, "", roll, pitch, yaw);
  if (buildResult) Line(hdc, previewSize.cy / 2, "Couldn't create wedge... try changing settings...");
}

// ==========================================================================
// Stairs
// ==========================================================================

static const TPreviewDlg::viewids_t stairs_view_ids = {
    IDC_STAIRS_RESET,    IDC_STAIRS_PITCHUP, IDC_STAIRS_PITCHDOWN, IDC_STAIRS_ROLLUP, IDC_STAIRS_ROLLDOWN,
    IDC_STAIRS_LEFT,     IDC_STAIRS_RIGHT,   IDC_STAIRS_IN,        IDC_STAIRS_OUT};

// The edits and buttons of the stairs in the order of their controls.
static const int stairs_edits[] = {IDC_STAIRS_STEPS, IDC_STAIRS_WIDTH, IDC_STAIRS_GAP, IDC_STAIRS_DISTANCE,
                                   IDC_STAIRS_TURNS};
// Together with the edits above this fixes the places in controls_: edits 0 to 4, buttons 5 to 9.
// The states arrays in SetupControls and ReadControls must keep the same order.
static const int stairs_buttons[] = {IDC_STAIRS_REGULAR, IDC_STAIRS_SPIRAL, IDC_STAIRS_BLOCK, IDC_STAIRS_ONX,
                                     IDC_STAIRS_DOWN};

TStairDlg::TStairDlg(HWND owner_, TStairTransferBuffer* b)
    : TBufferedPreviewDlg(owner_, IDD_STAIRS, RECT{255, 15, 500, 260}, RGB(192, 192, 192), 1, stairs_view_ids, b) {
  Reconstruct();
}

void TStairDlg::SetupControls() {
  for (int id : stairs_edits) controls_.push_back(new WEdit(hwnd, id, "", 40, false));
  int* states[] = {&work.regular, &work.spiral, &work.block, &work.onXAxis, &work.goingDown};
  for (int i = 0; i < 5; i++) controls_.push_back(new WRadio(hwnd, stairs_buttons[i], *states[i], false));
  int numbers[] = {work.steps, work.stepWidth, work.gap, work.distance};
  // Four edits hold whole numbers; the fifth, the turns, is a fraction and is filled as text
  // below.
  for (int i = 0; i < 4; i++) ((WEdit*)controls_[i])->SetInt(numbers[i]);
  char text[64];
  snprintf(text, sizeof(text), "%f", work.turns);
  ((WEdit*)controls_[4])->SetText(FixFloatString(text));
  ready_ = true;
  ConstructMemDC();
}

void TStairDlg::ReadControls() {
  if (controls_.size() < 10) return;
  int* numbers[] = {&work.steps, &work.stepWidth, &work.gap, &work.distance};
  char text[40];
  // An empty edit is stored as 0 in the buffer; BuildStairs raises it to a usable value only for
  // the build.
  for (int i = 0; i < 4; i++) {
    ((WEdit*)controls_[i])->GetText(text, sizeof(text));
    *numbers[i] = atoi(text);
  }
  ((WEdit*)controls_[4])->GetText(text, sizeof(text));
  work.turns = (float)atof(text);
  int* states[] = {&work.regular, &work.spiral, &work.block, &work.onXAxis, &work.goingDown};
  for (int i = 0; i < 5; i++) *states[i] = ((WCheck*)controls_[5 + i])->GetCheck() ? 1 : 0;
}

int TStairDlg::Build(map* m) { return BuildStairs(m, scratch, seedCopy, 0, work); }

bool TStairDlg::IsParameter(int id, int code) {
  for (int e : stairs_edits)
    if (id == e) return code == EN_CHANGE;
  for (int b : stairs_buttons)
    if (id == b) return code == BN_CLICKED;
  return false;
}

void TStairDlg::Texts(HDC hdc, int roll, int pitch, int yaw) {
  char prefix[48];
  snprintf(prefix, sizeof(prefix), " Step Height: %3.2f ", buildResult);
  ViewText(hdc, prefix, roll, pitch, yaw);
}

void TStairDlg::CmOk() {
  // Judges the step height of the last rebuild. Below 18 nothing is asked; a height of 24 brings
  // the first question, one of 40 or more the second.
  if (buildResult >= 18) {
    char text[160];
    snprintf(text, sizeof(text),
             buildResult < 40 ? "Step of %5.1f height can be jumped (< 40),\nbut not stepped (< 20), okay to save?"
                              : "Step of %5.1f height cannot be jumped (< 40)\nor stepped (< 20), okay to save anyway?",
             buildResult);
    // Any answer but yes leaves the dialog open with nothing committed, so the values can still be
    // changed.
    if (Prompt_MessageBox(hwnd, text, "ZEK - Confirm Step Height", PROMPT_YESNO | PROMPT_ICONQUESTION) != PROMPT_IDYES)
      return;
  }
  Commit();
  EndDialog(hwnd, IDOK);
}

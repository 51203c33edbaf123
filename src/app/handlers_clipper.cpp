// handlers_clipper.cpp -- the clipper commands: its four settings, flipping the plane, choosing the
// current point and moving it up and down, carving and splitting the selection, and the plane
// from the current face.
#include "handlers_clipper.h"
#include "app/frame.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/map.h"
#include "views/xyview.h"
#include <windows.h>
#include <cstdio>

enum { CLIP_BLINK_TIMER = 2, CLIP_BLINK_MS = 50 };

// ---------------------------------------------------------------- settings

void CmClipAutoFlip() {
  set.clipper_autoflip = !set.clipper_autoflip;
  Show_Frame("Clipper auto flip mode toggled...", false);
}

void CmClippersStay() {
  set.clippers_stay = !set.clippers_stay;
  Show_Frame("Clippers Stay Visible toggled...", false);
}

void CmClipMode0() {
  set.clipper_mode = 0;
  Show_Frame("Clipper mode set to Normal...", false);
}

void CmClipMode1() {
  set.clipper_mode = 1;
  Show_Frame("Clipper mode set to Axial...", false);
}

// ---------------------------------------------------------------- the plane and its points

// Flipping and moving a point leave the brushes as they are, so the undo record stays: dropping it
// would lose the user's earlier step for nothing.
void CmFlipClipper() {
  map* m = OpenMap();
  if (!m) return;
  m->clipper.flipNormal();
  RedrawBoth("Clipper flipped...");
}

static void MoveClipPoint(float dz, const char* format) {
  map* m = OpenMap();
  if (!m) return;
  Clipper& c = m->clipper;
  if (c.current_point < 0 || c.current_point > 2) c.current_point = 0;
  c.points[c.current_point][2] += dz;
  char text[64];
  snprintf(text, sizeof(text), format, c.current_point);
  RedrawBoth(text);
}

// Clip point n (1 to 3) becomes the one the drags and the up and down commands move.
void SelectClipPointFunc(int n) {
  map* m = OpenMap();
  if (!m) return;
  m->clipper.current_point = n - 1;
  char text[64];
  snprintf(text, sizeof(text), "Selecting clip point # %d...", n);
  RedrawBoth(text);
}


void CmClipMoveUp() { MoveClipPoint((float)set.gridsize, "Clip point %i moved up..."); }
void CmClipMoveDown() { MoveClipPoint(-(float)set.gridsize, "Clip point %i moved down..."); }

// ---------------------------------------------------------------- cutting

// The cuts are undone as a whole map when undo_clipper asks for it; otherwise the old record goes.
static void ClipperUndo(map* m, const char* label) {
  m->saveForUndo(label, set.undo_clipper ? UNDO_MODE_WHOLE_MAP : UNDO_MODE_DROP);
}

void CmCarve() {
  map* m = OpenMap();
  if (!m) return;
  ClipperUndo(m, "Carve");
  m->clipper.carve();
  RedrawBoth("Carved...");
}

// querysplits: 0 asks, 1 keeps both halves selected, any other value only the original half.
void CmSplit() {
  map* m = OpenMap();
  if (!m) return;
  ClipperUndo(m, "Split");
  bool keepBoth = set.querysplits == 1;
  if (set.querysplits == 0)
    keepBoth = Prompt_MessageBox(Frame_ClientWindow(), "Leave both brushes selected?", "ZEK - Split",
                                 PROMPT_YESNO | PROMPT_ICONQUESTION) == PROMPT_IDYES;
  m->clipper.split(keepBoth);
  RedrawBoth("Split...");
}

// The blinking starts afresh, so the new points show at once in every plan view.
static void RestartBlinking() {
  if (!set.animate_clip_points || !xyWindow) return;
  for (int i = 0; i < set.xy_count; i++) {
    TXYViewWindow* v = xyWindow[i];
    if (!v || !v->hwnd) continue;
    KillTimer(v->hwnd, CLIP_BLINK_TIMER);
    SetTimer(v->hwnd, CLIP_BLINK_TIMER, CLIP_BLINK_MS, nullptr);
  }
}

void CmClipCurFace() {
  map* m = OpenMap();
  if (!m || m->numSelectedTotal() == 0) return;
  SetBrush* b = m->selectedBrush();
  if (!b || !b->current_face) return;
  ClipperUndo(m, "Clip Current Face");
  m->clipper.setFromFace(b->current_face);
  RestartBlinking();
  RedrawBoth("Clip current face...");
}

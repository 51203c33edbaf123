// handlers_merge.cpp -- the brush merge and leak search commands: their questions, the save
// first, the undo step, and the result.
#include "handlers_merge.h"
#include "client.h"
#include "frame.h"
#include "mapslots.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "model/brushmerge.h"
#include "model/map.h"
#include "model/modelui.h"
#include "ui/constructdlg.h"
#include <cstdio>
#include <cstdlib>

// Runs the two whole-map commands, brush merging and leak sealing, behind their questions. Both
// need an open map, give the user the chance to save before anything changes, and record a
// whole-map undo step just before the model call, so one undo covers the entire result. The merge
// also copies its dialog's text fields into the shared tolerance settings, each forced into range
// by the helper here.
static float Clamped(const char* text, float lo, float hi) {
  float v = (float)atof(text);
  return v < lo ? lo : v > hi ? hi : v;
}

void CmMergeBrushes() {
  if (!set.map_open || !client || !CurrentMap()) return;
  TMergeTransferBuffer& b = client->mergexfer;
  TMergeDlg dialog(client->hwnd, &b);
  if (dialog.Execute() != IDOK) return;
  if (b.saveFirst) CmSave();
  // atof gives 0 for text that is no number, so an empty field ends at the lower limit 0.0001,
  // while a gap of 25 becomes 10.
  set.max_face_gap = Clamped(b.faceGap, 0.0001f, 10);
  set.max_normal_delta = Clamped(b.normalDelta, 0.0001f, 0.5f);
  set.max_point_distance = Clamped(b.pointDistance, 0.0001f, 10);
  set.on_plane_epsilon = Clamped(b.wallThickness, 0.0001f, 10);
  map* m = CurrentMap();
  m->saveForUndo("Merge Brushes", UNDO_MODE_WHOLE_MAP);
  int before = m->numBrushes();
  MergeMapBrushes(m, b.selectedOnly != 0, b.sameTexture, b.sameFlags);
  int after = m->numBrushes();
  char text[160];
  snprintf(text, sizeof text, "Merge Results:  Pre-Merge [%i] - Post-Merge[%i] = [%i] Brushes Eliminated", before,
           after, before - after);
  Prompt_MessageBox(Frame_ClientWindow(), text, "ZEK Merge Results", PROMPT_OK);
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(b.selectedOnly ? "Selected brushes automatically merged..." : "All brushes merged...", true);
}

void CmLeakTest() {
  if (!set.map_open || !CurrentMap()) return;
  if (CurrentMap()->modified &&
      Prompt_MessageBox(Frame_ClientWindow(), "Save first? (RECOMMENDED)", "ZEK - Leak Search",
                        PROMPT_YESNO | PROMPT_ICONQUESTION) == PROMPT_IDYES)
    CmSave();
  int answer = Prompt_MessageBox(Frame_ClientWindow(), "Automatically fix brushes, without prompting?",
                                 "ZEK - Leak Search", PROMPT_YESNOCANCEL);
  // Cancel stops before the undo step, but a save agreed to above has already been done.
  if (answer == PROMPT_IDCANCEL) return;
  int automatic = answer == PROMPT_IDYES;
  float eye[3];
  // The eye is read before the sealing and put back after it, so the user's viewpoint survives
  // whatever the search does to it.
  ModelUI_Eye(eye);
  map* m = CurrentMap();
  m->saveForUndo("Leak Search", UNDO_MODE_WHOLE_MAP);
  int sealed;
  SealMapLeaks(m, automatic, &sealed);
  ModelUI_SetEye(eye);
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(automatic ? "Leaks automatically sealed..." : "Leaks sealed...", true);
}

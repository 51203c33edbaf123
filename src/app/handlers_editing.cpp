// handlers_editing.cpp -- the editing commands on the current map's selection: one map operation
// each, the clipboard and clone, the fixed turns and mirrors, nudges, faces and heights, deleting,
// snapping, subtracting, selecting, texture locking, group and region modes, centring and walking
// between floors. The clipper's, construction, hit-list and view-filter commands have files of
// their own.
#include "handlers_editing.h"
#include "client.h"
#include "frame.h"
#include "mapslots.h"
#include "core/report.h"
#include "core/settings.h"
#include "model/map.h"
#include "textures/texwindow.h"
#include "toolkit/wdialog.h"
#include "views/xyview.h"
#include <cstdio>
#include <cstdlib>

namespace {

// The world's full height: a typed height or depth beyond it is held there.
const long WORLD_HEIGHT = 8064;
const float FLOOR_SEARCH = 32765;

// One map operation, with the undo record it takes first (none for a null label).
void MapOperation(void (map::*operation)(), const char* message, const char* undoLabel = nullptr,
                  undo_mode_t undoMode = UNDO_MODE_WHOLE_MAP) {
  map* m = OpenMap();
  if (!m) return;
  if (undoLabel) m->saveForUndo(undoLabel, undoMode);
  (m->*operation)();
  RedrawBoth(message);
}

// A number typed into an input dialog; false on Cancel. Values beyond the world's height are held
// there with a note on the console, so no later step works on a wrapped or endless number.
bool AskNumber(const char* caption, const char* prompt, int proposal, int size, long* value) {
  char text[200];
  snprintf(text, sizeof(text), "%i", proposal);
  InputDialog dialog((HWND)Frame_ClientWindow(), caption, prompt, text, size < (int)sizeof(text) ? size : (int)sizeof(text));
  if (dialog.Execute() != IDOK) return false;
  *value = strtol(text, nullptr, 10);
  if (*value > WORLD_HEIGHT) {
    sysprintf("%s: %s held at %ld\n", caption, text, WORLD_HEIGHT);
    *value = WORLD_HEIGHT;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- one map operation each

void CmMakeEntity() { MapOperation(&map::makeEntity, "Entity created..."); }
void CmSelectTotal() { MapOperation(&map::selectCompletelyInside, "Selected brushes totally inside..."); }
void CmSelectPartial() { MapOperation(&map::selectPartiallyInside, "Selected brushes partially inside..."); }
// Paste and clone add brushes, which only a record of the whole map takes away again; turns and
// mirrors move the selected brushes in place.
void CmEditClone() { MapOperation(&map::cloneSelection, "Selection cloned...", "Clone"); }
void CmEditPaste() { MapOperation(&map::pasteSelection, "Selection pasted...", "Paste"); }
void CmFlipX() { MapOperation(&map::flip_x, "Selection flipped on X axis...", "Mirror X", UNDO_MODE_SELECTION); }
void CmFlipY() { MapOperation(&map::flip_y, "Selection flipped on Y axis...", "Mirror Y", UNDO_MODE_SELECTION); }
void CmFlipZ() { MapOperation(&map::flip_z, "Selection flipped on Z axis...", "Mirror Z", UNDO_MODE_SELECTION); }
void CmRotateX() { MapOperation(&map::rotate_x, "Selection rotated 90 degrees on X axis...", "Rotate X", UNDO_MODE_SELECTION); }
void CmRotateY() { MapOperation(&map::rotate_y, "Selection rotated 90 degrees on Y axis...", "Rotate Y", UNDO_MODE_SELECTION); }
void CmRotateZ() { MapOperation(&map::rotate_z, "Selection rotated 90 degrees on Z axis...", "Rotate Z", UNDO_MODE_SELECTION); }
void CmTallBrush() { MapOperation(&map::tallBrush, "Made selected brush tall..."); }
void CmMakeRoom() { MapOperation(&map::makeRoom, "Made selected brush into a room..."); }
void CmExtrude() { MapOperation(&map::extrudeRoom, "Extruding selected brush...", "Extrude Room"); }
void CmExtrudeFace() { MapOperation(&map::extrudeFace, "Extruding selected face...", "Extrude Face"); }

void CmEditCopy() {
  map* m = OpenMap();
  if (!m) return;
  m->copySelection(&copymap, false);
  RedrawBoth("Selection copied...");
}

// ---------------------------------------------------------------- rotation steps and nudges

void CmRotStep(int degrees) { set.rotate_step = degrees; }

static void StepAlongAxis(int axis, int sign, const char* message) {
  XYZMove(axis, (float)(sign * (int)set.stepsize));
  Show_Frame(message, true);
}
void CmXUp() { StepAlongAxis(0, 1, "XUp"); }
void CmYUp() { StepAlongAxis(1, 1, "YUp"); }
void CmZUp() { StepAlongAxis(2, 1, "ZUp"); }
void CmXDown() { StepAlongAxis(0, -1, "XDown"); }
void CmYDown() { StepAlongAxis(1, -1, "YDown"); }
void CmZDown() { StepAlongAxis(2, -1, "ZDown"); }

// ---------------------------------------------------------------- faces and heights

// One step round the selected brush's face ring, skipping the ring's head; a brush without a
// current face starts from its first (next) or last (previous) face.
static void StepFace(bool forward, const char* message) {
  map* m = OpenMap();
  SetBrush* b = m ? m->selectedBrush() : nullptr;
  if (!b || !b->num_faces) return;
  face_s* head = b->faceRing();
  face_s* f = b->current_face ? b->current_face : forward ? head->next : head->prev;
  f = forward ? f->next : f->prev;
  if (f == head) f = forward ? f->next : f->prev;
  b->current_face = f;
  if (texWindow) texWindow->setTextureDef(&f->texdef);
  RedrawBoth(message);
}
void CmNextFace() { StepFace(true, "Next face..."); }
void CmPrevFace() { StepFace(false, "Previous face..."); }

void CmHeightBrush() {
  map* m = OpenMap();
  if (!m) return;
  if (m->numSelected() != 1) {
    Show_Frame("Must only have one selected brush...", false);
    return;
  }
  long height;
  if (!AskNumber("Set Brush Height", "Enter height for brush...", (int)(m->currentMaxZ(2) - m->currentMinZ(2)), 200,
                 &height))
    return;
  if (height <= 0) {
    Show_Frame("Bad height...", true);
    return;
  }
  m->saveForUndo("Set Brush Height", UNDO_MODE_WHOLE_MAP);
  m->sizeBrush((int)height);
  RedrawBoth("Resized height of selected brush...");
}

void CmSetBrushDepth() {
  long depth;
  if (AskNumber("Set New Brush Depth", "Enter brush depth (0=auto)", set.new_brush_depth, 80, &depth) && depth >= 0)
    set.new_brush_depth = (int)depth;
}

void CmLiftHeights() {
  map* m = OpenMap();
  if (!m) return;
  if (m->numSelected() != 1) {
    Show_Frame("Must only have one selected brush...", false);
    return;
  }
  SetBrush* b = m->selectedBrush();
  m->setCurrentMinZ(b->mins);
  m->setCurrentMaxZ(b->maxs);
  Show_Frame("Height and base lifted", false);
}

// ---------------------------------------------------------------- groups and regions

static void UpdateEveryMap() {
  for (int i = 0; i < set.map_count && i < MAX_MAPS; i++)
    if (map_i[i]) map_i[i]->UpdateMapVisibility();
}

static void ToggleMode(int& mode, const char* on, const char* off) {
  if (!set.map_open) return;
  mode = !mode;
  UpdateEveryMap();
  RedrawBoth(mode ? on : off);
}
void CmGroupMode() { ToggleMode(set.group_mode, "Group mode on...", "Group mode off..."); }
void CmRegionMode() { ToggleMode(set.region_mode, "Region mode on...", "Region mode off..."); }

// The selected brush became the region and is no longer drawn: the status bar says so and how
// much the region shows, since a region round nothing hides the whole map.
static void RegionFunc(void (map::*make)()) {
  map* m = OpenMap();
  if (!m) return;
  SetBrush* old = m->region_brush;
  m->makeGlobalPerform(PM_UNREGION);
  (m->*make)();
  if (!set.region_mode) set.region_mode = 1;
  m->UpdateMapVisibility();
  if (m->region_brush == old) {
    RedrawBoth("Region Set...");
    return;
  }
  int shown = 0, hidden = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) (b->IsRegioned() ? hidden : shown)++;
  char text[160];
  if (shown)
    snprintf(text, sizeof text, "Region Set: the selected brush is the region; brushes in it: %i, hidden: %i...", shown,
             hidden);
  else
    snprintf(text, sizeof text, "Region Set: no brush is in the region, %i hidden (Clear Region shows them)...",
             hidden);
  RedrawBoth(text);
}
void CmRegion() { RegionFunc(&map::makeRegionBrush); }
void CmRegionPartial() { RegionFunc(&map::makeRegionBrushPartial); }

void CmNoRegion() {
  map* m = OpenMap();
  if (!m) return;
  set.region_mode = 0;
  delete m->region_brush;
  m->region_brush = nullptr;
  m->makeGlobalPerform(PM_UNREGION);
  m->UpdateMapVisibility();
  RedrawBoth("Region cleared...");
}

// ---------------------------------------------------------------- modes

void CmModePolygon() { Show_Frame("Polygon Mode", true); }
void CmModePoint() { Show_Frame("Point Mode", true); }
void CmModeEdge() { Show_Frame("Edge Mode", true); }
void CmModeGroup() { Show_Frame("Group Mode", true); }

// ---------------------------------------------------------------- the selection

void CmDelete() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Delete", UNDO_MODE_SELECTION);
  m->makeSelectedPerform(PM_DELETE);
  RedrawBoth("Deleting...");
}

static void SnapFunc(int mode) {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Snap", UNDO_MODE_SELECTION);
  m->snapSelected(mode);
  RedrawBoth("Made selected snap to grid...");
}

void CmSnapPlanes() { SnapFunc(1); }
void CmSnap() { SnapFunc(0); }

void CmSnapBack() {
  set.snap_back = !set.snap_back;
  Show_Frame("Snap Back toggled...", false);
}

// The new brush replaces the old one, so only a whole-map record can take it out again.
void CmShortBrush() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Short Brush", UNDO_MODE_WHOLE_MAP);
  m->shortBrush();
  RedrawBoth("Made selected brush short...");
}

// The moves keep an undo step of the selection: dropping the record would lose this move and the
// step before it.
void XYZMove(int axis, float distance) {
  map* m = OpenMap();
  if (!m || axis < 0 || axis > 2) return;
  for (int i = 0; i < 3; i++) sb_translate[i] = i == axis ? distance : 0;
  m->saveForUndo("Move", UNDO_MODE_SELECTION);
  m->makeSelectedPerform(PM_TRANSLATE);
  RaiseSelectionRedraw();
}

// Every selected brush counts, whatever its entity; the move is snapped to the grid per axis.
void CmJumpSelXY() {
  map* m = OpenMap();
  if (!m) return;
  float sum[3] = {0, 0, 0};
  int count = 0;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) {
      if (!b->IsSelected()) continue;
      for (int i = 0; i < 3; i++) sum[i] += b->center[i];
      count++;
    }
  if (!count) {
    Show_Frame("At least one brush must be selected...", false);
    return;
  }
  for (int i = 0; i < 3; i++) sb_translate[i] = (float)snapToGrid(xy_eye[i] - sum[i] / count);
  m->saveForUndo("Move", UNDO_MODE_SELECTION);
  m->makeSelectedPerform(PM_TRANSLATE);
  RedrawBoth("Moved selected brushes...");
}

// Selecting changes what the user works on, not the level: the walk's modified flag is undone,
// or every select all would bring a save question.
void CmSelectAll() {
  map* m = OpenMap();
  if (!m) return;
  int modified = m->modified;
  m->makeAllPerform(PM_SELECT);
  m->modified = modified;
  RedrawBoth("Selected all brushes/entities");
}

// Placed clip points go first; the selection only with the next call. Like selecting, neither
// marks the map modified.
void CmDeselectAll() {
  map* m = OpenMap();
  if (!m) return;
  if (m->clipper.hide()) {
    RedrawBoth("Hiding clip points");
    return;
  }
  int modified = m->modified;
  m->makeGlobalPerform(PM_DESELECT);
  m->setCurrentEntity(m->world);
  m->modified = modified;
  RedrawBoth("Deselected all brushes/entities");
}

static void LockFunc(int code, const char* message) {
  map* m = OpenMap();
  if (!m) return;
  m->makeSelectedPerform(code);
  RedrawBoth(message);
}

void CmLock() { LockFunc(PM_LOCK, "Brush textures locked..."); }
void CmUnLock() { LockFunc(PM_UNLOCK, "Brush textures unlocked..."); }

void CmSubtract() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Subtract", UNDO_MODE_WHOLE_MAP);
  m->subtractSelection();
  RedrawBoth("Subtracting selection...");
}

// ---------------------------------------------------------------- the camera

// Only the camera and the eye move, so the undo record stays.
void CmCenter() {
  map* m = OpenMap();
  if (!m) return;
  float centre[3];
  m->getCenter(centre);
  for (int i = 0; i < 3; i++) m->cameras[m->current_camera][i] = xy_eye[i] = centre[i];
  RedrawBoth("Centering view...");
}

// The nearest floor in the direction dir (1 up, -1 down) below the camera's feet.
static void FloorFunc(float dir, const char* none, const char* moved) {
  map* m = OpenMap();
  if (!m) return;
  sb_floor_dir = dir;
  sb_floor_dist = dir * FLOOR_SEARCH;
  m->makeAllPerform(PM_FEETTOFLOOR);
  if (sb_floor_dist == dir * FLOOR_SEARCH) {
    Show_Frame(none, false);
    return;
  }
  set.redraw_xy = set.redraw_3d = 2;
  float* camera = m->cameras[m->current_camera];
  camera[2] += sb_floor_dist;
  m->MoveEyePosition(camera, set.lock_cameras);
  Show_Frame(moved, true);
}

void CmFloorUp() { FloorFunc(1.0f, "Already at top level", "Moved up a floor"); }
void CmFloorDown() { FloorFunc(-1.0f, "Already at bottom level", "Moved down a floor"); }


// handlers_editing.cpp -- the frame's editing and view commands: undo, deleting, snapping,
// subtracting, centring, moving the selection, selecting, texture locking, walking between floors
// and the toggles of what the views draw (the clipper's commands are in handlers_clipper.cpp).
#include "handlers_editing.h"
#include "frame.h"
#include "mapslots.h"
#include "core/settings.h"
#include "model/map.h"
#include "ui/group.h"
#include "views/render.h"
#include "views/xyview.h"

enum { UNDO_SELECTED = 0, UNDO_WHOLE = 4 };
const float FLOOR_SEARCH = 32765;

// The current map while one is open, or null.
static map* OpenMap() { return set.map_open ? CurrentMap() : nullptr; }

static void RedrawBoth(const char* message) {
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(message, true);
}

// ---------------------------------------------------------------- undo

// A whole-map record comes back as a new document: it takes the slot, the old one goes, and the
// tool windows fetch the map again (the 3D view's pick belonged to the old one). A group record
// reloads the group window itself; any other record leaves its rows as they were, so it is only
// repainted. When only the selection changed, the views redraw just that.
void CmUndo() {
  map* m = OpenMap();
  if (!m) return;
  map* replacement = nullptr;
  bool selectionOnly = m->Undo(m, &replacement);
  if (replacement) {
    map_i[set.map_current] = replacement;
    REN_bestBrush = nullptr;
    delete m;
    MapChanged();
  } else if (groupWindow) {
    groupWindow->Invalidate();
  }
  if (selectionOnly) {
    RaiseSelectionRedraw();
    Show_Frame("Undo...", true);
  } else {
    RedrawBoth("Undo...");
  }
}

void CmUndoSave() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Saving for undo...", UNDO_WHOLE);
  set.redraw_xy = set.redraw_3d = 0;
  Show_Frame("Saved for undo...", false);
}

// ---------------------------------------------------------------- the selection

void CmDelete() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Delete", UNDO_SELECTED);
  m->makeSelectedPerform(PM_DELETE);
  RedrawBoth("Deleting...");
}

static void SnapFunc(int mode) {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Snap", UNDO_SELECTED);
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
  m->saveForUndo("Short Brush", UNDO_WHOLE);
  m->shortBrush();
  RedrawBoth("Made selected brush short...");
}

// The moves keep an undo step of the selection: dropping the record would lose this move and the
// step before it.
void XYZMove(int axis, float distance) {
  map* m = OpenMap();
  if (!m || axis < 0 || axis > 2) return;
  for (int i = 0; i < 3; i++) sb_translate[i] = i == axis ? distance : 0;
  m->saveForUndo("Move", UNDO_SELECTED);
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
  m->saveForUndo("Move", UNDO_SELECTED);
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
  m->saveForUndo("Subtract", UNDO_WHOLE);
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

// ---------------------------------------------------------------- what the views draw

// Flips a display setting at once; the views redraw only while a map is open.
static void ToggleShown(int& field, bool plan, bool camera, const char* message) {
  field = !field;
  if (!set.map_open) return;
  if (plan) set.redraw_xy = 1;
  if (camera) set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmToggleHits() { ToggleShown(set.show_hits, false, true, "Show all hit brushes..."); }
void CmToggleNames() { ToggleShown(set.show_names, true, false, "Names toggled..."); }
void CmToggleCoordinates() { ToggleShown(set.show_coordinates, true, false, "Coordinates toggled..."); }
void CmToggleOutline() { ToggleShown(set.outline, false, true, "Outline toggled..."); }
void CmGridMode() { ToggleShown(set.show_grid, true, true, "Grid toggled..."); }

// These raise the flags even without a map; Show_Frame redraws only while one is open.
static void ToggleAlways(int& field, const char* message) {
  field = !field;
  RedrawBoth(message);
}

void CmToggleGridStyle() { ToggleAlways(set.grid_style, "Grid style toggled"); }
void CmToggleKnobs() { ToggleAlways(set.center_knobs_xy, "Knobs toggled on/off..."); }

void CmReset() { RedrawBoth("Reset"); }

static void DrawMode(int mode, const char* message) {
  if (!set.map_open) return;
  set.drawmode = mode;
  set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmModeWire() { DrawMode(0, "Mode set to wire..."); }
void CmModeFlat() { DrawMode(1, "Mode set to flat..."); }
void CmModeTexture() { DrawMode(2, "Mode set to texture..."); }

// dragundo.cpp -- a drag's undo record taken at its first change, and the brushes as they stood
// at the press, put back on Escape.
#include "views/dragundo.h"
#include "model/brushdrag.h"
#include "model/ent.h"
#include "model/map.h"
#include <cstdio>
#include <vector>

namespace {

// What a drag can change of a brush: its plane points and its faces' texture definitions (the
// texture lock of a move shifts them).
struct brushstate_t {
  planepoints_t points;
  std::vector<texturedef_s> textures;
};

// The drag under way's undo record and the brushes at its press.
// lifetime: per drag: from DragUndo_Begin at the press to DragUndo_End or DragUndo_Cancel.
// threads: main thread only.
struct dragundo_t {
  map* m = nullptr;
  char label[64] = "";
  undo_mode_t mode = UNDO_MODE_SELECTION;
  bool changed = false;
  bool held = false;  // the drag's own record replaced `earlier`
  int modified = 0;
  undoinfo_s* earlier = nullptr;  // the record the drag's own replaced
  std::vector<brushstate_t> kept;
} drag;

brushstate_t StateOf(SetBrush* b) {
  brushstate_t s{{b, {}}, {}};
  BrushDrag_KeepPoints(s.points);
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next) s.textures.push_back(f->texdef);
  return s;
}

std::vector<brushstate_t> StatesOf(const std::vector<brushstate_t>& like) {
  std::vector<brushstate_t> now;
  for (const brushstate_t& s : like) now.push_back(StateOf(s.points.brush));
  return now;
}

void PutBack(const std::vector<brushstate_t>& states) {
  for (const brushstate_t& s : states) {
    size_t n = 0;
    SetBrush* b = s.points.brush;
    for (face_s* f = b->faces.next; f != &b->faces && n < s.textures.size(); f = f->next) f->texdef = s.textures[n++];
    BrushDrag_PutBackPoints(s.points);
  }
}

// Frees a record that is no longer the map's own.
void FreeRecord(map* m, undoinfo_s* u) {
  if (!u) return;
  undoinfo_s* own = m->undo;
  m->undo = u;
  m->RemoveUndo();
  m->undo = own;
}

// The drag's map is still the current one: an undo of a whole map in between replaced it.
bool Live() { return drag.m && drag.m == CurrentMap(); }

void Reset() {
  drag.m = nullptr;
  drag.changed = false;
  drag.held = false;
  drag.earlier = nullptr;
  drag.kept.clear();
}

}  // namespace

void DragUndo_Begin(map* m, const char* label, undo_mode_t mode, SetBrush* also) {
  Reset();
  if (!m) return;
  drag.m = m;
  snprintf(drag.label, sizeof drag.label, "%s", label ? label : "");
  drag.mode = mode;
  drag.modified = m->modified;
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next)
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsSelected() || b == also) drag.kept.push_back(StateOf(b));
}

void DragUndo_Change() {
  map* m = drag.m;
  if (!Live() || drag.changed) return;
  drag.changed = true;
  // A record refused for its size says so and keeps what may be kept: nothing is held aside.
  if (m->refusesRecord(drag.mode)) {
    m->saveForUndo(drag.label, drag.mode);
    return;
  }
  drag.held = true;
  drag.earlier = m->undo;
  m->undo = nullptr;
  std::vector<brushstate_t> now = StatesOf(drag.kept);
  PutBack(drag.kept);
  m->saveForUndo(drag.label, drag.mode);
  PutBack(now);
}

bool DragUndo_Changed() { return drag.m && drag.changed; }

void DragUndo_End() {
  if (!Live()) {
    Reset();
    return;
  }
  if (drag.held)
    FreeRecord(drag.m, drag.earlier);
  else
    PutBack(drag.kept);
  Reset();
}

bool DragUndo_Cancel() {
  map* m = drag.m;
  if (!Live()) {
    Reset();
    return m != nullptr;
  }
  PutBack(drag.kept);
  m->modified = drag.modified;
  if (drag.held) {
    m->RemoveUndo();
    m->undo = drag.earlier;
  }
  Reset();
  return true;
}

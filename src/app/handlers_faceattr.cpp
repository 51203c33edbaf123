// handlers_faceattr.cpp -- texture attributes of the selection: the current definition applied to
// a face or to whole brushes, and the Quake 2 contents and flags set, added or removed.
#include "handlers_faceattr.h"
#include "frame.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/face.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "textures/texture.h"
#include "textures/texwindow.h"

void CmFaceTexture() {
  map* m = OpenMap();
  SetBrush* b = m ? m->selectedBrush() : nullptr;
  if (!texWindow || !m) return;
  // Without a picked face the definition would land on whichever face comes first.
  face_s* face = b && b->parent && b->parent->isModifiable() ? b->current_face : nullptr;
  if (!face) {
    Show_Frame("No face texture set: pick a face first...", true);
    return;
  }
  m->saveForUndo("Set Face Texture", UNDO_MODE_SELECTION);
  texturedef_s td;
  texWindow->getTextureDef(&td);
  b->setTexturedef(&td, face);
  b->current_face = face;
  m->modified = 1;
  RedrawBoth("Face Texture Set...");
}

// Every drawable, selected brush of the brush entities.
template <typename Fn>
static void EachChosenBrush(map* m, Fn fn) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) {
    if (!e->isModifiable()) continue;
    for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next)
      if (b->IsSelected() && b->IsDrawable()) fn(b);
  }
}

void CmBrushTexture() {
  map* m = OpenMap();
  if (!m) return;
  m->saveForUndo("Set All Textures", UNDO_MODE_SELECTION);
  EachChosenBrush(m, [](SetBrush* b) {
    face_s* current = b->current_face;
    b->takeCurrentTexture();
    b->current_face = current;
  });
  m->modified = 1;
  RedrawBoth("Brush Texture(s) Set...");
}

// The bits into one integer field of every face of the selection.
static void SelectionBits(int bits, int mode, int texturedef_s::*field, const char* const labels[3],
                          const char* message) {
  map* m = OpenMap();
  if (!m || mode < -1 || mode > 1) return;
  m->saveForUndo(labels[mode + 1], UNDO_MODE_SELECTION);
  EachChosenBrush(m, [&](SetBrush* b) {
    for (face_s* f = b->faces.next; f != &b->faces; f = f->next) {
      int& v = f->texdef.*field;
      v = mode < 0 ? v & ~bits : mode == 0 ? bits : v | bits;
    }
    b->calcWindings();
  });
  m->modified = 1;
  RedrawBoth(message);
}

void CmBrushContents(int bits, int mode) {
  static const char* const labels[3] = {"Removing contents...", "Setting contents...", "Adding contents..."};
  SelectionBits(bits, mode, &texturedef_s::contents, labels, "Brush Flags Added/Removed...");
}

void CmBrushFlags(int bits, int mode) {
  static const char* const labels[3] = {"Removing flags...", "Setting flags...", "Adding flags..."};
  SelectionBits(bits, mode, &texturedef_s::flags, labels, "Brush Flags Updated...");
}

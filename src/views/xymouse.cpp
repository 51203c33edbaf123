// xymouse.cpp -- the plan views' mouse: the status-bar read-out of what lies under the pointer,
// the choice of the current set-up and its help text.
#include "views/xymouse.h"
#include "app/frame.h"
#include "core/settings.h"
#include "model/ent.h"
#include "model/map.h"
#include "model/setbrush.h"
#include "toolkit/wstatus.h"
#include "ui/help.h"
#include "views/xydrag.h"
#include "views/xymousecfg.h"
#include "views/xyview.h"
#include <cstdio>

mouseobject_t flyover;
bool alreadySelecting = false;
float oldrelative[2] = {0, 0};

unsigned Mouse_Modifiers(unsigned keyFlags) {
  unsigned bits = 0;
  if (keyFlags & MK_SHIFT) bits |= MOUSE_SHIFT;
  if (keyFlags & MK_CONTROL) bits |= MOUSE_CTRL;
  if (GetKeyState(VK_MENU) < 0) bits |= MOUSE_ALT;
  return bits;
}

// ==========================================================================
// Hover read-out
// ==========================================================================

// The pictures of the status bar's strip that tell what a left click would grab.
enum { PIC_ROTATE = 0, PIC_VERTEX = 1, PIC_CENTRE = 2, PIC_NOTHING = 3, PIC_CLIPPOINT = 4,
       PIC_WORLDBRUSH = 5, PIC_ENTITYBRUSH = 6, PIC_CAMERA = 7 };

// An action of the left-click binding and the hover flag under which it would take hold.
static const struct {
  int code;
  unsigned char mouseobject_t::*flag;
  bool needsVertexMode;  // only with `vertex_select_mode` on
  int image;
} hoverPictures[] = {
    {XYA_ROTATE, &mouseobject_t::vertex, true, PIC_ROTATE},
    {XYA_SELECT, &mouseobject_t::near_centre, false, PIC_CENTRE},
    {XYA_SELECTTOTAL, &mouseobject_t::near_centre, false, PIC_CENTRE},
    {XYA_CAMERADRAG, &mouseobject_t::camera, false, PIC_CAMERA},
    {XYA_VERTEXDRAG, &mouseobject_t::vertex, false, PIC_VERTEX},
    {XYA_EDGEDRAG, &mouseobject_t::vertex, true, PIC_VERTEX},
    {XYA_CLIPPOINTDRAG, &mouseobject_t::clip_point, false, PIC_CLIPPOINT},
};

// The picture of the first action of the binding that would act on the hit; -1 for none. An
// unknown action name ends the walk.
static int HoverPicture(const mouseEventType* b, const mouseobject_t& hit) {
  for (int i = 0; i < b->numActions; i++) {
    int code = TranslateCommand(b->actions[i]);
    if (code == XYA_NONE) return -1;
    for (const auto& h : hoverPictures)
      if (h.code == code && hit.*h.flag && (!h.needsVertexMode || set.vertex_select_mode)) return h.image;
  }
  return -1;
}

static void SizeText(char* out, int size, const SetBrush* b) {
  snprintf(out, size, "Size (%i %i %i)", (int)(b->maxs[0] - b->mins[0]), (int)(b->maxs[1] - b->mins[1]),
           (int)(b->maxs[2] - b->mins[2]));
}

void TXYViewWindow::TranslateFlyOver(mouseobject_t& hit, unsigned keyFlags) {
  if (!status) return;
  const mouseEventType* b = Mouse_FindBinding(MOUSE_LEFT, Mouse_Modifiers(keyFlags));
  if (!b) return;
  int image = HoverPicture(b, hit);
  if (image >= 0) {
    status->SetPartBmp(STATUS_PICTURE, image);
    status->Redraw();
    return;
  }
  if (hit.nothing) {
    status->SetText(STATUS_MESSAGE, "", false);
    status->SetText(STATUS_SIZE, "", false);
    status->SetPartBmp(STATUS_PICTURE, PIC_NOTHING);
  } else {
    map* m = CurrentMap();
    if (hit.brush && hit.entity && m && hit.entity == m->world) {
      status->SetText(STATUS_MESSAGE, "World Brush", false);
      status->SetPartBmp(STATUS_PICTURE, hit.near_centre ? PIC_CENTRE : PIC_WORLDBRUSH);
    } else if (hit.brush && hit.entity) {
      const char* name = hit.entity->classname && hit.entity->classname[0] ? hit.entity->classname : "?";
      char text[STATUS_TEXT_SIZE];
      snprintf(text, sizeof text, "Ent.:  %s", name);
      status->SetText(STATUS_MESSAGE, text, false);
      status->SetPartBmp(STATUS_PICTURE, hit.near_centre ? PIC_CENTRE : PIC_ENTITYBRUSH);
    }
    char size[STATUS_TEXT_SIZE] = "";
    if (hit.brush) SizeText(size, sizeof size, hit.brush);
    status->SetText(STATUS_SIZE, size, false);
  }
  status->Redraw();
}

// ==========================================================================
// Set-ups and help
// ==========================================================================

void TXYViewWindow::MouseHelp() {
  ZEKHelp("XY Mouse Settings...", "Current XY Window Mouse Settings");
  ZEKHelpAdd(Mouse_HelpText().c_str());
}

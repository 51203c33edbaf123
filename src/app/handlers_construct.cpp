// handlers_construct.cpp -- the construction and typed-transform commands: each opens its dialog
// on the MDI client's transfer buffer and, on OK, takes a whole-map undo step and applies it.
#include "handlers_construct.h"
#include "client.h"
#include "frame.h"
#include "core/prompt.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/eclass.h"
#include "model/group.h"
#include "model/map.h"
#include "model/modelui.h"
#include "toolkit/wcontrol.h"
#include "ui/group.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// The current map while one is open and the MDI client holds the buffers; null otherwise.
static map* DialogMap() { return set.map_open && client ? CurrentMap() : nullptr; }

// Reads client without a test, so a command may call it only after DialogMap gave a map, which
// proves client is not null.
static HWND DialogOwner() { return client->hwnd; }

// Closes a command that may have changed the map: both redraw flags are raised first, then the
// message goes out with its redraw argument true. Refusals call Show_Frame directly and leave the
// flags alone.
static void Done(const char* message) {
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(message, true);
}

// The single selected brush, or null after the message.
static SetBrush* OneSelected(map* m) {
  // None selected and several selected are refused alike, with the same message.
  if (m->numSelected() == 1) return m->selectedBrush();
  Show_Frame("Must only have one selected brush...", false);
  return nullptr;
}

// atoi gives 0 for blank or non-numeric text, so such a field falls back to the lower bound: with
// lo 3, "abc" gives 3 and "12" stays 12.
static int AtLeast(const char* text, int lo) { return std::max(atoi(text), lo); }
// Holds both ends: for 1 to 99, "150" gives 99 and a blank field gives 1.
static int Within(const char* text, int lo, int hi) { return std::min(std::max(atoi(text), lo), hi); }

// ==========================================================================
// From a seed brush, with a preview
// ==========================================================================

// The seed of the stairs, arch or wedge and its entity; null (silently) for a point entity's box.
static SetBrush* ReshapableSeed(map* m, Entity** owner) {
  // OneSelected has already shown its message when it returns null, so the callers just return.
  SetBrush* seed = OneSelected(m);
  // On this path *owner is not written, so a caller may read its owner variable only after getting
  // a seed back.
  if (!seed || !seed->checkModifiable()) return nullptr;
  *owner = m->currentEntity() ? m->currentEntity() : m->world;
  // With neither a current entity nor a world there is nothing to hold the new brushes, and the
  // seed is withheld.
  return *owner ? seed : nullptr;
}

// Cancelling ends this one without a message, unlike the arch and the wedge.
void CmEditMakeStairs() {
  map* m = DialogMap();
  Entity* owner;
  SetBrush* seed = m ? ReshapableSeed(m, &owner) : nullptr;
  if (!seed) return;
  if (TStairDlg(DialogOwner(), &client->stairxfer).Execute() != IDOK) return;
  // Taken only after OK, so a cancelled dialog leaves the earlier undo record in place, and before
  // the build, so it holds the map as it was.
  m->saveForUndo("Make Stairs", UNDO_MODE_WHOLE_MAP);
  // The builder's result is the step height, which goes into the message; it is not a success code
  // as with the arch and wedge.
  int height = BuildStairs(m, owner, seed, 1, client->stairxfer);
  char text[96];
  snprintf(text, sizeof(text), "Made selected brush into stairs, step height %i...", height);
  Done(text);
}

// The arch and the wedge: 0 from their builders means built.
static void PreviewedBuild(bool (*ask)(), const char* label, int (*build)(map*, Entity*, SetBrush*),
                           const char* made, const char* failed) {
  map* m = DialogMap();
  Entity* owner;
  SetBrush* seed = m ? ReshapableSeed(m, &owner) : nullptr;
  if (!seed) return;
  // The dialog and the builder come in as plain function pointers. The text for a failed build
  // also serves for a cancelled dialog.
  if (!ask()) {
    Show_Frame(failed, true);
    return;
  }
  m->saveForUndo(label, UNDO_MODE_WHOLE_MAP);
  Done(build(m, owner, seed) == 0 ? made : failed);
}

// The lambdas capture nothing, which is what lets them convert to function pointers; they reach
// the typed values through the global client. Adding a capture would stop this compiling.
void CmMakeArch() {
  PreviewedBuild([] { return TArchDlg(DialogOwner(), &client->archxfer).Execute() == IDOK; }, "Make Arch",
                 [](map* m, Entity* e, SetBrush* s) { return BuildArch(m, e, s, 1, client->archxfer); },
                 "Made selected brush into arch...", "Couldn't create arch");
}

void CmMakeWedge() {
  PreviewedBuild([] { return TWedgeDlg(DialogOwner(), &client->wedgexfer).Execute() == IDOK; }, "Make Wedge",
                 [](map* m, Entity* e, SetBrush* s) { return BuildWedge(m, e, s, 1, client->wedgexfer); },
                 "Made selected brush into wedge...", "Couldn't create wedge");
}

// ==========================================================================
// The solids
// ==========================================================================

// The solids find their seed themselves; a build that made nothing reports the failure.
static void SolidBuild(bool (*ask)(), const char* label, int (*build)(map*), const char* made,
                       const char* failed) {
  map* m = DialogMap();
  // Only the check and its message are wanted here; the returned brush is dropped because build
  // gets just the map.
  if (!m || !OneSelected(m)) return;
  if (!ask()) {
    Show_Frame(failed, true);
    return;
  }
  m->saveForUndo(label, UNDO_MODE_WHOLE_MAP);
  // Nonzero means built here, the opposite of the arch and wedge builders, so a builder cannot be
  // moved between the two helpers without turning its result round.
  Done(build(m) ? made : failed);
}

// An outer radius not beyond the inner one becomes inner + 1.
static int Outer(const char* text, int inner) {
  // With an inner radius of 32, "16" or a blank field gives 33, while "128" stays 128. The wall
  // therefore has a thickness of at least 1.
  int outer = atoi(text);
  return outer > inner ? outer : inner + 1;
}

void CmMakeSphere() {
  SolidBuild([] { return TSphereDlg(DialogOwner(), &client->spherexfer).Execute() == IDOK; }, "Make Sphere", [](map* m) {
    const TSphereTransferBuffer& b = client->spherexfer;
    // The inner radius is bounded first because the outer one is measured against the bounded
    // value, not the typed one.
    int inner = AtLeast(b.innerRadius, 1);
    return m->makeSphere(Within(b.hStrips, 1, 99), Within(b.vStrips, 1, 99), inner, Outer(b.outerRadius, inner),
                         b.fromSeed == 1, Within(b.innerPercent, 1, 99));
  }, "Made selected brush into a sphere...", "Couldn't create sphere...");
}

void CmMakeCylinder() {
  SolidBuild([] { return TCylDlg(DialogOwner(), &client->cylxfer).Execute() == IDOK; }, "Make Cylinder", [](map* m) {
    const TCylTransferBuffer& b = client->cylxfer;
    int inner = AtLeast(b.innerRadius, 1);
    // Three sides is the least that encloses an area. Sides and strips have no upper bound here,
    // while the inner percentage is kept within 1 to 99.
    return m->makeCylinder(AtLeast(b.sides, 3), AtLeast(b.strips, 1), inner, Outer(b.outerRadius, inner),
                           b.fromSeed == 1, Within(b.innerPercent, 1, 99), b.changeAxis == 1);
  }, "Made selected brush into cylinder...", "Couldn't create cylinder");
}

void CmMakeNSided() {
  SolidBuild([] { return TNDlg(DialogOwner(), &client->nsidedxfer).Execute() == IDOK; }, "Make N-Sided Brush", [](map* m) {
    const TNTransferBuffer& b = client->nsidedxfer;
    // Takes a single radius, so there is no inner and outer pair to reconcile.
    return m->makeNSided(AtLeast(b.sides, 3), AtLeast(b.radius, 1), b.changeAxis == 1, b.fromSeed == 1);
  }, "Made selected brush into N-sided brush...", "Couldn't create N-sided brush...");
}

void CmMakePyramid() {
  SolidBuild([] { return TPyramidDlg(DialogOwner(), &client->pyramidxfer).Execute() == IDOK; }, "Make Pyramid", [](map* m) {
    const TPyramidTransferBuffer& b = client->pyramidxfer;
    return m->makePyramid(AtLeast(b.sides, 3), AtLeast(b.radius, 1), AtLeast(b.height, 1), b.changeAxis == 1,
                          b.fromSeed == 1);
  }, "Made selected brush into pyramid...", "Couldn't create pyramid...");
}

// ==========================================================================
// Lights and typed boxes
// ==========================================================================

void CmMakeLights() {
  map* m = DialogMap();
  if (!m) return;
  if (m->numSelected() != 1) {
    Show_Frame("Must have only one brush selected...", false);
    return;
  }
  TLightTransferBuffer& b = client->lightxfer;
  // The transfer buffer outlives the dialog, so the list is emptied and refilled from the loaded
  // classes each time; otherwise every opening would add the names again.
  b.lightTypes.Clear();
  // The null test sits in the loop condition: with no class list the loop does not run and the
  // dialog opens with no light types.
  for (int i = 0; entity_classes_i && i < entity_classes_i->count; i++) {
    const char* name = entity_classes_i->objectAt(i)->classname;
    // Compares the first five letters without regard to case, so "light_torch" is listed as well
    // as "light"; only the exact name "light" passes true as the second argument.
    if (name && !strncasecmp(name, "light", 5)) b.lightTypes.Add(name, !strcasecmp(name, "light"));
  }
  if (TLightDlg(DialogOwner(), &b).Execute() != IDOK) {
    Show_Frame("Couldn't create lights", true);
    return;
  }
  // Only the upper end is held below; a blank or negative count goes on to makeLights as typed.
  int counts[3] = {atoi(b.xLights), atoi(b.yLights), atoi(b.zLights)};
  bool held = false;
  for (int& n : counts)
    if (n > MAX_LIGHTS_PER_AXIS) n = MAX_LIGHTS_PER_AXIS, held = true;
  m->saveForUndo("Make Lights", UNDO_MODE_WHOLE_MAP);
  m->makeLights(counts[0], counts[1], counts[2], atoi(b.lightValue), b.lightType);
  char text[96];
  // The second format has no place for the limit; printf functions ignore surplus arguments, so
  // one call serves both texts.
  snprintf(text, sizeof(text), held ? "Made selected brush into lights, at most %i along an axis..."
                                    : "Made selected brush into lights...",
           MAX_LIGHTS_PER_AXIS);
  Done(text);
}

void CmMakeBrush() {
  map* m = DialogMap();
  if (!m) return;
  TCreateTransferBuffer& b = client->createxfer;
  if (TCreateDlg(DialogOwner(), &b).Execute() != IDOK) {
    Show_Frame("Couldn't create brush...", true);
    return;
  }
  // The typed origin is the low corner and the widths are added to it: origin 64 and width 128
  // make the brush run from 64 to 192 on that axis.
  float lo[3] = {(float)atof(b.originX), (float)atof(b.originY), (float)atof(b.originZ)};
  float hi[3] = {lo[0] + (float)atof(b.widthX), lo[1] + (float)atof(b.widthY), lo[2] + (float)atof(b.widthZ)};
  texturedef_s td = {};
  ModelUI_CurrentTextureDef(&td);
  m->saveForUndo("Create Brush", UNDO_MODE_WHOLE_MAP);
  Entity* owner = m->currentEntity() ? m->currentEntity() : m->world;
  SetBrush* brush = new SetBrush;
  // The new brush joins the group picked in the group window. Without that window, or with a row
  // outside the map's list, it goes to group 0.
  int row = groupWindow ? groupWindow->CurrentGroup() : -1;
  brush->group = row >= 0 && m->groups && row < m->groups->count ? row : 0;
  brush->initOwner(owner, lo, hi, &td);
  // The test comes before addObject: the brush is not yet in the owner's list, so deleting it is
  // all the cleanup needed.
  if (brush->IsInvalid()) {
    delete brush;
    Done("Brush not added: a width of zero or less gives it no volume...");
    return;
  }
  brush->setSelected(true);
  owner->addObject(brush);
  brush->setDrawable();
  char text[120] = "Brush added...";
  // A group above 0 was accepted only after m->groups was tested, so it needs no second null
  // check.
  if (brush->group > 0) snprintf(text, sizeof text, "Brush added to group [%s]...", m->groups->GetName(brush->group));
  Done(text);
}

// ==========================================================================
// Typed transforms
// ==========================================================================

// At least one selected brush, else the message.
static bool AnySelected(map* m, const char* message) {
  if (m->numSelected() > 0) return true;
  Show_Frame(message, false);
  return false;
}

void CmEditScale() {
  map* m = DialogMap();
  if (!m || !AnySelected(m, "Must have at least one selected brush...")) return;
  TScaleTransferBuffer& b = client->scalexfer;
  if (TScaleDlg(DialogOwner(), &b).Execute() != IDOK) {
    Show_Frame("Couldn't scale brush...", true);
    return;
  }
  // A factor nearer to zero than 0.01 would flatten the brush, so it counts as 1 and leaves that
  // axis alone: blank and "0.005" give 1, "0.5" stays. The size is tested without its sign, so
  // "-1" passes through.
  auto factor = [](const char* text) {
    float f = (float)atof(text);
    return std::fabs(f) < 0.01f ? 1.0f : f;
  };
  m->saveForUndo("Scale Brush", UNDO_MODE_WHOLE_MAP);
  int removed = m->scaleBrush(factor(b.xScale), factor(b.yScale), factor(b.zScale));
  char text[96];
  snprintf(text, sizeof(text), removed ? "Scaled selected brush, %i brush(es) came out invalid and were removed..."
                                       : "Scaled selected brush...",
           removed);
  Done(text);
}

void CmRotateBrush() {
  map* m = DialogMap();
  if (!m || !AnySelected(m, "Must have at least one selected brush...")) return;
  TRotateTransferBuffer& b = client->rotatexfer;
  if (TRotateDlg(DialogOwner(), &b).Execute() != IDOK) {
    Show_Frame("Couldn't rotate brush...", true);
    return;
  }
  m->saveForUndo("Rotate Brush", UNDO_MODE_WHOLE_MAP);
  // atoi drops fractions, so "22.5" turns by 22.
  m->rotateBrush(atoi(b.roll), atoi(b.pitch), atoi(b.yaw));
  Done("Rotated Brush(es)...");
}

void CmCopyMove() {
  map* m = DialogMap();
  if (!m || !AnySelected(m, "At least one brush must be selected to copy from...")) return;
  TCopyTransferBuffer& b = client->copyxfer;
  if (TCopyDlg(DialogOwner(), &b).Execute() != IDOK) {
    Show_Frame("Couldn't create dialog!", true);
    return;
  }
  float offset[3] = {(float)atoi(b.xOffset), (float)atoi(b.yOffset), (float)atoi(b.zOffset)};
  // The offset travels through the global sb_translate, which is loaded afresh before each pass,
  // so a pass does not depend on what the previous one left there.
  auto move = [&] {
    for (int k = 0; k < 3; k++) sb_translate[k] = offset[k];
    m->makeSelectedPerform(PM_TRANSLATE);
  };
  if (b.moveOnly == 1) {
    m->saveForUndo("Move", UNDO_MODE_WHOLE_MAP);
    move();
    Done("Moved selected brushes...");
    return;
  }
  int copies = std::max(atoi(b.copies), 1);
  bool held = copies > MAX_COPIES;
  // One record covers the whole run, so a single undo takes back all the copies.
  m->saveForUndo("Copy and Move", UNDO_MODE_WHOLE_MAP);
  for (int i = 0; i < std::min(copies, MAX_COPIES); i++) {
    // Each pass clones the selection and then shifts it, so the offsets add up: 64 typed with 3
    // copies reaches 64, 128 and 192. A request for 300 stops at 256 and the message says so.
    m->cloneSelection();
    move();
  }
  char text[96];
  snprintf(text, sizeof(text), held ? "Copied and moved selected brushes, %i copies at most..."
                                    : "Copied and moved selected brushes...",
           MAX_COPIES);
  Done(text);
}

// ==========================================================================
// Selection by value, new-brush heights, the make button
// ==========================================================================

void CmSelectValue() {
  map* m = DialogMap();
  if (!m || !entity_classes_i || entity_classes_i->count == 0) return;
  TSelectTransferBuffer& b = client->selectxfer;
  // Refilled at each opening, as the light types are, so names do not pile up in the buffer.
  b.classes.Clear();
  for (int i = 0; i < entity_classes_i->count; i++) {
    const char* name = entity_classes_i->objectAt(i)->classname;
    if (name) b.classes.Add(name, !strcasecmp(name, "info_player_start"));
  }
  if (TSelectDlg(DialogOwner(), &b).Execute() == IDOK)
    m->selectByEntityKeyValue(b.byEntity != 0, b.byKey != 0, b.byValue != 0, b.className, b.selKey, b.selValue);
  Done("Brushes selected by value...");
}

void CmSetHeights() {
  map* m = DialogMap();
  if (!m) return;
  // A negative answer from ModelUI_PlanDepthAxis becomes axis 0, because the value selects an axis
  // in the calls below.
  int axis = std::max(ModelUI_PlanDepthAxis(), 0);
  TSetHeightsTransferBuffer& b = client->heightsxfer;
  // Bounded: a base from a damaged settings file can be any float.
  snprintf(b.baseLevel, sizeof(b.baseLevel), "%f", m->currentMinZ(axis));
  // The dialog shows a height, not a top: a range from 64 to 192 appears as base 64 and height
  // 128.
  snprintf(b.height, sizeof(b.height), "%f", m->currentMaxZ(axis) - m->currentMinZ(axis));
  if (TSetHeightsDlg(DialogOwner(), &b).Execute() != IDOK) {
    Show_Frame("Couldn't set height/base...", false);
    return;
  }
  // A height below 1, blank included, becomes 1, so the range is not empty or upside down.
  float base = (float)atof(b.baseLevel), height = std::max((float)atof(b.height), 1.0f);
  // One axis fills the dialog, but the answer is stored for all three: base 64 and height 128 set
  // 64 to 192 on each.
  float lo[3] = {base, base, base}, hi[3] = {base + height, base + height, base + height};
  m->setCurrentMinZ(lo);
  m->setCurrentMaxZ(hi);
  set.redraw_xy = set.redraw_3d = 1;
  char text[200];
  snprintf(text, sizeof(text), "New height [%f], new base [%f]", height, base);
  // A brush drawn in a plan view takes its height from new_brush_depth while that is set.
  if (set.new_brush_depth > 0) {
    // Appends at the end of the first text with only the room that is left, so a long ending is
    // cut and cannot run past the buffer.
    size_t n = strlen(text);
    snprintf(text + n, sizeof(text) - n, "; drawn brushes keep new_brush_depth [%d] as their height while it is not 0",
             set.new_brush_depth);
  }
  Show_Frame(text, false);
}

// The make combo's entries, in the order the combo is filled with them.
static const struct {
  // What the combo shows, and the key MakeCommandName searches by.
  const char* text;
  // The name under which Ccmd_FindCmd looks up the command. It need not resemble the text:
  // "Cylinder (Solid)" runs the N-sided command, and "Tube (Hollow)" the cylinder one.
  const char* command;
} make_commands[] = {
    {"Stairs", "CM_EDITMAKE_STAIRS"},
    {"Tall Brush", "CM_TALL_BRUSH"},
    {"Short Brush", "CM_SHORT_BRUSH"},
    {"Brush of Specified Height", "CM_HEIGHT_BRUSH"},
    {"Brush from Values", "CM_MAKE_BRUSH"},
    {"Lights", "CM_MAKE_LIGHTS"},
    {"Room", "CM_MAKE_ROOM"},
    {"Extruded Room", "CM_EXTRUDE"},
    {"Arch", "CM_MAKE_ARCH"},
    {"Cylinder (Solid)", "CM_MAKE_N_SIDED"},
    {"Tube (Hollow)", "CM_MAKE_CYLINDER"},
    {"Pyramid", "CM_MAKE_PYRAMID"},
    {"Wedge", "CM_MAKE_WEDGE"},
};

// The result points into the static table, so it stays valid and must not be freed. The text
// itself must not be null.
const char* MakeCommandName(const char* text) {
  for (const auto& c : make_commands)
    if (!strcasecmp(text, c.text)) return c.command;
  return nullptr;
}

void RunMakeCommand(const char* text) {
  const char* name = MakeCommandName(text);
  // Goes by name through the command table instead of calling a handler directly. An unknown text,
  // a name that is not found and a command without a handler all end in the same warning.
  ccmd_s* c = name ? Ccmd_FindCmd(name) : nullptr;
  if (c && c->handler) c->handler();
  else Prompt_MessageBox(Frame_ClientWindow(), "Unknown Make Command!", "ZEK Make", PROMPT_OK | PROMPT_ICONWARNING);
}

void CmMakeClicked() {
  // DialogMap serves only as a guard here; the command that runs fetches the map again for itself.
  if (!DialogMap() || !frame || !frame->makeList) return;
  // The longest entry of make_commands has 25 characters, so it fits with its terminator; a longer
  // new entry would need more room to be matched.
  char text[40];
  frame->makeList->GetText(text, sizeof(text));
  RunMakeCommand(text);
}

// enablers.cpp -- the frame's enablers: after every command, each greys and checks its
// command's items from the settings, the open maps and the tool windows.
#include "enablers.h"
#include "cmdprotocol.h"
#include "frame.h"
#include "mapslots.h"
#include "core/settings.h"
#include "core/zekresp.h"
#include "model/map.h"
#include "ui/surface.h"
#include <cmath>
#include <cstdio>

// ---------------------------------------------------------------- the enabler shapes

// Enabled while a map is open.
static void NeedMap(int id) { EnableCmd(id, set.map_open != 0); }
// Checked by a condition; the enabled state is left alone.
static void CheckOnly(int id, bool checked) { CheckCmd(id, checked); }
// Enabled while a map is open, checked by a condition.
static void MapCheck(int id, bool checked) {
  NeedMap(id);
  CheckCmd(id, checked);
}
// lifetime: per enabler pass: the answer of the pass numbered `pass`.
// threads: main thread only.
struct selection_pass_t {
  unsigned pass = 0;
  bool answer = false;
};
static selection_pass_t selectionPass;

// A dozen enablers ask it in each pass, and each count walks the current entity's brushes: the
// answer is worked out once a pass.
static bool HasSelection() {
  unsigned& pass = selectionPass.pass;
  bool& answer = selectionPass.answer;
  unsigned now = Ccmd_EnablerPass();
  if (now && now == pass) return answer;
  map* m = CurrentMap();
  answer = set.map_open && m && m->numSelected() != 0;
  pass = now;
  return answer;
}

void CeNeedMap(int id) { NeedMap(id); }
void CeNeedSelection(int id) { EnableCmd(id, HasSelection()); }
void CeExportSelected(int id) { EnableCmd(id, HasSelection()); }
void CePaste(int id) { EnableCmd(id, set.map_open && copymap); }
// Enabled with ten maps open too: the command then says that no slot is left.
void CeFileNew(int id) { EnableCmd(id, true); }
void CeFileOpen(int id) { EnableCmd(id, true); }
void CeRunMode(int id) { MapCheck(id, set.run_mode == 1); }
void CeNeedLeaks(int id) { EnableCmd(id, set.map_open && set.leaks_shown); }
void CeNeedPortals(int id) { EnableCmd(id, set.map_open && set.portals_shown); }
void CeBrushWindow(int id) {
  EnableCmd(id, true);
  CheckCmd(id, surfaceWindow != nullptr);
}

// ---------------------------------------------------------------- settings toggles

void CeClipAutoFlip(int id) { CheckOnly(id, set.clipper_autoflip != 0); }
void CeClippersStay(int id) { CheckOnly(id, set.clippers_stay != 0); }
void CeClipMode(int id, int mode) { CheckOnly(id, set.clipper_mode == mode); }
void CeLookAtSel(int id) { CheckOnly(id, set.look_at_sel != 0); }
void CeSnapBack(int id) { CheckOnly(id, set.snap_back != 0); }
void CeToggleKnobs(int id) { CheckOnly(id, set.center_knobs_xy != 0); }
void CeToggleFlymode(int id) { CheckOnly(id, set.flymode != 0); }
void CeModels(int id) { CheckOnly(id, set.draw_models != 0); }
void CeSolidModels(int id) { CheckOnly(id, set.texture_models != 0); }
void CeGlShading(int id) { CheckOnly(id, set.gl_shading != 0); }
void CeOutlineUseGroup(int id) { CheckOnly(id, set.outline_use_group != 0); }
void CeOutlineUseFlat(int id) { CheckOnly(id, set.color_wire != 0); }
void CeTrans(int id, int mode) { CheckOnly(id, set.render_trans == mode); }
void CeTransGL(int id) { CheckOnly(id, set.render_trans > 0); }
void CeRotStep(int id, int degrees) { CheckOnly(id, set.rotate_step == degrees); }
void CeToggleGridStyle(int id) { SetMenuText(id, set.grid_style ? "Use Grid Lines..." : "Use Grid Dots..."); }

// ---------------------------------------------------------------- map toggles and filters

void CeOmitDetail(int id) {
  EnableCmd(id, set.map_open && Settings_Game() == GAME_QUAKE2);
  CheckCmd(id, set.omit_detail == 1);
}
void CeOmitHint(int id) {
  EnableCmd(id, set.map_open && Settings_Game() == GAME_QUAKE2);
  CheckCmd(id, set.omit_hint == 1);
}
void CeOmitSky(int id) { MapCheck(id, set.omit_sky == 1); }
void CeOmitTarget(int id) { MapCheck(id, set.omit_target == 1); }
void CeOmitLights(int id) { MapCheck(id, set.omit_lights == 1); }
void CeOmitUnselected(int id) { MapCheck(id, set.omit_unselected == 1); }
void CeOmitEntities(int id) { MapCheck(id, set.omit_entities == 1); }
void CeOmitWorld(int id) { MapCheck(id, set.omit_world == 1); }
void CeOmitWater(int id) { MapCheck(id, set.omit_water == 1); }
void CeOmitClip(int id) { MapCheck(id, set.omit_clip == 1); }
void CeGroupMode(int id) { MapCheck(id, set.group_mode != 0); }
void CeRegionMode(int id) { MapCheck(id, set.region_mode != 0); }
void CeRegionExport(int id) { EnableCmd(id, set.map_open && set.region_mode); }
void CeNoRegion(int id) {
  map* m = CurrentMap();
  EnableCmd(id, set.map_open && m && m->region_brush && set.region_mode);
}
void CeDrawMode(int id, int mode) { MapCheck(id, set.drawmode == mode); }
void CeGridMode(int id) { MapCheck(id, set.show_grid != 0); }
void CeToggleOutline(int id) { MapCheck(id, set.outline != 0); }
void CeToggleNames(int id) { MapCheck(id, set.show_names != 0); }
void CeToggleConnections(int id) { MapCheck(id, set.connections_xy != 0); }
void CeToggleHits(int id) { MapCheck(id, set.show_hits != 0); }
void CeToggleCoordinates(int id) { MapCheck(id, set.show_coordinates != 0); }
void CeGrid3D(int id) { MapCheck(id, set.show_3d_grid != 0); }
void CeAxes3D(int id) { MapCheck(id, set.show_world_axes != 0); }

// ---------------------------------------------------------------- grid, scale and arrangement

void CeGridSize(int id, int size) { MapCheck(id, set.gridsize == size); }

void CeScale(int id, int sixtyfourths) { MapCheck(id, fabs(set.scale - sixtyfourths / 64.0) < 0.0001); }

void CeArrangement(int id, int n) { MapCheck(id, set.arrangement == n); }

// ---------------------------------------------------------------- frame state

void CeBar(int id, int index) {
  EnableCmd(id, frame && frame->barCount > index);
  CheckCmd(id, Frame_BarShown(index));
}

void CeRevert(int id) {
  map* m = CurrentMap();
  Entity* e = m ? m->currentEntity() : nullptr;
  EnableCmd(id, set.map_open && m && e && m->world && e != m->world && e->modifiable && e->classname &&
                    e->classname[0]);
}

// The Undo item names what the current map's record would undo.
void CeUndo(int id) {
  if (!set.map_open) {
    EnableCmd(id, false);
    return;
  }
  map* m = CurrentMap();
  if (m && m->undo) {
    char text[80];
    snprintf(text, sizeof(text), "Undo %.63s...", m->undo->label);
    SetMenuText(id, text);
    EnableCmd(id, true);
    return;
  }
  SetMenuText(id, "Undo...");
  EnableCmd(id, false);
}

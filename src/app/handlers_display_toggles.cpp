// handlers_display_toggles.cpp -- the display commands: the plan views' grid and scale, the
// software 3D view's render size and translucency, and the display toggles.
#include "handlers.h"
#include "app/frame.h"
#include "core/settings.h"
#include "toolkit/wdialog.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <windows.h>
#include <cstdio>
#include <cstdlib>

// These commands write their settings directly: the settings' change handlers are not run.

// ---------------------------------------------------------------- grid

static void GridSet(int size) {
  // The size is stored without a range check. The Grid commands below pass the powers of two from
  // 1 to 256, the same range that GridUp and GridDown step through.
  set.gridsize = size;
  set.redraw_xy = 1;
  char text[32];
  snprintf(text, sizeof text, "Grid set to %d", size);
  Show_Frame(text, true);
}

void Grid1() { GridSet(1); }
void Grid2() { GridSet(2); }
void Grid4() { GridSet(4); }
void Grid8() { GridSet(8); }
void Grid16() { GridSet(16); }
void Grid32() { GridSet(32); }
void Grid64() { GridSet(64); }
void Grid128() { GridSet(128); }
void Grid256() { GridSet(256); }

void GridUp() {
  // The test comes before the doubling, so 128 still becomes 256 and 256 stays. At the limit the
  // redraw and the message happen all the same.
  if (set.gridsize <= 128) set.gridsize *= 2;
  set.redraw_xy = 1;
  Show_Frame("Grid increased...", true);
}

void GridDown() {
  // Integer halving stops at 1, so the grid size never reaches 0 from here: 2 becomes 1, and 1
  // stays.
  if (set.gridsize > 1) set.gridsize /= 2;
  set.redraw_xy = 1;
  Show_Frame("Grid decreased...", true);
}

// ---------------------------------------------------------------- scale

static void ScaleSet(float scale, const char* message) {
  set.scale = scale;
  set.redraw_xy = 1;
  Show_Frame(message, true);
}

// The float numerator matters: 1 / 64 in integers would give a scale of 0. These fractions have
// power-of-two denominators, so float holds them exactly, 1/64 being 0.015625.
void Scale1_64() { ScaleSet(1.0f / 64, "Scale set to 1/64"); }
void Scale1_32() { ScaleSet(1.0f / 32, "Scale set to 1/32"); }
void Scale1_16() { ScaleSet(1.0f / 16, "Scale set to 1/16"); }
void Scale1_8() { ScaleSet(1.0f / 8, "Scale set to 1/8"); }
void Scale1_4() { ScaleSet(1.0f / 4, "Scale set to 1/4"); }
void Scale1_2() { ScaleSet(1.0f / 2, "Scale set to 1/2"); }
void Scale3_4() { ScaleSet(3.0f / 4, "Scale set to 3/4"); }
void Scale1() { ScaleSet(1, "Scale set to 1"); }
void Scale2() { ScaleSet(2, "Scale set to 2"); }
void Scale4() { ScaleSet(4, "Scale set to 4"); }
void Scale8() { ScaleSet(8, "Scale set to 8"); }
void Scale16() { ScaleSet(16, "Scale set to 16"); }

void CmScaleUp() {
  ScaleUp();
  set.redraw_xy = 1;
  Show_Frame("Scale increased...", true);
}

void CmScaleDown() {
  ScaleDown();
  set.redraw_xy = 1;
  Show_Frame("Scale decreased...", true);
}

// The scale as a percentage, 1 .. 1600; anything below 1 gives 0.01 rather than 1/100 of it.
void CmSetScale() {
  if (!set.map_open) return;
  char buffer[32];
  // The setting is a factor and the dialog works in percent, so 0.75 is proposed as 75.0. The same
  // buffer then brings back what the user typed.
  snprintf(buffer, sizeof buffer, "%5.1f", set.scale * 100);
  InputDialog dialog(frame ? frame->hwnd : nullptr, "Set scale...", "Enter new scale %%...(1 to 1600)", buffer,
                     sizeof buffer);
  // Cancel and an emptied field both leave the scale as it was.
  if (dialog.Execute() != IDOK || !buffer[0]) return;
  // Text that doesn't start with a number gives 0 here, which the next line turns into the
  // smallest scale, 0.01.
  double v = atof(buffer);
  // 150 becomes 1.5 and 0.5 becomes 0.01, while anything over 1600 takes SCALE_MAX.
  set.scale = v < 1 ? 0.01f : v > 1600 ? SCALE_MAX : (float)(v / 100);
  set.redraw_xy = 1;
  char text[64];
  snprintf(text, sizeof text, "Scale set to %5.1f...", set.scale);
  Show_Frame(text, true);
}

// ---------------------------------------------------------------- render size

void RenModeFunc(int width, int height) {
  if (set.gl_mode) return;
  // Choosing a fixed size ends the automatic sizing that R9 turns on.
  set.render_auto = 0;
  set.render_width = width;
  set.render_height = height;
  // The buffers are rebuilt at once, the old ones removed before those of the new size are made.
  // Without a 3D window only the settings change.
  if (editWindow) {
    editWindow->RemoveBuffers();
    editWindow->ConstructBuffers(width, height);
  }
  set.redraw_3d = 1;
  char text[64];
  snprintf(text, sizeof text, "Render Quality set to %d x %d", width, height);
  Show_Frame(text, true);
}

void R1() { RenModeFunc(80, 60); }
void R2() { RenModeFunc(100, 75); }
void R3() { RenModeFunc(160, 80); }
void R4() { RenModeFunc(200, 150); }
void R5() { RenModeFunc(320, 200); }
void R6() { RenModeFunc(400, 300); }
void R7() { RenModeFunc(480, 360); }
void R8() { RenModeFunc(640, 480); }

// The 3D view's next redraw sizes its buffers to the window.
void R9() {
  if (set.gl_mode) return;
  set.render_auto = 1;
  // Unlike RenModeFunc, nothing is rebuilt here; clearing this mark leaves the sizing to the
  // redraw requested below.
  render_auto_synced = 0;
  set.redraw_3d = 1;
  Show_Frame("Render Quality set to Auto", true);
}

// ---------------------------------------------------------------- translucency

static void TransSet(int mode, const char* message) {
  set.render_trans = mode;
  set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmTrans0() { TransSet(0, "Translucency disabled"); }
void CmTrans1() { TransSet(1, "Scanline translucency"); }
void CmTrans2() { TransSet(2, "Dot translucency"); }
// Any mode other than 0 goes to 0, and 0 goes to 1. Toggling twice from dot translucency (2)
// therefore ends at scanline (1), not back at 2.
void CmTransGL() { TransSet(set.render_trans == 0 ? 1 : 0, "Translucency toggled..."); }

// ---------------------------------------------------------------- display toggles

// Flips a 0/1 setting; true when it was on.
static bool Flip(int& setting) {
  bool was = setting != 0;
  // Any nonzero value counts as on and becomes 0, so the setting is exactly 0 or 1 afterwards.
  setting = !was;
  return was;
}

static void Toggle3D(int& setting, const char* message) {
  Flip(setting);
  set.redraw_3d = 1;
  Show_Frame(message, true);
}

void CmGrid3D() {
  bool was = Flip(set.show_3d_grid);
  // Both flags go up because this setting, like the axes below, concerns the plan views as well as
  // the 3D view.
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(was ? "Hide 3D grid..." : "Show 3D grid...", true);
}

void CmAxes3D() {
  bool was = Flip(set.show_world_axes);
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame(was ? "Hide 3D axes..." : "Show 3D axes...", true);
}

void CmModels() { Toggle3D(set.draw_models, "Model Mode Toggled..."); }
void CmSolidModels() { Toggle3D(set.texture_models, "Solid/Wire Models Toggled..."); }
void CmOutlineUseGroup() { Toggle3D(set.outline_use_group, "Outline Mode Toggled..."); }
void CmOutlineUseFlat() { Toggle3D(set.color_wire, "Outline Mode Toggled..."); }

void CmGlShading() {
  Toggle3D(set.gl_shading, "GL Shading Toggled...");
  // Toggle3D has already raised the redraw flag and shown the message; the window's contents are
  // then redrawn directly, if there is a window.
  if (editWindow) editWindow->RedrawContents();
}

void CmToggleConnections() {
  // Without an open map the setting itself stays unflipped, unlike the toggles above.
  if (!set.map_open) return;
  Flip(set.connections_xy);
  set.redraw_xy = 1;
  Show_Frame("Connections toggled...", true);
}

void CmShowFrame() {
  if (!set.map_open) return;
  // No setting changes; raising both flags is what makes this a full redraw.
  set.redraw_xy = set.redraw_3d = 1;
  Show_Frame("Redrawing...", true);
}

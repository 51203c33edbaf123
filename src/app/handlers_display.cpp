// handlers_display.cpp -- the display commands: the plan views' grid and scale, the software 3D
// view's render size, translucency and draw mode, and the toggles of what the views draw.
#include "handlers_display.h"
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

void CmGridSet(int size) {
  set.gridsize = size;
  set.redraw_xy = 1;
  char text[32];
  snprintf(text, sizeof text, "Grid set to %d", size);
  Show_Frame(text, true);
}


void GridUp() {
  if (set.gridsize <= 128) set.gridsize *= 2;
  set.redraw_xy = 1;
  Show_Frame("Grid increased...", true);
}

void GridDown() {
  if (set.gridsize > 1) set.gridsize /= 2;
  set.redraw_xy = 1;
  Show_Frame("Grid decreased...", true);
}

// ---------------------------------------------------------------- scale

// The message names the scale as a fraction in lowest terms below 1, as a whole number above.
void CmScaleSet(int sixtyfourths) {
  set.scale = sixtyfourths / 64.0f;
  set.redraw_xy = 1;
  char text[32];
  if (sixtyfourths >= 64) {
    snprintf(text, sizeof text, "Scale set to %d", sixtyfourths / 64);
  } else {
    int numerator = sixtyfourths, denominator = 64;
    while (numerator % 2 == 0 && denominator > 1) numerator /= 2, denominator /= 2;
    snprintf(text, sizeof text, "Scale set to %d/%d", numerator, denominator);
  }
  Show_Frame(text, true);
}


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
  snprintf(buffer, sizeof buffer, "%5.1f", set.scale * 100);
  InputDialog dialog(frame ? frame->hwnd : nullptr, "Set scale...", "Enter new scale %%...(1 to 1600)", buffer,
                     sizeof buffer);
  if (dialog.Execute() != IDOK || !buffer[0]) return;
  double v = atof(buffer);
  set.scale = v < 1 ? 0.01f : v > 1600 ? SCALE_MAX : (float)(v / 100);
  set.redraw_xy = 1;
  char text[64];
  snprintf(text, sizeof text, "Scale set to %5.1f...", set.scale);
  Show_Frame(text, true);
}

// ---------------------------------------------------------------- render size

void RenModeFunc(int width, int height) {
  if (set.gl_mode) return;
  set.render_auto = 0;
  set.render_width = width;
  set.render_height = height;
  if (editWindow) {
    editWindow->RemoveBuffers();
    editWindow->ConstructBuffers(width, height);
  }
  set.redraw_3d = 1;
  char text[64];
  snprintf(text, sizeof text, "Render Quality set to %d x %d", width, height);
  Show_Frame(text, true);
}

static const struct {
  int width, height;
} render_sizes[] = {{80, 60}, {100, 75}, {160, 80}, {200, 150}, {320, 200}, {400, 300}, {480, 360}, {640, 480}};

void CmRenderSize(int n) {
  if (n >= 1 && n <= (int)(sizeof render_sizes / sizeof render_sizes[0]))
    RenModeFunc(render_sizes[n - 1].width, render_sizes[n - 1].height);
}

// The 3D view's next redraw sizes its buffers to the window.
void R9() {
  if (set.gl_mode) return;
  set.render_auto = 1;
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

void CmTrans(int mode) {
  static const char* const messages[] = {"Translucency disabled", "Scanline translucency", "Dot translucency"};
  if (mode >= 0 && mode < (int)(sizeof messages / sizeof messages[0])) TransSet(mode, messages[mode]);
}
void CmTransGL() { TransSet(set.render_trans == 0 ? 1 : 0, "Translucency toggled..."); }

// ---------------------------------------------------------------- display toggles

// Flips a 0/1 setting; true when it was on.
static bool Flip(int& setting) {
  bool was = setting != 0;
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
  if (editWindow) editWindow->RedrawContents();
}

void CmToggleConnections() {
  if (!set.map_open) return;
  Flip(set.connections_xy);
  set.redraw_xy = 1;
  Show_Frame("Connections toggled...", true);
}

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

static void DrawMode(int mode, const char* message) {
  if (!set.map_open) return;
  set.drawmode = mode;
  set.redraw_3d = 1;
  Show_Frame(message, true);
}
void CmModeWire() { DrawMode(0, "Mode set to wire..."); }
void CmModeFlat() { DrawMode(1, "Mode set to flat..."); }
void CmModeTexture() { DrawMode(2, "Mode set to texture..."); }

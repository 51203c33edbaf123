// test_display_toggles.cpp -- the display commands called plainly: fixed grid, scale and translucency values with their
// messages, the grid and scale steps and their limits, the render sizes and OpenGL mode, the
// toggles, the commands that need a map, and the undo record none of them touches.
#include "app/handlers.h"
#include "displaytest.h"
#include "views/editwin.h"
#include "views/xyview.h"
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Each fixed value is a row of the catalogue, run by its name.
struct FixedCase {
  const char* command;
  // A double so that one table type serves whole grid steps, scales such as 1/64 and translucency
  // modes; each test casts it to the type of its setting.
  double value;
  const char* message;
};

// Without a map only the status changes and the flag stays raised for the next redraw; with a
// map the redraw consumes it.
TEST(DisplayCommands, FixedGridsSetTheStepWithOrWithoutAMap) {
  const FixedCase cases[] = {
      {"CM_GRID1", 1, "Grid set to 1"},       {"CM_GRID2", 2, "Grid set to 2"},       {"CM_GRID4", 4, "Grid set to 4"},
      {"CM_GRID8", 8, "Grid set to 8"},       {"CM_GRID16", 16, "Grid set to 16"},    {"CM_GRID32", 32, "Grid set to 32"},
      {"CM_GRID64", 64, "Grid set to 64"},    {"CM_GRID128", 128, "Grid set to 128"}, {"CM_GRID256", 256, "Grid set to 256"},
  };
  // A new DisplayScope is made for each pass, so the pass without a map comes first and the one
  // with a map starts from its own state.
  for (bool withMap : {false, true}) {
    DisplayScope scope;
    if (withMap) scope.Open();
    for (const FixedCase& c : cases) {
      SCOPED_TRACE(c.message);
      // No row sets a grid of 5, so a command that does nothing cannot pass by finding its value
      // already there.
      set.gridsize = 5;
      set.redraw_xy = set.redraw_3d = 0;
      Ccmd_Execute(c.command);
      EXPECT_EQ(set.gridsize, (int)c.value);
      EXPECT_EQ(DisplayScope::Message(), c.message);
      EXPECT_EQ(set.redraw_xy, withMap ? 0 : 1);
      // The pass without a map gives this check its weight: there no redraw clears flags, so 0
      // means the grid command did not ask for a 3D redraw.
      EXPECT_EQ(set.redraw_3d, 0);
    }
  }
}

TEST(DisplayCommands, FixedScalesSetTheZoom) {
  const FixedCase cases[] = {
      {"CM_SCALE1_64", 1.0 / 64, "Scale set to 1/64"}, {"CM_SCALE1_32", 1.0 / 32, "Scale set to 1/32"},
      {"CM_SCALE1_16", 1.0 / 16, "Scale set to 1/16"}, {"CM_SCALE1_8", 1.0 / 8, "Scale set to 1/8"},
      {"CM_SCALE1_4", 1.0 / 4, "Scale set to 1/4"},    {"CM_SCALE1_2", 1.0 / 2, "Scale set to 1/2"},
      {"CM_SCALE3_4", 3.0 / 4, "Scale set to 3/4"},    {"CM_SCALE1", 1, "Scale set to 1"},
      {"CM_SCALE2", 2, "Scale set to 2"},              {"CM_SCALE4", 4, "Scale set to 4"},
      {"CM_SCALE8", 8, "Scale set to 8"},              {"CM_SCALE16", 16, "Scale set to 16"},
  };
  // No map is opened, so no redraw clears the flag and it can still be seen as 1 after each
  // command.
  DisplayScope scope;
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.message);
    // As with the grid, 5 is a scale that no row sets.
    set.scale = 5;
    set.redraw_xy = 0;
    Ccmd_Execute(c.command);
    EXPECT_FLOAT_EQ(set.scale, (float)c.value);
    EXPECT_EQ(DisplayScope::Message(), c.message);
    EXPECT_EQ(set.redraw_xy, 1);
  }
}

TEST(DisplayCommands, TranslucencyModesRedrawOnlyThe3DView) {
  const FixedCase cases[] = {
      {"CM_TRANS0", 0, "Translucency disabled"},
      {"CM_TRANS1", 1, "Scanline translucency"},
      {"CM_TRANS2", 2, "Dot translucency"},
  };
  DisplayScope scope;
  for (const FixedCase& c : cases) {
    SCOPED_TRACE(c.message);
    // 7 is none of the three modes, so each row has to change the value, also the one that sets 0.
    set.render_trans = 7;
    set.redraw_xy = set.redraw_3d = 0;
    Ccmd_Execute(c.command);
    EXPECT_EQ(set.render_trans, (int)c.value);
    EXPECT_EQ(DisplayScope::Message(), c.message);
    EXPECT_EQ(set.redraw_3d, 1);
    EXPECT_EQ(set.redraw_xy, 0);
  }
  // The toggle does not step through the modes: from 0 it goes to 1, and from 1 or 2 it goes back
  // to 0. Dot translucency is thus switched off by it but not restored by the next call.
  for (int from : {0, 1, 2}) {
    set.render_trans = from;
    CmTransGL();
    EXPECT_EQ(set.render_trans, from == 0 ? 1 : 0) << "from " << from;
    EXPECT_EQ(DisplayScope::Message(), "Translucency toggled...");
  }
}

// Each step runs from a start value a number of times; the values it passes through.
TEST(DisplayCommands, GridStepsStopAtTheirLimits) {
  // A step up that would pass 256 is refused, not cut to 256: from 3 the grid doubles to 192 and
  // stays there, as 384 is too large. Steps down halve in whole numbers, so 3 becomes 1, and 1
  // stays.
  struct {
    void (*command)();
    int start;
    std::vector<int> values;
    const char* message;
  } const cases[] = {
      {GridUp, 128, {256, 256}, "Grid increased..."},
      {GridUp, 3, {6, 12, 24, 48, 96, 192, 192}, "Grid increased..."},
      {GridDown, 3, {1, 1}, "Grid decreased..."},
      {GridDown, 256, {128, 64}, "Grid decreased..."},
  };
  DisplayScope scope;
  for (const auto& c : cases) {
    set.gridsize = c.start;
    for (size_t i = 0; i < c.values.size(); i++) {
      // Cleared before each step, because the flag is expected again even from a step that leaves
      // the grid at its limit.
      set.redraw_xy = 0;
      c.command();
      EXPECT_EQ(set.gridsize, c.values[i]) << c.message << " from " << c.start << ", step " << i;
      EXPECT_EQ(set.redraw_xy, 1);
    }
    EXPECT_EQ(DisplayScope::Message(), c.message);
  }
}

TEST(DisplayCommands, ScaleStepsClampToTheirLimits) {
  // Each row pairs a menu command with the plain step of the same direction. Unlike the grid, the
  // scale is cut to its limit: 12 doubled is 24 and becomes 16, and 0.02 halved is 0.01 and
  // becomes 1/64, about 0.0156.
  struct {
    void (*command)();
    float (*step)();
    float start, result;
    const char* message;
  } const cases[] = {
      {CmScaleUp, ScaleUp, 12, 16, "Scale increased..."},
      {CmScaleUp, ScaleUp, 16, 16, "Scale increased..."},
      {CmScaleUp, ScaleUp, 0.75f, 1.5f, "Scale increased..."},
      {CmScaleDown, ScaleDown, 0.02f, 1.0f / 64, "Scale decreased..."},
      {CmScaleDown, ScaleDown, 1.0f / 64, 1.0f / 64, "Scale decreased..."},
      {CmScaleDown, ScaleDown, 3, 1.5f, "Scale decreased..."},
  };
  DisplayScope scope;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " from " + std::to_string(c.start));
    set.scale = c.start;
    set.redraw_xy = 0;
    DisplayScope::SetMessage("before");
    // The plain step both stores the new scale and returns it, and leaves redraw and message to
    // its caller. The command adds those two, so a caller that uses the step directly has to see
    // to them itself.
    EXPECT_FLOAT_EQ(c.step(), c.result);
    EXPECT_FLOAT_EQ(set.scale, c.result);
    EXPECT_EQ(set.redraw_xy, 0) << "the plain step raises no flag";
    EXPECT_EQ(DisplayScope::Message(), "before") << "and shows nothing";
    // The plain step has already moved the scale, so the start value is set again; otherwise the
    // row 0.75 to 1.5 would continue to 3.
    set.scale = c.start;
    c.command();
    EXPECT_FLOAT_EQ(set.scale, c.result);
    EXPECT_EQ(set.redraw_xy, 1);
    EXPECT_EQ(DisplayScope::Message(), c.message);
  }
}

TEST(DisplayCommands, RenderSizesAreFixedUntilAuto) {
  struct {
    const char* command;
    int w, h;
  } const cases[] = {
      {"CM_R1", 80, 60},   {"CM_R2", 100, 75},  {"CM_R3", 160, 80},  {"CM_R4", 200, 150},
      {"CM_R5", 320, 200}, {"CM_R6", 400, 300}, {"CM_R7", 480, 360}, {"CM_R8", 640, 480},
  };
  DisplayScope scope;
  // The render size commands do nothing in OpenGL mode, so the mode has to be off for this table
  // to have an effect.
  set.gl_mode = 0;
  for (const auto& c : cases) {
    std::string message = "Render Quality set to " + std::to_string(c.w) + " x " + std::to_string(c.h);
    // Starts in automatic mode for each row, to show that choosing a fixed size also ends it.
    set.render_auto = 1;
    set.redraw_3d = 0;
    Ccmd_Execute(c.command);
    EXPECT_EQ(set.render_auto, 0) << message;
    EXPECT_EQ(set.render_width, c.w) << message;
    EXPECT_EQ(set.render_height, c.h) << message;
    EXPECT_EQ(set.redraw_3d, 1) << message;
    EXPECT_EQ(DisplayScope::Message(), message);
  }
  // Raised beforehand so that R9 can be seen clearing it; had it been 0 already, the check below
  // would prove nothing.
  render_auto_synced = 1;
  R9();
  EXPECT_EQ(set.render_auto, 1);
  EXPECT_EQ(render_auto_synced, 0) << "the next redraw sizes the buffers to the window";
  EXPECT_EQ(set.redraw_3d, 1);
  EXPECT_EQ(DisplayScope::Message(), "Render Quality set to Auto");
}

TEST(DisplayCommands, RenderSizesDoNothingInOpenGLMode) {
  DisplayScope scope;
  set.gl_mode = 1;
  // The plus sign turns the lambda into a plain function pointer, the type R9 also decays to, so
  // that both fit in one braced list.
  for (void (*command)() : {+[] { CmRenderSize(5); }, R9}) {
    set.render_auto = 0;
    // 123 x 45 is none of the fixed sizes, so any size written by the command would show up. The
    // other values are likewise set to what a working R9 would change.
    set.render_width = 123, set.render_height = 45;
    set.redraw_3d = 0;
    render_auto_synced = 1;
    DisplayScope::SetMessage("before");
    command();
    EXPECT_EQ(set.render_auto, 0);
    EXPECT_EQ(set.render_width, 123);
    EXPECT_EQ(set.render_height, 45);
    EXPECT_EQ(set.redraw_3d, 0);
    EXPECT_EQ(render_auto_synced, 1);
    EXPECT_EQ(DisplayScope::Message(), "before");
  }
}

TEST(DisplayCommands, TogglesFlipTheirSettingBothWays) {
  // Holds a pointer to each setting so that one loop can set and read them all. planViews is true
  // for the two 3D grid and axes toggles, which raise the plan view flag as well as the 3D one.
  struct {
    void (*command)();
    int* setting;
    bool planViews;
    const char* whenOff;   // the message when the setting was 0
    const char* whenOn;
  } const cases[] = {
      {CmGrid3D, &set.show_3d_grid, true, "Show 3D grid...", "Hide 3D grid..."},
      {CmAxes3D, &set.show_world_axes, true, "Show 3D axes...", "Hide 3D axes..."},
      {CmModels, &set.draw_models, false, "Model Mode Toggled...", "Model Mode Toggled..."},
      {CmSolidModels, &set.texture_models, false, "Solid/Wire Models Toggled...", "Solid/Wire Models Toggled..."},
      {CmGlShading, &set.gl_shading, false, "GL Shading Toggled...", "GL Shading Toggled..."},
      {CmOutlineUseGroup, &set.outline_use_group, false, "Outline Mode Toggled...", "Outline Mode Toggled..."},
      {CmOutlineUseFlat, &set.color_wire, false, "Outline Mode Toggled...", "Outline Mode Toggled..."},
  };
  DisplayScope scope;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.whenOff);
    *c.setting = 0;
    // Two calls from 0: the first gives 1, the second 0 again. The message follows the value
    // before the call, so an expected 1 goes with whenOff, such as "Show 3D grid...".
    for (int expected : {1, 0}) {
      set.redraw_xy = set.redraw_3d = 0;
      c.command();
      EXPECT_EQ(*c.setting, expected);
      EXPECT_EQ(DisplayScope::Message(), expected ? c.whenOff : c.whenOn);
      EXPECT_EQ(set.redraw_3d, 1);
      EXPECT_EQ(set.redraw_xy, c.planViews ? 1 : 0);
    }
  }
}

// Connections and the redraw command do nothing at all without a map.
TEST(DisplayCommands, ConnectionsAndRedrawNeedAMap) {
  DisplayScope scope;
  // Starts at 1 so that a toggle wrongly carried out without a map would show as 0.
  set.connections_xy = 1;
  set.redraw_xy = set.redraw_3d = 0;
  DisplayScope::SetMessage("before");
  CmToggleConnections();
  CmShowFrame();
  EXPECT_EQ(set.connections_xy, 1);
  EXPECT_EQ(set.redraw_xy, 0);
  EXPECT_EQ(set.redraw_3d, 0);
  EXPECT_EQ(DisplayScope::Message(), "before");

  // The same scope now gets a map, and connections_xy is still 1 from above. The first toggle
  // therefore gives 0 and the second brings back 1.
  scope.Open();
  CmToggleConnections();
  EXPECT_EQ(set.connections_xy, 0);
  EXPECT_EQ(DisplayScope::Message(), "Connections toggled...");
  CmToggleConnections();
  EXPECT_EQ(set.connections_xy, 1);
  CmShowFrame();
  EXPECT_EQ(DisplayScope::Message(), "Redrawing...");
  EXPECT_EQ(set.redraw_xy, 0) << "the redraw consumed the flags";
  EXPECT_EQ(set.redraw_3d, 0);
}

// None of the display commands changes a brush, so the earlier undo step stays.
TEST(DisplayCommands, TheEarlierUndoStepStays) {
  DisplayScope scope;
  map* m = scope.Open();
  m->saveForUndo("Earlier", UNDO_MODE_WHOLE_MAP);
  ASSERT_NE(m->undo, nullptr);
  // Kept as a bare address for comparison only. A command that saved its own undo step would put
  // another record here; the label is checked as well, since a new record could happen to land at
  // the same address.
  void* record = m->undo;
  // With OpenGL mode on, CmRenderSize and R9 would return without doing anything and their part of
  // the test would be empty.
  set.gl_mode = 0;
  void (*const commands[])() = {[] { CmGridSet(16); }, GridUp, GridDown, [] { CmScaleSet(128); }, CmScaleUp,
                                CmScaleDown, [] { CmRenderSize(4); }, R9, [] { CmTrans(1); }, CmTransGL, CmGrid3D, CmAxes3D, CmModels, CmSolidModels,
                                CmGlShading, CmOutlineUseGroup, CmOutlineUseFlat, CmToggleConnections,
                                CmShowFrame};
  for (auto command : commands) command();
  EXPECT_EQ((void*)m->undo, record);
  EXPECT_STREQ(m->undo->label, "Earlier");
}

}  // namespace

// test_settings_defaults.cpp -- the settings object: every setting's built-in default and the run-time state at start.
#include "core/path.h"
#include "core/settings.h"
#include "core/sys.h"
#include "testsupport.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A setting's current value and its catalogue default, both as text.
struct Row {
  // Made from the field name by the macros below, so a failed row names its setting.
  const char* key;
  // Copied out of the global settings object when the row is built.
  std::string actual;
  // Must go through the same formatting as actual, since the two are compared as plain strings.
  std::string expected;
};

// Nine significant digits are enough to tell any two different floats apart, and they show a
// 24-bit colour exactly, so equal text means equal values for those. Whole numbers print without a
// decimal point: 1.0 and 1 both give "1", which lets int and float settings share this.
std::string Num(double v) {
  char b[64];
  snprintf(b, sizeof b, "%.9g", v);
  return b;
}

// Expects a leading # and six hex digits. For "#A8D3FF" red A8 moves to the low byte, green D3
// stays in the middle and blue FF goes to the top, giving 0xFFD3A8, printed as 16765864.
std::string Colour(const char* hex) {
  unsigned long v = strtoul(hex + 1, nullptr, 16);  // #RRGGBB; COLORREF has red in the low byte
  // Shifts bind tighter than &, so the first part is (v >> 16) & 255. Only red and blue change
  // places.
  unsigned long colorref = (v >> 16 & 255) | (v & 0xFF00) | (v & 255) << 16;
  return Num((double)colorref);
}

// The single spaces between the parts are the form VecText also ends up with.
std::string Vec(const vec3_t v) { return Num(v[0]) + " " + Num(v[1]) + " " + Num(v[2]); }

// Reads the text into floats and prints it again, because the catalogue's "0.0 0.0 0.0" would
// never equal the "0 0 0" that Vec makes. The text must hold three numbers, as all three variables
// are used afterwards.
std::string VecText(const char* text) {
  float x, y, z;
  sscanf(text, "%f %f %f", &x, &y, &z);
  vec3_t v = {x, y, z};
  return Vec(v);
}

}  // namespace

// Looks at the live global object, not at a fresh one. A test that changes a setting in the same
// process has to put it back, or this one fails when it runs later.
TEST(SettingsObject, EveryBuiltInDefault) {
// One argument gives both the printed name and the field that is read, so the two can't drift
// apart.
#define INT(key, def) Row{#key, Num(set.key), Num(def)}
#define FLT(key, def) Row{#key, Num(set.key), Num((float)def)}
// Colours are compared as numbers in COLORREF order, which is why the default passes through
// Colour first.
#define COL(key, def) Row{#key, Num((double)set.key), Colour(def)}
// The default is written as text with three numbers, as VecText needs.
#define VEC(key, def) Row{#key, Vec(set.key), VecText(def)}
// Both sides become std::string, so the characters are compared and not the addresses. The field
// must not be null.
#define TXT(key, def) Row{#key, set.key, def}
// For a text setting held by a pointer that may be null. Null and an empty text count as the same,
// and the expected value is fixed as empty.
#define HEAP(key) Row{#key, set.key ? set.key : "", ""}
  const Row rows[] = {
      COL(color_foreground, "#FFFFFF"),
      COL(color_background, "#000000"),
      COL(color_gridmajor, "#A8D3FF"),
      COL(color_gridminor, "#2E2E2E"),
      COL(color_gridlabel, "#FFFF00"),
      COL(color_currentclipface, "#FFFF00"),
      COL(color_otherclipface, "#00FFFF"),
      COL(color_clipborder, "#FF0000"),
      COL(color_connection, "#800080"),
      COL(color_selection, "#FF0000"),
      COL(color_otherbrush, "#7F7F7F"),
      COL(color_curface, "#FFFF00"),
      COL(color_hitbrush, "#007FFF"),
      COL(color_eyemarker, "#00FFFF"),
      COL(color_activecamera, "#FF8000"),
      COL(color_othercamera, "#808080"),
      COL(color_textureselection, "#00FFFF"),
      COL(color_lock, "#0000FF"),
      COL(color_3dbackground, "#808080"),
      COL(color_texturewindow, "#000000"),
      COL(color_3dgrid, "#98D1A9"),
      COL(color_brushoutline, "#000000"),
      COL(color_faceoutline, "#FFFF00"),
      COL(color_selectoutline, "#FF3F00"),
      COL(color_selectedtexture, "#809185"),
      COL(color_consolefg, "#DEDEDE"),
      COL(color_consolebg, "#222222"),
      INT(gl_model_bbox, 1),
      INT(gl_mode_default, 1),
      INT(gl_shading, 1),
      INT(gl_fog, 1),
      INT(gl_fog_near, 300),
      INT(gl_fog_far, 1024),
      INT(gl_fog_match_bg, 1),
      COL(gl_fog_color, "#C8C8C8"),
      COL(gl_light_color, "#FFFFFF"),
      COL(gl_ambient_color, "#646464"),
      INT(gl_alpha_level, 120),
      INT(gl_full_res_texture, 1),
      INT(gl_wire_use_groupcolor, 0),
      TXT(gl_texturemode, "GL_NEAREST_MIPMAP_NEAREST"),
      INT(gl_brightness, 0),
      INT(gl_selection_wiremode, 0),
      INT(gl_enable_stencil, 1),
      INT(gl_skybox, 1),
      INT(gl_skybox_auto, 1),
      TXT(gl_skybox_path, "settings/gfx/env"),
      TXT(gl_skybox_name, "default"),
      INT(gl_trans_ents, 0),
      INT(gl_present, 0),
      INT(group_font_size, 10),
      INT(group_toolbar, 1),
      INT(group_mode, 1),
      INT(animate_clip_points, 1),
      INT(undo_clipper, 1),
      INT(clipper_show_outline, 1),
      INT(track_clippers, 1),
      INT(clipper_autoflip, 0),
      INT(clipper_mode, 0),
      INT(clippers_stay, 0),
      INT(querysplits, 1),
      INT(show_camera_angle, 1),
      INT(show_cameras, 1),
      INT(camera_angle_length, 6),
      INT(lock_cameras, 0),
      VEC(lock_camera_offset, "0.0 0.0 0.0"),
      INT(camera_size, 12),
      INT(camera_font_size, 7),
      INT(clone_delta_x, 0),
      INT(clone_delta_y, 0),
      INT(clone_delta_disable, 0),
      INT(snap_back, 0),
      INT(look_at_sel, 0),
      INT(new_brush_depth, 32),
      INT(extrude_depth, 0),
      INT(disable_rotation_texlock, 0),
      INT(edge_use_grid, 1),
      INT(multi_select, 1),
      FLT(max_face_gap, 0.5),
      FLT(min_epsilon, 0.000001),
      FLT(max_epsilon, 0.05),
      FLT(max_normal_delta, 0.01),
      FLT(max_point_distance, 0.05),
      FLT(on_plane_epsilon, 0.1),
      FLT(multi_face_normal_eps, 0.1),
      FLT(multi_face_distance_eps, 2.0),
      INT(vertex_select_mode, 2),
      INT(vertex_drag_sensitivity, 32),
      FLT(face_drag, 0.0),
      INT(select_delta, 4),
      INT(vertex_use_grid, 1),
      FLT(distance_epsilon, 1.0),
      INT(entity_button_size, 12),
      INT(entity_font_size, 10),
      INT(entity_window_width, 200),
      INT(entity_comment_size, 55),
      INT(entity_keypair_size, 60),
      INT(entity_inline_help, 0),
      INT(draw_old_style, 1),
      INT(query_wall_width, 1),
      TXT(default_gamedir, ""),
      INT(caption_percent, 58),
      INT(caption_font_size, 9),
      TXT(caption_font, "small fonts"),
      INT(help_font_size, 10),
      TXT(help_font, "arial"),
      INT(nothresholdundo, 0),
      INT(undo_threshold, 100),
      TXT(zek_font, "arial"),
      INT(zek_font_size, 12),
      INT(num_recent, 4),
      INT(console_font_size, 12),
      TXT(console_font, "terminal"),
      INT(texture_width, 44),
      INT(texture_height, 44),
      INT(stretch_textures, 0),
      INT(show_favorites, 1),
      INT(show_frequent, 1),
      INT(tex_numfav, 10),
      INT(tex_numfrq, 10),
      INT(height_fav, 32),
      INT(height_frq, 32),
      INT(show_tex_names, 1),
      INT(texture_alignment, 0),
      INT(texture_list_width, 120),
      INT(nosmallstretch, 1),
      INT(tex_animate, 1),
      INT(tex_timerdelay, 200),
      INT(show_texturedrag, 1),
      INT(tex_small_height, 24),
      INT(tex_small_width, 24),
      INT(tex_animatesky, 1),
      INT(tex_skyspeed, 3),
      INT(autocalc_frequents, 1),
      INT(texlist_size, 32),
      FLT(tex_shiftstep, 1.0),
      FLT(tex_rotatestep, 1.0),
      FLT(tex_scalestep, 0.1),
      INT(run_mode, 0),
      INT(game, 0),
      TXT(default_mapfile, ""),
      TXT(entity_directory, ""),
      TXT(entity_file, ""),
      TXT(texture_path, ""),
      TXT(pak_file, "c:\\quake2\\baseq2\\pak0.pak"),
      TXT(wad_directory, ""),
      TXT(default_wad, ""),
      TXT(map_directory, ""),
      TXT(bat_directory, ""),
      TXT(palette_file, "quake.pal"),
      TXT(model_file, "models.ini"),
      INT(sort_entities, 0),
      INT(no_models, 0),
      FLT(gamma, 1.0),
      FLT(world_minmax, 4096.0),
      INT(fake_colormap, 0),
      TXT(apptitle, ""),
      INT(gl_highres, 0),
      HEAP(gl_highres_path),
      INT(animate_models, 1),
      INT(draw_models, 1),
      INT(texture_models, 1),
      INT(gridsize, 8),
      INT(wire_ents, 0),
      INT(use_crosshair, 1),
      INT(outline_use_group, 1),
      INT(select_delay, 1000),
      INT(drag_brushes, 30),
      FLT(scale, 1.0),
      INT(steps_per_turn, 16),
      FLT(stepsize, 16.0),
      INT(mlook_vert_step, 120),
      INT(mlook_horiz_step, 150),
      INT(xy_drag_move, 1),
      INT(rotate_step, 1),
      INT(grid_smallmajor, 1),
      INT(grid_style, 1),
      INT(angle_control, 0),
      INT(show_grid, 1),
      INT(show_coordinates, 1),
      INT(show_names, 0),
      INT(show_hits, 0),
      INT(show_eye, 1),
      INT(show_3d_grid, 0),
      INT(show_world_axes, 0),
      FLT(fov, 90.0),
      INT(flymode, 1),
      INT(zero_crosshair, 2),
      INT(ghosts_3d, 1),
      INT(ghosts_xy, 1),
      INT(track3dinxy, 1),
      INT(trackxyin3d, 1),
      INT(track3dincurrentxy, 1),
      INT(warn_spaces, 1),
      FLT(far_clip_distance, -8192.0),
      FLT(near_clip_distance, -1.0),
      INT(render_width, 320),
      INT(render_height, 200),
      INT(render_auto, 1),
      INT(region_clip_grid, 1),
      INT(region_ignore, 0),
      INT(color_wire, 1),
      INT(cull_wire, 1),
      INT(selection_thickness, 1),
      INT(flats_like_texture, 1),
      INT(render_trans, 0),
      INT(outline, 1),
      INT(center_knobs_xy, 1),
      INT(center_knobs_use_x, 1),
      FLT(center_knobs_scale, 1.0),
      INT(center_knobs_3d, 1),
      INT(facelighting, 1),
      FLT(lightintensity, 32.0),
      FLT(ambientintensity, 16.0),
      INT(shadeflats, 1),
      INT(shadetextures, 1),
      INT(flatlevel, 32),
      INT(drawmode, 0),
  };
  // Catches a row lost or added by accident. A new setting needs its row above and this number
  // raised with it.
  EXPECT_EQ(sizeof rows / sizeof rows[0], 218u);
  // A mismatch doesn't end the loop, so one run lists every default that differs.
  for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.key;
}

// Covers fields the table above leaves out: state that changes while the program runs. Like that
// table it reads the global object, so map_open must have been put back to 0 by any test that set
// it.
TEST(SettingsObject, RunTimeStateAtStart) {
  // The texts are compared, not the addresses: until a game is chosen the game directory is the
  // program's own.
  EXPECT_STREQ(set.gamedir, set.homedir);
  EXPECT_EQ(set.game_type, GAME_QUAKE);
  EXPECT_EQ(set.map_open, 0);
  EXPECT_EQ(set.map_count, 0);
  EXPECT_EQ(set.region_mode, 1);
  EXPECT_EQ(set.connections_3d, 1);
  EXPECT_EQ(set.connections_xy, 1);
  EXPECT_EQ(set.redraw_xy, 1);
  EXPECT_EQ(set.redraw_3d, 1);
  EXPECT_EQ(set.q2_load_used, 1);
  EXPECT_FLOAT_EQ(set.ppd, 32);
  EXPECT_FLOAT_EQ(set.mag, 4);
  // An eighth of a full turn in radians, about 0.785. The cast brings the double down to the
  // precision the comparison works in.
  EXPECT_FLOAT_EQ(set.turn_step, (float)(3.14159265358979323846 / 4));
  // One component of each of the three movement arrays is sampled, with a different index each
  // time.
  EXPECT_FLOAT_EQ(set.run_accel[2], 32);
  EXPECT_FLOAT_EQ(set.run_limit[0], 128);
  EXPECT_FLOAT_EQ(set.run_decay[1], 16);
  EXPECT_EQ(set.dirsep, '/');
  // Depends on the display, so only its sign can be checked.
  EXPECT_GT(set.screen_half_cx, 0);
  // No font handle exists yet at this point.
  EXPECT_EQ(set.hFont, nullptr);
}

TEST(SettingsObject, HomeDirIsTheProgramFolder) {
  char exe[300];
  // Stops the test on failure, since exe would then hold nothing usable for the lines below.
  ASSERT_TRUE(Sys_ProgramFile(exe, sizeof exe));
  std::string program = exe;
  // Cuts at the last separator of either kind and drops it: "c:\zek\zek.exe" gives "c:\zek". The
  // home directory therefore carries no trailing slash, and paths built on it add their own.
  std::string folder = program.substr(0, program.find_last_of("\\/"));
  EXPECT_EQ(std::string(set.homedir), folder);
  // Relative paths are resolved against this text, so it has to agree with the home directory from
  // the start.
  EXPECT_STREQ(Path::_curdir, set.homedir);
  // The name is given with a forward slash and comes out with the separators SysPath produces.
  EXPECT_STREQ(Path("settings/zek.cfg").text, (folder + SysPath("\\settings\\zek.cfg")).c_str());
}

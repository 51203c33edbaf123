// cset_change.h -- the settings change handlers named by the catalogue, and their conversions.
#pragma once
#include "cset.h"

// A decimal integer (leading blanks skipped, stops at the first non-digit; 0 when none),
// held to the range of an int.
int Cset_TextToInt(const char* text);
// A decimal number as a 32-bit float; 0 when the text is none or not finite.
float Cset_TextToFloat(const char* text);

#define CSET_HANDLERS(X)                                                                          \
  X(clamp01) X(clamp012) X(clamp0_63) X(clamp1_10) X(min1) X(min4) X(camera_angle_length)        \
  X(select_delta) X(texture_width_list) X(texlist_size) X(num_recent) X(caption_percent)         \
  X(render_auto) X(gridsize) X(angle_control) X(fov) X(gamma) X(max_face_gap)                    \
  X(max_point_distance) X(on_plane_epsilon) X(max_normal_delta) X(multi_face_normal_eps)         \
  X(multi_face_distance_eps) X(min_epsilon) X(max_epsilon) X(face_drag) X(stepsize)              \
  X(world_minmax) X(tex_shiftstep) X(tex_rotatestep) X(tex_scalestep) X(clamp0_63f) X(scale)    \
  X(color) X(gl_color) X(gl_clamp01) X(gl_clamp012) X(gl_fog_dist) X(gl_brightness)              \
  X(gl_alpha_level) X(gl_skybox) X(gl_highres) X(gl_texturemode) X(gl_skybox_path)               \
  X(gl_skybox_name) X(gl_highres_path) X(entity_directory) X(texture_path) X(wad_directory)      \
  X(map_directory) X(bat_directory) X(default_mapfile) X(default_gamedir) X(entity_file)         \
  X(pak_file) X(default_wad) X(palette_file) X(model_file) X(apptitle) X(font)

#define CSET_DECLARE_HANDLER(rule) void Cset_change_##rule(cset_t* c, const char* value);
CSET_HANDLERS(CSET_DECLARE_HANDLER)
#undef CSET_DECLARE_HANDLER

// The range kept by `caption_percent`: below it the own-drawn captions vanish.
enum { CAPTION_PERCENT_MIN = 25, CAPTION_PERCENT_MAX = 100 };

// cset_change.cpp -- settings change handlers: conversion, ranges, path fix-ups, and the redraws
// and reloads that make a change show at once.
#include "cset_change.h"
#include "path.h"
#include "report.h"
#include "settings.h"
#include "sysui.h"
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

//============================================================================
// Conversions
//============================================================================

int Cset_TextToInt(const char* text) {
  // Read in a wider type so that a large number is held at the limit instead of wrapping:
  // "3000000000" gives INT_MAX, "12abc" gives 12.
  long long v = strtoll(text, nullptr, 10);
  return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : (int)v;
}

float Cset_TextToFloat(const char* text) {
  float v = (float)strtod(text, nullptr);
  // Tested after the narrowing, so 1e39, finite as a double but too large for a float, also gives
  // 0.
  return std::isfinite(v) ? v : 0.0f;
}

static int ClampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
// A NaN would pass both comparisons unchanged; Cset_TextToFloat has already turned it into 0.
static float ClampFloat(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
// The type of the setting is not checked, so the catalogue must give integer rules to int settings
// only.
static int& IntOf(cset_t* c) { return *(int*)c->storage; }
static float& FloatOf(cset_t* c) { return *(float*)c->storage; }

// The text into the setting's character array; a text too long for it is refused, not cut.
static bool StoreText(cset_t* c, const char* value) {
  // Equal length is refused too, since the ending zero needs a place: an array of 64 takes 63
  // characters. Heap strings are registered with size 0 and cannot be stored this way.
  if (strlen(value) >= (size_t)c->size) {
    syserror("Setting %s refused: the value is longer than %d characters", c->name, c->size - 1);
    return false;
  }
  memcpy(c->storage, value, strlen(value) + 1);
  return true;
}

//============================================================================
// Side effects, each only while its target exists
//============================================================================

static void ReloadTextures() {
  // Without an open map in OpenGL mode the new value is just stored.
  if (set.map_open && set.gl_mode) SysUI_ReloadTextures();
}

static void ReloadSkyboxIfShown() {
  if (set.gl_skybox && set.map_open && set.gl_mode) {
    SysUI_ReloadSkybox();
    SysUI_ReloadGLSettings();
  }
}

//============================================================================
// Integer rules
//============================================================================

#define INT_RANGE(rule, lo, hi) \
  void Cset_change_##rule(cset_t* c, const char* value) { IntOf(c) = ClampInt(Cset_TextToInt(value), lo, hi); }

// A number outside the range moves to the nearest bound instead of being refused, and text without
// a number counts as 0: for texlist_size "300" stores 256 and "abc" stores 32. INT_MAX as the
// upper bound means no limit of its own.
INT_RANGE(clamp012, 0, 2)
INT_RANGE(clamp0_63, 0, 63)
INT_RANGE(clamp1_10, 1, 10)
INT_RANGE(min1, 1, INT_MAX)
INT_RANGE(min4, 4, INT_MAX)
INT_RANGE(camera_angle_length, 1, INT_MAX)
INT_RANGE(select_delta, 1, INT_MAX)
INT_RANGE(texture_width_list, 80, 400)
INT_RANGE(texlist_size, 32, 256)
INT_RANGE(num_recent, 0, 16)
// Tool-window captions are this percentage of the system caption height: 0 or less leaves none.
INT_RANGE(caption_percent, CAPTION_PERCENT_MIN, CAPTION_PERCENT_MAX)
INT_RANGE(render_auto, INT_MIN, INT_MAX)
#undef INT_RANGE

void Cset_change_clamp01(cset_t* c, const char* value) { IntOf(c) = Cset_TextToInt(value) != 0; }

void Cset_change_gridsize(cset_t* c, const char* value) {
  IntOf(c) = ClampInt(Cset_TextToInt(value), 1, INT_MAX);
  SysUI_RedrawPlanViews();
}

void Cset_change_angle_control(cset_t* c, const char* value) {
  static const char* const words[] = {"yaw", "pitch", "fov"};  // store 1, 2, 3
  // -1 marks that no word matched. "pitch" is found at index 1 and stores 2; otherwise the text is
  // read as a number, so "7" stores 3 and an unknown word stores 0.
  int v = -1;
  for (int i = 0; i < 3; i++)
    if (!strcasecmp(value, words[i])) v = i + 1;
  IntOf(c) = v >= 0 ? v : ClampInt(Cset_TextToInt(value), 0, 3);
  SysUI_Redraw3D();
}

// The OpenGL projection cannot open wider than 120 degrees.
void Cset_change_fov(cset_t* c, const char* value) {
  // Read as a whole number although the field is a float: "90.7" stores 90. The upper bound is
  // that of the mode in use at the time of the call.
  FloatOf(c) = (float)ClampInt(Cset_TextToInt(value), 15, set.gl_mode ? 120 : 180);
}

//============================================================================
// Float rules
//============================================================================

#define FLOAT_RANGE(rule, lo, hi) \
  void Cset_change_##rule(cset_t* c, const char* value) { FloatOf(c) = ClampFloat(Cset_TextToFloat(value), lo, hi); }

// As with the integers, text without a number counts as 0 and ends at the lower bound: "abc" sets
// gamma to 0.1. INFINITY leaves the top open, yet the stored value stays finite because
// Cset_TextToFloat returns no infinity.
FLOAT_RANGE(gamma, 0.1f, 3.0f)
FLOAT_RANGE(max_face_gap, 0.0001f, 10.0f)
FLOAT_RANGE(max_point_distance, 0.0001f, 10.0f)
FLOAT_RANGE(on_plane_epsilon, 0.0001f, 10.0f)
FLOAT_RANGE(max_normal_delta, 0.0001f, 0.5f)
FLOAT_RANGE(multi_face_normal_eps, 0.0001f, 3.5f)
FLOAT_RANGE(multi_face_distance_eps, 0.0001f, INFINITY)
FLOAT_RANGE(min_epsilon, 0.000001f, INFINITY)
FLOAT_RANGE(max_epsilon, 0.000001f, INFINITY)
FLOAT_RANGE(face_drag, 0.0f, 1.0f)
FLOAT_RANGE(stepsize, 1.0f, INFINITY)
FLOAT_RANGE(world_minmax, 512.0f, INFINITY)
FLOAT_RANGE(tex_shiftstep, 0.0001f, 128.0f)
FLOAT_RANGE(tex_rotatestep, 0.0001f, 90.0f)
FLOAT_RANGE(tex_scalestep, 0.0001f, 1.0f)
FLOAT_RANGE(clamp0_63f, 0.0f, 63.0f)
#undef FLOAT_RANGE

void Cset_change_scale(cset_t* c, const char* value) {
  // The smallest scale, 1/256 or 0.00390625, is saved as "0.003906"; reading that back falls just
  // below the bound and is raised to exactly 1/256 again.
  FloatOf(c) = ClampFloat(Cset_TextToFloat(value), 1.0f / 256, 16.0f);
  SysUI_RedrawPlanViews();
}

//============================================================================
// Colours
//============================================================================

void Cset_change_color(cset_t* c, const char* value) {
  COLORREF colour = Parse_Color(value);
  // Returns before anything is stored, so a bad text keeps the old colour and causes no repaint.
  if (colour == NO_COLOR) {
    syserror("unknown color format \"%s\"", value);
    return;
  }
  *(COLORREF*)c->storage = colour;
  // Both colours are passed whichever setting changed, because the fog may follow the background.
  if (set.gl_mode)
    SysUI_SetGLColors(set.color_3dbackground, set.gl_fog_match_bg ? set.color_3dbackground : set.gl_fog_color);
  if (set.map_open) SysUI_RepaintViews();
}

void Cset_change_gl_color(cset_t* c, const char* value) {
  Cset_change_color(c, value);
  SysUI_ReloadGLSettings();
}

//============================================================================
// OpenGL
//============================================================================

void Cset_change_gl_clamp01(cset_t* c, const char* value) {
  Cset_change_clamp01(c, value);
  // The reload comes after the store, so that it finds the new value in `set`.
  SysUI_ReloadGLSettings();
}

void Cset_change_gl_clamp012(cset_t* c, const char* value) {
  Cset_change_clamp012(c, value);
  SysUI_ReloadGLSettings();
}

// Fog starts before it ends: the distance set wins and moves the other one when they cross,
// so a valid pair reads back exactly in either order.
void Cset_change_gl_fog_dist(cset_t* c, const char* value) {
  int v = Cset_TextToInt(value);
  // One handler serves both distances and tells them apart by address. With far at 300, setting
  // near to 500 moves far to 501. The bounds INT_MAX - 1 and 1 leave room for that step, so
  // neither distance overflows or goes below 0.
  if (c->storage == &set.gl_fog_near) {
    set.gl_fog_near = ClampInt(v, 0, INT_MAX - 1);
    if (set.gl_fog_far <= set.gl_fog_near) set.gl_fog_far = set.gl_fog_near + 1;
  } else if (c->storage == &set.gl_fog_far) {
    set.gl_fog_far = ClampInt(v, 1, INT_MAX);
    if (set.gl_fog_near >= set.gl_fog_far) set.gl_fog_near = set.gl_fog_far - 1;
  } else {
    IntOf(c) = v;
  }
  SysUI_ReloadGLSettings();
}

static void ClampByteRedraw3D(cset_t* c, const char* value) {
  IntOf(c) = ClampInt(Cset_TextToInt(value), 0, 255);
  if (set.gl_mode) SysUI_Redraw3D();
}

void Cset_change_gl_brightness(cset_t* c, const char* value) { ClampByteRedraw3D(c, value); }
void Cset_change_gl_alpha_level(cset_t* c, const char* value) { ClampByteRedraw3D(c, value); }

void Cset_change_gl_skybox(cset_t* c, const char* value) {
  Cset_change_clamp01(c, value);
  // The choice is already stored at this point; only the loading or unloading depends on a map
  // being open in OpenGL mode.
  if (!set.map_open || !set.gl_mode) return;
  if (IntOf(c))
    SysUI_ReloadSkybox();
  else
    SysUI_UnloadSkybox();
}

void Cset_change_gl_highres(cset_t* c, const char* value) {
  Cset_change_clamp01(c, value);
  ReloadTextures();
}

void Cset_change_gl_texturemode(cset_t* c, const char* value) {
  // Leaving here on a refusal keeps the stored name and the filter value derived from it in step.
  if (!StoreText(c, value)) return;
  set.gl_texture_filter = SysUI_TextureModeValue(value);
  ReloadTextures();
}

void Cset_change_gl_skybox_path(cset_t* c, const char* value) {
  if (StoreText(c, value)) ReloadSkyboxIfShown();
}

void Cset_change_gl_skybox_name(cset_t* c, const char* value) {
  if (StoreText(c, value)) ReloadSkyboxIfShown();
}

// Any length the settings files read back: a longer text would be saved and then refused at the
// next start, so it is refused here.
void Cset_change_gl_highres_path(cset_t* c, const char* value) {
  if (strlen(value) > CSET_VALUE_MAX) {
    syserror("Setting %s refused: the value is longer than %d characters", c->name, CSET_VALUE_MAX);
    return;
  }
  char** text = (char**)c->storage;
  // The old pointer must be null or come from new[]. It is freed before the copy, so `value` may
  // not point into the old text.
  delete[] *text;
  *text = new char[strlen(value) + 1];
  memcpy(*text, value, strlen(value) + 1);
  // The path matters to the textures only while the high-resolution ones are switched on.
  if (set.gl_highres) ReloadTextures();
}

//============================================================================
// Texts and paths
//============================================================================

// Directories are kept without a trailing separator.
static void CopyDirectory(cset_t* c, const char* value) {
  // Works on a copy because `value` is const and the slash is removed in place. The length is
  // checked after that, so a trailing separator does not count towards the limit.
  char* text = new char[strlen(value) + 1];
  memcpy(text, value, strlen(value) + 1);
  StoreText(c, RemoveTrailingSlash(text));
  delete[] text;
}

#define DIRECTORY(rule) \
  void Cset_change_##rule(cset_t* c, const char* value) { CopyDirectory(c, value); }
#define TEXT(rule) \
  void Cset_change_##rule(cset_t* c, const char* value) { StoreText(c, value); }

// The rules from here on only store their text, with no redraw or reload; a text that is too long
// is reported by StoreText and the old one stays.
DIRECTORY(entity_directory)
DIRECTORY(texture_path)
DIRECTORY(wad_directory)
DIRECTORY(map_directory)
DIRECTORY(bat_directory)
TEXT(default_mapfile)
TEXT(default_gamedir)
TEXT(entity_file)
TEXT(pak_file)
TEXT(default_wad)
TEXT(palette_file)
TEXT(model_file)
TEXT(apptitle)
// Font faces: the fonts themselves are made at start-up, so a new face shows after a restart.
TEXT(font)
#undef DIRECTORY
#undef TEXT

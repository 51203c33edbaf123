// settings.h -- the one settings object `set`: every registered setting and the shared run-time state.
#pragma once
#include "game.h"
#include "wintypes.h"

typedef float vec3_t[3];

// What a view redraws at the next Show_Frame. REDRAW_SELECTION: only selected brushes changed,
// so each view draws them over its saved picture of the others.
enum { REDRAW_NONE = 0, REDRAW_CONTENTS = 1, REDRAW_FINISHED = 2, REDRAW_SELECTION = 3 };

class ZEKSettings {
public:
  ZEKSettings();
  ~ZEKSettings();
  ZEKSettings(const ZEKSettings&) = delete;
  ZEKSettings& operator=(const ZEKSettings&) = delete;

  // Registered settings, one field each, from the catalogue.
#define CSET_GROUP(name)
#define CSET_INT(key, def, handler) int key;
#define CSET_FLOAT(key, def, handler) float key;
#define CSET_COLOR(key, def, handler) COLORREF key;
#define CSET_VECTOR(key, x, y, z, handler) vec3_t key;
#define CSET_STRING(key, size, def, handler) char key[size];
#define CSET_HEAPSTRING(key, handler) char* key;
#include "settings_catalogue.h"

  // Run-time state without a key.
  char gamedir[260];        // game directory of this run (game.cfg, palette, model list)
  int game_type;            // 0 Quake, 1 Hexen II, 2 Quake 2: the `game` setting of this run
  int gl_texture_filter;    // OpenGL filter value of gl_texturemode
  bool skybox_loaded;
  int ren_color_index[4];   // palette indexes of brush, selection, face outline and lock colours
  int arrangement;          // window-arrangement slot 0..3
  int leaks_shown;
  int portals_shown;
  int region_mode;
  int connections_3d;
  int connections_xy;
  int redraw_xy;            // a redraw kind below: 0 none, 1 contents, 2 finished picture, 3 selection
  int redraw_3d;            // 0 none, 3 the selection, any other value the whole frame
  int map_open;             // non-zero while a map is open; cleared while a Msgbox is up
  int xy_count;
  int xy_current;
  float ppd, mag;           // 3D camera projection constants
  float turn_step;          // one camera turn: 2 pi / steps_per_turn
  float cam_q[4][4], cam_qr[4][4];
  int q2_load_used;
  char homedir[260];        // program directory, without a trailing separator
  int pak_ok;
  int omit_detail, omit_hint, omit_unselected, omit_lights, omit_entities, omit_world, omit_clip,
      omit_water, omit_target, omit_sky;
  int map_count;            // filled map slots, 0..10
  int map_current;          // current map slot, 0..9
  int screen_half_cx, screen_half_cy;
  // Walk-through camera: velocity per tick (forward, sideways, vertical) and its dynamics.
  vec3_t run_velocity, run_accel, run_limit, run_decay;
  int gl_mode;
  int sin_mode;             // extended textures: SiN ("-s_1") or Half-Life ("-v_1")
  int hl_mode;
  HFONT hFont, hFontBold, hFont9, hFont10, hFontView;
  unsigned char palette[768];   // game palette, three bytes an entry in every texture mode
  rgbquad_t palette_quad[256];
  char dirsep;              // between a texture directory and a texture name
};

extern ZEKSettings set;

// The game of this run, from the `game` setting.
inline game_id_t Settings_Game() { return Game_FromNumber(set.game_type); }

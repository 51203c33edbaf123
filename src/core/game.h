// game.h -- the games a map is made for and what differs between them, as one table.
#pragma once

// The games a map is made for: the values of the `game` setting and of a map's type, so stored
// files and settings read the same numbers.
enum game_id_t { GAME_QUAKE = 0, GAME_HEXEN2 = 1, GAME_QUAKE2 = 2 };

const int GAME_COUNT = 3;

// A stored number as a game; anything out of range reads as Quake, the default game.
inline game_id_t Game_FromNumber(int n) { return n >= 0 && n < GAME_COUNT ? static_cast<game_id_t>(n) : GAME_QUAKE; }

// What a face line holds after its five texture numbers.
enum face_line_t {
  FACE_LINE_PLAIN,  // nothing more
  FACE_LINE_VALUE,  // the light value
  FACE_LINE_FLAGS,  // contents, surface flags and value, when they differ from the texture's own
};

// What differs between the games, as data: one row per game.
struct game_profile_t {
  const char* name;       // in messages: "Quake", "Hexen II", "Quake 2"
  face_line_t face_line;  // the fields of a face line
  bool texture_dirs;      // texture names are `dir/name`: textures are files in folders, not wad lumps
  bool surface_flags;     // faces carry contents, surface flags and value
  int surface_rows;       // number fields of the surface window: s, t, rotation, the scales, the value
};

inline const game_profile_t& Game_Profile(game_id_t g) {
  static const game_profile_t rows[GAME_COUNT] = {
      {"Quake", FACE_LINE_PLAIN, false, false, 5},
      {"Hexen II", FACE_LINE_VALUE, false, false, 5},
      {"Quake 2", FACE_LINE_FLAGS, true, true, 6},
  };
  return rows[Game_FromNumber(g)];
}

#pragma once

// The games a map is made for: the values of the `game` setting and of a map's type, so stored
// files and settings read the same numbers.
enum game_id_t { GAME_QUAKE = 0, GAME_HEXEN2 = 1, GAME_QUAKE2 = 2 };

const int GAME_COUNT = 3;

// A stored number as a game; anything out of range reads as Quake, the default game.
inline game_id_t Game_FromNumber(int n) { return n >= 0 && n < GAME_COUNT ? static_cast<game_id_t>(n) : GAME_QUAKE; }

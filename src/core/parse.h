// parse.h -- text parsing helpers: cursors, colours, the second token reader, name order, numbers.
#pragma once
#include "wintypes.h"
#include <cmath>

// Cursor parsing: each takes the address of a cursor into a NUL-terminated text and advances it.
// A quoted string at the cursor into `out` (at most size - 1 characters; the rest are skipped):
// 1, the cursor after the closing quote. 0 with `out` "" when a NUL, CR or LF comes first (the
// cursor on it); 0 and nothing changed when the cursor is not on '"'.
int Parse_Quoted(char** cursor, char* out, int size);
void Parse_EatWS(char** cursor);
// To the first character after the next LF, or onto the terminating NUL.
void Parse_NextLine(char** cursor);
// Trim white space in place: leading by moving the rest forward, trailing by writing NULs.
void Parse_LTrim(char** text);
void Parse_RTrim(char** text);
void Parse_Trim(char** text);

enum : COLORREF { NO_COLOR = 0xFFFFFFFF };
// Every colour notation: six hex digits (with or without '#'), three decimal numbers, or one
// index into the game palette. NO_COLOR when the text names none.
COLORREF Parse_Color(const char* text);
// The game-palette index a colour text is read as (a number outside 0..255 taken as the nearer
// end), or -1 when the text is read some other way or names no colour.
int Parse_ColorPaletteIndex(const char* text);

// The entity-definition reader's token reader: the token in `com_token` (at most 1023
// characters), the result just past it; null at the end of the text, with `com_eof` set.
extern char com_token[1024];
extern bool com_eof;
const char* COM_Parse(const char* data);
inline char* COM_Parse(char* data) { return const_cast<char*>(COM_Parse(const_cast<const char*>(data))); }

// First place of `word` in `text`, letters without case; null when either is null, `text` is
// empty or `word` is longer; `text` itself for an empty word.
const char* stristr(const char* text, const char* word);
inline char* stristr(char* text, const char* word) {
  return const_cast<char*>(stristr(const_cast<const char*>(text), word));
}

// Letters without case, as the C library's tolower reads them: the two texts alike; `text`
// beginning with `prefix` (every text begins with an empty one).
bool SameNoCase(const char* a, const char* b);
bool StartsNoCase(const char* text, const char* prefix);

// The natural order of every sorted list of names: digit runs compare as numbers, letters
// without case. -1, 0 or 1.
int compare_strings_int_parts(const char* a, const char* b);
// Two digit runs as numbers (leading zeros skipped); -2 when either does not start with a digit.
int compare_numeric_strings(const char* a, const char* b);

// Nearest integer, halves away from zero; 0 for NaN. Inline: a map's read snaps every winding
// point with it, millions of calls.
// (Named apart from the C library's rint, which rounds halves to even.)
inline int Q_rint(float x) {
  if (std::isnan(x)) return 0;
  return x >= 0 ? (int)std::floor(x + 0.5f) : (int)std::ceil(x - 0.5f);
}
bool isPowerof2(int n);
// The smallest power of two at least n (1 for n <= 1); 1 << 30, the largest an int holds, for
// anything bigger.
int nextPowerof2(int n);
// Bring an angle into [0, period); a non-finite angle becomes 0.
float FixOverflow(float& angle, float period);
// Drop the trailing zeros of a "%f" text, keeping one digit after the point.
char* FixFloatString(char* text);

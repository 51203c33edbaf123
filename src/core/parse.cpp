// parse.cpp -- text parsing helpers shared by the readers, the registries and the console.
#include "parse.h"
#include "settings.h"
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Parses and compares NUL-terminated text, trimming in place and allocating nothing. The cursor
// functions move the caller's pointer, while COM_Parse returns the place from which the next call
// continues and overwrites com_token and com_eof each time, so a token must be used or copied
// before the next call. Both colour functions go through one reader, which consults the palette in
// `set` only for a lone number. Name order compares character by character and hands digit runs to
// the numeric comparison.
static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

//============================================================================
// Cursors
//============================================================================

int Parse_Quoted(char** cursor, char* out, int size) {
  char* p = *cursor;
  if (*p != '"') return 0;
  p++;
  int n = 0;
  while (*p != '"') {
    if (*p == 0 || *p == '\r' || *p == '\n') {
      if (size > 0) out[0] = 0;
      *cursor = p;
      return 0;
    }
    // Characters that don't fit are dropped but still passed over, so the cursor ends after the
    // closing quote even when `out` is full.
    if (n < size - 1) out[n++] = *p;
    p++;
  }
  if (size > 0) out[n] = 0;
  *cursor = p + 1;
  return 1;
}

void Parse_EatWS(char** cursor) {
  while (IsSpace(**cursor)) (*cursor)++;
}

void Parse_NextLine(char** cursor) {
  if (!cursor || !*cursor) return;
  char* lf = strchr(*cursor, '\n');
  *cursor = lf ? lf + 1 : *cursor + strlen(*cursor);
}

void Parse_LTrim(char** text) {
  if (!text || !*text) return;
  char* p = *text;
  while (IsSpace(*p)) p++;
  // The ranges overlap, hence memmove; the extra byte carries the terminating NUL along.
  if (p != *text) memmove(*text, p, strlen(p) + 1);
}

void Parse_RTrim(char** text) {
  if (!text || !*text) return;
  char* end = *text + strlen(*text);
  while (end > *text && IsSpace(end[-1])) *--end = 0;
}

void Parse_Trim(char** text) {
  Parse_LTrim(text);
  Parse_RTrim(text);
}

//============================================================================
// Colours
//============================================================================

static int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour of a text; `index` is set to the palette index when the text is read as one.
static COLORREF ReadColor(const char* text, int* index) {
  if (!text || !*text) return NO_COLOR;
  if (*text == '#') text++;
  int hex = 0, i = 0;
  // Hex is tried first, so "123456" is a hex colour, not an index. "255" stops after three digits
  // and goes on to the decimal reading, as does "1234567", whose seventh character rules hex out.
  for (; i < 6 && HexValue(text[i]) >= 0; i++) hex = hex << 4 | HexValue(text[i]);
  if (i == 6 && !isalnum((unsigned char)text[6]))
    return MakeColor(hex >> 16 & 255, hex >> 8 & 255, hex & 255);

  // Up to three decimal integers separated by blanks (what "%d %d %d" would take).
  long v[3];
  int count = 0;
  const char* p = text;
  while (count < 3) {
    char* end;
    long n = strtol(p, &end, 10);
    if (end == p) break;
    // Clamped to int before use: of three numbers only the low 8 bits then count, so 256 gives 0,
    // while a lone 256 becomes index 255.
    v[count++] = n < INT_MIN ? INT_MIN : n > INT_MAX ? INT_MAX : n;
    p = end;
  }
  if (count == 3) return MakeColor((int)(v[0] & 255), (int)(v[1] & 255), (int)(v[2] & 255));
  if (count != 1) return NO_COLOR;
  *index = v[0] < 0 ? 0 : v[0] > 255 ? 255 : (int)v[0];
  const unsigned char* entry = set.palette + *index * 3;
  return MakeColor(entry[0], entry[1], entry[2]);
}

COLORREF Parse_Color(const char* text) {
  int index;
  return ReadColor(text, &index);
}

int Parse_ColorPaletteIndex(const char* text) {
  // Stays -1 unless the reader takes its palette branch, the only one that writes it.
  int index = -1;
  ReadColor(text, &index);
  return index;
}

//============================================================================
// The second token reader
//============================================================================

char com_token[1024];
bool com_eof;

static bool IsComSingle(char c) {
  return c == '{' || c == '}' || c == '(' || c == ')' || c == '\'' || c == ':';
}

const char* COM_Parse(const char* data) {
  com_token[0] = 0;
  com_eof = false;
  if (!data) return nullptr;
  for (;;) {
    // As signed char, bytes from 128 up are negative and so count as blanks here, and they end an
    // unquoted token below. NUL also passes this test, so the loop must check for it itself.
    while ((signed char)*data <= 32) {
      if (*data == 0) {
        com_eof = true;
        return nullptr;
      }
      data++;
    }
    if (data[0] != '/' || data[1] != '/') break;
    while (*data && *data != '\n') data++;
  }
  const int room = (int)sizeof com_token - 1;
  int n = 0;
  // An empty quoted string gives an empty token with a non-null result; only com_eof tells the end
  // of the text.
  if (*data == '"') {
    data++;
    for (; *data && *data != '"'; data++)
      if (n < room) com_token[n++] = *data;
    if (*data == '"') data++;
  } else if (IsComSingle(*data)) {
    com_token[n++] = *data++;
  } else {
    for (; (signed char)*data > 32 && !IsComSingle(*data); data++)
      if (n < room) com_token[n++] = *data;
  }
  com_token[n] = 0;
  return data;
}

bool SameNoCase(const char* a, const char* b) {
  for (;; a++, b++) {
    if (tolower((unsigned char)*a) != tolower((unsigned char)*b)) return false;
    if (!*a) return true;
  }
}

bool StartsNoCase(const char* text, const char* prefix) {
  // If `text` ends first, its NUL differs from the prefix character, so nothing past it is read.
  for (; *prefix; text++, prefix++)
    if (tolower((unsigned char)*text) != tolower((unsigned char)*prefix)) return false;
  return true;
}

const char* stristr(const char* text, const char* word) {
  if (!text || !word || !*text) return nullptr;
  size_t lt = strlen(text), lw = strlen(word);
  if (lw > lt) return nullptr;
  for (size_t i = 0; i + lw <= lt; i++) {
    size_t j = 0;
    while (j < lw && toupper((unsigned char)text[i + j]) == toupper((unsigned char)word[j])) j++;
    if (j == lw) return text + i;
  }
  return nullptr;
}

//============================================================================
// Name order and numbers
//============================================================================

int compare_numeric_strings(const char* a, const char* b) {
  if (!a || !b || !IsDigit(*a) || !IsDigit(*b)) return -2;
  while (*a == '0') a++;
  while (*b == '0') b++;
  int la = 0, lb = 0;
  while (IsDigit(a[la])) la++;
  while (IsDigit(b[lb])) lb++;
  // Without leading zeros the longer run is the larger number, so runs of any length compare
  // without overflow: "007" against "12" is length 1 against 2, giving -1.
  if (la != lb) return la < lb ? -1 : 1;
  for (int i = 0; i < la; i++)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

int compare_strings_int_parts(const char* a, const char* b) {
  for (;;) {
    if (!*a) return *b ? -1 : 0;
    if (!*b) return 1;
    if (IsDigit(*a) && IsDigit(*b)) {
      // Both sides start with a digit, so -2 can't come back. "map2" sorts before "map10", and
      // "map02" equals "map2".
      int c = compare_numeric_strings(a, b);
      if (c) return c;
      while (IsDigit(*a)) a++;
      while (IsDigit(*b)) b++;
      continue;
    }
    signed char ca = (signed char)toupper((unsigned char)*a);
    signed char cb = (signed char)toupper((unsigned char)*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    a++, b++;
  }
}

bool isPowerof2(int n) { return n > 0 && (n & (n - 1)) == 0; }

int nextPowerof2(int n) {
  const int largest = 1 << 30;
  // Returning here keeps the doubling below from shifting past what an int holds.
  if (n >= largest) return largest;
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

float FixOverflow(float& angle, float period) {
  if (!std::isfinite(angle)) return angle = 0;
  if (!(period > 0) || !std::isfinite(period)) return angle;
  angle = std::fmod(angle, period);
  // fmod keeps the sign of the angle: -450 with period 360 leaves -90, which becomes 270.
  if (angle < 0) angle += period;
  // A tiny negative angle plus the period can round up to the period itself.
  if (angle >= period) angle = 0;
  return angle;
}

char* FixFloatString(char* text) {
  if (!text) return nullptr;
  char* dot = strchr(text, '.');
  // Fewer than two decimals leave nothing to drop. Otherwise "1.500000" becomes "1.5" and
  // "2.000000" becomes "2.0", cut in place.
  if (!dot || strlen(dot + 1) < 2) return text;
  char* end = text + strlen(text) - 1;
  while (end > dot + 1 && *end == '0') *end-- = 0;
  return text;
}

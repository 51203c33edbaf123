// cset_check.cpp -- typed values checked against the settings' kinds and the ranges of the
// setting information, before a setting's change handler sees them.
#include "cset_check.h"
#include "cset_change.h"
#include "parse.h"
#include "setinfo.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static bool IsNumber(const cset_t* c) { return c->type == CSET_TYPE_INT || c->type == CSET_TYPE_FLOAT; }

// The one number setting whose handler also reads words ("yaw", "pitch", "fov").
static bool TakesWords(const cset_t* c) { return c->handler == Cset_change_angle_control; }

// Whether the whole text (blanks around it aside) is a number of the setting's kind: a whole
// number for an int, a finite decimal number for a float.
static bool ReadsAsNumber(const cset_t* c, const char* text) {
  char* end;
  if (c->type == CSET_TYPE_INT) {
    strtoll(text, &end, 10);
  } else {
    double v = strtod(text, &end);
    if (!std::isfinite(v)) return false;
  }
  if (end == text) return false;
  while (*end == ' ' || *end == '\t') end++;
  return *end == 0;
}

// The setting's range as " (range 1 - 256)", " (least value 0.5)", or nothing without one.
static void RangeText(const cset_t* c, char* out, int size) {
  const setinfo_t* info = c->info;
  char lo[32] = "", hi[32] = "";
  bool whole = c->type == CSET_TYPE_INT;
  if (info && info->has_min) snprintf(lo, sizeof lo, whole ? "%.0f" : "%g", whole ? (double)info->min_i : info->min_f);
  if (info && info->has_max) snprintf(hi, sizeof hi, whole ? "%.0f" : "%g", whole ? (double)info->max_i : info->max_f);
  if (*lo && *hi) snprintf(out, size, " (range %s - %s)", lo, hi);
  else if (*lo) snprintf(out, size, " (least value %s)", lo);
  else if (*hi) snprintf(out, size, " (largest value %s)", hi);
  else *out = 0;
}

bool Cset_Refuses(const cset_t* c, const char* text, char* why, int size) {
  float v[3];
  if (c->type == CSET_TYPE_STRING && strpbrk(text, "\"\r\n")) {
    snprintf(why, size, "Setting %s refused: a value may not hold a double quote or a line break", c->name);
  } else if (c->type == CSET_TYPE_COLOR && Parse_Color(text) == NO_COLOR) {
    snprintf(why, size, "Setting %s refused: \"%s\" names no colour", c->name, text);
  } else if (c->type == CSET_TYPE_VECTOR && sscanf(text, "%f %f %f", &v[0], &v[1], &v[2]) != 3) {
    snprintf(why, size, "Setting %s refused: \"%s\" is not three numbers", c->name, text);
  } else if (IsNumber(c) && !TakesWords(c) && !ReadsAsNumber(c, text)) {
    char range[80];
    RangeText(c, range, sizeof range);
    snprintf(why, size, "Setting %s refused: \"%s\" is not %s%s", c->name, text,
             c->type == CSET_TYPE_INT ? "a whole number" : "a number", range);
  } else {
    return false;
  }
  return true;
}

bool Cset_Corrects(const cset_t* c, char* text, int size, char* note, int noteSize) {
  if (c->type == CSET_TYPE_COLOR) {
    int index = Parse_ColorPaletteIndex(text);
    if (index < 0) return false;
    COLORREF v = Parse_Color(text);
    char used[16];
    snprintf(used, sizeof used, "#%.2X%.2X%.2X", (unsigned)(v & 255), (unsigned)(v >> 8 & 255), (unsigned)(v >> 16 & 255));
    snprintf(note, noteSize, "Setting %s: \"%s\" is read as palette colour %d: %s is used", c->name, text, index, used);
    snprintf(text, size, "%s", used);
    return true;
  }
  const setinfo_t* info = c->info;
  bool whole = c->type == CSET_TYPE_INT;
  if (!info || !IsNumber(c) || !ReadsAsNumber(c, text)) return false;
  double typed = whole ? Cset_TextToInt(text) : Cset_TextToFloat(text);
  double lo = whole ? info->min_i : info->min_f, hi = whole ? info->max_i : info->max_f;
  bool below = info->has_min && typed < lo, above = info->has_max && typed > hi;
  if (!below && !above) return false;
  char bound[64];
  snprintf(bound, sizeof bound, whole ? "%.0f" : "%g", below ? lo : hi);
  snprintf(note, noteSize, "Setting %s: %s is %s %s: %s is used", c->name, text,
           below ? "below the least value" : "above the largest value", bound, bound);
  snprintf(text, size, "%s", bound);
  return true;
}

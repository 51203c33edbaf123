// barscfg.cpp -- reading settings\zekbars.cfg: "bars" N, then "bar" n control lines.
#include "barscfg.h"
#include "core/report.h"
#include "core/tokenizer.h"
#include "core/zekresp.h"
#include <cstdlib>
#include <strings.h>

// One control of a "bar" line; false when it adds nothing.
static bool Classify(const char* name, bool* haveList, bool* haveMake, bar_control_t* out) {
  // Cleared first, so only a registry command leaves with a pointer; the other three kinds carry
  // null.
  out->command = nullptr;
  if (!strcasecmp(name, "TextureList")) {
    // The flag belongs to Bars_Read and lasts for the whole text, so a list on bar 1 rules out
    // another on bar 2.
    if (*haveList) {
      syserror("Warning: Only one texture list is allowed in the toolbar");
      return false;
    }
    *haveList = true;
    out->kind = BARCTL_TEXTURELIST;
  } else if (!strcasecmp(name, "CM_MAKE")) {
    if (*haveMake) {
      syserror("Warning: Only one 'Make' button is allowed in the toolbar");
      return false;
    }
    *haveMake = true;
    out->kind = BARCTL_MAKE;
  } else if (!strcasecmp(name, "Separator")) {
    out->kind = BARCTL_SEPARATOR;
  } else if ((out->command = Ccmd_FindCmd(name)) != nullptr) {
    // The registry is asked last, so the three built-in names win over a command of the same name.
    out->kind = BARCTL_BUTTON;
  } else {
    syserror("%s", name);
    return false;
  }
  return true;
}

bool Bars_Read(const char* text, bars_plan_t* plan) {
  plan->count = 0;
  plan->controls.clear();
  Tokenizer t(text ? text : "");
  if (!t.next(true)) {
    syserror("Parsing Button Bars: 'bars' not found");
    return false;
  }
  if (strcasecmp(t.token, "bars") != 0) {
    syserror("Parsing Button Bars: 'bars' not found, %s instead", t.token);
    return false;
  }
  if (!t.next(false)) {
    syserror("Parsing Button Bars: number of bars not found");
    return false;
  }
  // Text that is no number reads as 0 and becomes one bar; 40 is logged and becomes 32.
  long count = strtol(t.token, nullptr, 10);
  if (count < 1) count = 1;
  if (count > BARS_MAX) {
    syserror("Parsing Button Bars: %ld bars are too many, %d are made", count, (int)BARS_MAX);
    count = BARS_MAX;
  }
  plan->count = (int)count;
  bool haveList = false, haveMake = false;
  // The first token that is not "bar" ends the reading; what was gathered so far stands and the
  // result is still true.
  while (t.next(true) && !strcasecmp(t.token, "bar")) {
    if (!t.next(false)) break;
    int bar = atoi(t.token);
    if (!t.next(false)) break;
    // Tested before Classify, so with "bars 2" a TextureList on bar 3 does not use up the one
    // allowed.
    if (bar < 1 || bar > plan->count) continue;
    bar_control_t c;
    c.bar = bar;
    if (Classify(t.token, &haveList, &haveMake, &c)) plan->controls.push_back(c);
  }
  return true;
}

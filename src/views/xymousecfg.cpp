// xymousecfg.cpp -- reading settings\zekmouse.cfg into the plan views' mouse set-ups, matching a
// click against them and the text of the mouse help.
#include "xymousecfg.h"
#include "core/path.h"
#include "core/report.h"
#include "core/tokenizer.h"
#include "views/xydrag.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

bool MouseParsed = false;
int numEventTypes = 0;
int curEventType = 0;
char EventTypes[MOUSE_MAX_SETUPS][MOUSE_NAME_SIZE];
mouseEventType* mouse_events[MOUSE_MAX_SETUPS];

// ==========================================================================
// Action vocabulary
// ==========================================================================

static const mouse_action_t xyActionNames[] = {
    {"CAMERADIRECTION", XYA_CAMERADIRECTION},
    {"NEWBRUSH", XYA_NEWBRUSH},
    {"ROTATE", XYA_ROTATE},
    {"SELECT", XYA_SELECT},
    {"CAMERADRAG", XYA_CAMERADRAG},
    {"ADDCLIPPOINT", XYA_ADDCLIPPOINT},
    {"TEXTUREBRUSH", XYA_TEXTUREBRUSH},
    {"TEXTUREFACE", XYA_TEXTUREFACE},
    {"FACEDRAG", XYA_FACEDRAG},
    {"BRUSHDRAG", XYA_BRUSHDRAG},
    {"CURFACEDRAG", XYA_CURFACEDRAG},
    {"SHEAR", XYA_SHEAR},
    {"VERTEXDRAG", XYA_VERTEXDRAG},
    {"ENTITYCONNECT", XYA_ENTITYCONNECT},
    {"CLIPPOINTDRAG", XYA_CLIPPOINTDRAG},
    {"CLIPPLANEDRAG", XYA_CLIPPLANEDRAG},
    {"MOVECAMERA", XYA_MOVECAMERA},
    {"SELECTTOTAL", XYA_SELECTTOTAL},
    {"MULTIFACEDRAG", XYA_MULTIFACEDRAG},
    {"MULTIFACEDRAGSTRICT", XYA_MULTIFACEDRAGSTRICT},
    {"EDGEDRAG", XYA_EDGEDRAG},
    {"KNOB", XYA_KNOB},
    {"OBJECTTOOL", XYA_OBJECTTOOL},
};

static const mouse_family_t planViews = {
    "settings/zekmouse.cfg",
    "XY mouse: failed to open settings\\zekmouse.cfg",
    "XY mouse: Number of Setups not found",
    "XY Mouse: Number of Setups [1 min/ 10 max] invalid",
    "Parsing Mouse: Current Setup not found",
    "Parsing Mouse: Current Setup invalid",
    "Parsing Mouse: '{' not found",
    "Parsing Mouse: Current Setup Name not found",
    "Parse Mouse:  Too many mouse options [%i]...",
    "XY Mouse Parse:  Bad mouse type \"%s\"",
    MOUSE_LINE_END_ENDS_FILE | MOUSE_LIST_ENDS_AT_BLANK | MOUSE_BAD_BUTTON_DROPS,
    xyActionNames,
    (int)(sizeof xyActionNames / sizeof xyActionNames[0]),
    &MouseParsed,
    &numEventTypes,
    &curEventType,
    EventTypes,
    mouse_events,
};

int TranslateCommand(const char* name) {
  return Mouse_ActionCode(planViews, name);
}

int Mouse_ActionCode(const mouse_family_t& f, const char* name) {
  for (int i = 0; i < f.num_actions; i++)
    if (strcasecmp(f.actions[i].name, name) == 0) return f.actions[i].code;
  return 0;
}

static const char* const buttonNames[] = {"LEFT", "MIDDLE", "RIGHT", "X1", "X2"};

// ==========================================================================
// The set-up files
// ==========================================================================

void Mouse_FreeFamily(const mouse_family_t& f) {
  for (int i = 0; i < MOUSE_MAX_SETUPS; i++) {
    for (mouseEventType* b = f.lists[i]; b;) {
      mouseEventType* next = b->next;
      delete b;
      b = next;
    }
    f.lists[i] = nullptr;
    f.names[i][0] = 0;
  }
  *f.count = 0;
  *f.current = 0;
  *f.parsed = false;
}

void Mouse_FreeSetups() {
  Mouse_FreeFamily(planViews);
}

static void Report(const mouse_family_t& f, const Tokenizer& t, const char* message) {
  if (f.has(MOUSE_WITH_LINE))
    syserror("%s (Line %d)", message, t.line);
  else
    syserror("%s", message);
}

// The next word on the binding's line; see MOUSE_LINE_END_ENDS_FILE.
static bool OnLine(const mouse_family_t& f, Tokenizer& t) {
  return (f.has(MOUSE_LINE_END_ENDS_FILE) || t.avail_line()) && t.next(false);
}

// Splits the actions token into names, each cut to 31 characters, and gives the count of the
// whole list, so that an overlong list can be reported with it.
static int SplitActions(const mouse_family_t& f, const char* token, mouseEventType* b) {
  int count = 0;
  const char* p = token;
  for (;;) {
    size_t len = strcspn(p, "; \t");
    if (count < MOUSE_MAX_ACTIONS) {
      size_t keep = len < MOUSE_NAME_SIZE - 1 ? len : MOUSE_NAME_SIZE - 1;
      memcpy(b->actions[count], p, keep);
      b->actions[count][keep] = 0;
    }
    count++;
    const char* separator = f.has(MOUSE_LIST_ENDS_AT_BLANK) ? (p[len] == ';' ? p + len : nullptr) : strchr(p, ';');
    if (!separator) break;
    p = separator + 1;
  }
  b->numActions = count < MOUSE_MAX_ACTIONS ? count : MOUSE_MAX_ACTIONS;
  return count;
}

// Skips to the end of the set-up after a dropped binding: past the binding's own "}" (unless
// that was the last token read) and the remaining bindings to the set-up's closing token.
static void SkipSetup(Tokenizer& t) {
  int depth = strcmp(t.token, "}") == 0 ? 0 : 1;
  while (depth >= 0 && t.next(true)) {
    if (strcmp(t.token, "{") == 0)
      depth++;
    else if (strcmp(t.token, "}") == 0)
      depth--;
  }
}

// The button word just read and the modifier words after it, up to "}" or the line's end; false
// when a bad button drops the binding.
static bool ReadButtonAndModifiers(const mouse_family_t& f, Tokenizer& t, mouseEventType* b) {
  int button = -1;
  for (int i = 0; i < (int)(sizeof buttonNames / sizeof buttonNames[0]); i++)
    if (strcasecmp(t.token, buttonNames[i]) == 0) button = i;
  if (button < 0) {
    char message[Tokenizer::TOKEN_SIZE + 128];
    snprintf(message, sizeof message, f.bad_button, t.token);
    Report(f, t, message);
    if (f.has(MOUSE_BAD_BUTTON_DROPS)) return false;
  } else {
    b->button = button;
  }
  while (OnLine(f, t) && strcmp(t.token, "}") != 0) {
    if (strcasecmp(t.token, "SHIFT") == 0)
      b->modifiers |= MOUSE_SHIFT;
    else if (strcasecmp(t.token, "CTRL") == 0)
      b->modifiers |= MOUSE_CTRL;
    else if (strcasecmp(t.token, "ALT") == 0)
      b->modifiers |= MOUSE_ALT;
  }
  return true;
}

enum setup_end_t { SETUP_ENDED, FILE_DROPPED };

// One set-up's bindings: each a "{" followed on its line by the actions, the button and the
// modifiers; the first other token ends the set-up. A binding line that ends before its actions
// ends the set-up (with an empty binding where the line end ends the file); one that ends before
// its button keeps the left button.
static setup_end_t ReadBindings(const mouse_family_t& f, Tokenizer& t, int setup) {
  mouseEventType** tail = &f.lists[setup];
  while (t.next(true) && strcmp(t.token, "{") == 0) {
    mouseEventType* b = new mouseEventType;
    if (!OnLine(f, t)) {
      if (f.has(MOUSE_LINE_END_ENDS_FILE))
        *tail = b;
      else
        delete b;
      return SETUP_ENDED;
    }
    int count = SplitActions(f, t.token, b);
    bool kept = count <= MOUSE_MAX_ACTIONS;
    if (!kept) {
      char message[128];
      snprintf(message, sizeof message, f.too_many, count, MOUSE_MAX_ACTIONS);
      Report(f, t, message);
      if (f.has(MOUSE_TOO_MANY_ENDS_FILE)) {
        delete b;
        return FILE_DROPPED;
      }
    } else if (OnLine(f, t)) {
      kept = ReadButtonAndModifiers(f, t, b);
    }
    if (!kept) {
      delete b;
      SkipSetup(t);
      return SETUP_ENDED;
    }
    *tail = b;
    tail = &b->next;
  }
  return SETUP_ENDED;
}

// After a set-up that is not there: the family that keeps only the set-ups read falls back to
// the first one when the current one was not read.
static void KeepSetups(const mouse_family_t& f, int count) {
  if (!f.has(MOUSE_KEEPS_ONLY_READ_SETUPS)) return;
  *f.count = count;
  if (*f.current >= count) *f.current = 0;
}

void Mouse_ReadFamily(const mouse_family_t& f, const char* text) {
  Mouse_FreeFamily(f);
  *f.parsed = true;
  Tokenizer t(text);
  if (!t.next(true)) return Report(f, t, f.no_count);
  int n = atoi(t.token);
  if (n < 1 || n > MOUSE_MAX_SETUPS) return Report(f, t, f.bad_count);
  *f.count = n;
  if (!t.next(true)) return Report(f, t, f.no_current);
  int current = atoi(t.token);
  if (current < 1 || current > n) return Report(f, t, f.bad_current);
  *f.current = current - 1;
  for (int i = 0; i < n; i++) {
    const char* missing = !t.next(true) ? f.no_open : !t.next(true) ? f.no_name : nullptr;
    if (missing) {
      Report(f, t, missing);
      return KeepSetups(f, i);
    }
    snprintf(f.names[i], MOUSE_NAME_SIZE, "%s", t.token);
    if (ReadBindings(f, t, i) == FILE_DROPPED) return KeepSetups(f, i + 1);
  }
}

void Mouse_ReadSetups(const char* text) {
  Mouse_ReadFamily(planViews, text);
}

void Mouse_ParseFamily(const mouse_family_t& f) {
  if (*f.parsed) return;
  int length = 0;
  char* text = file_get_contents(Path("%s", f.path), &length);
  if (!text || (f.has(MOUSE_EMPTY_IS_MISSING) && length == 0)) {
    delete[] text;
    Mouse_FreeFamily(f);
    *f.parsed = true;
    syserror("%s", f.missing);
    return;
  }
  Mouse_ReadFamily(f, text);
  delete[] text;
}

void ParseMouse() {
  Mouse_ParseFamily(planViews);
}

// ==========================================================================
// Matching and help
// ==========================================================================

const mouseEventType* Mouse_CurrentBindings(const mouse_family_t& f) {
  return *f.current >= 0 && *f.current < *f.count ? f.lists[*f.current] : nullptr;
}

bool Mouse_SetCurrentIn(const mouse_family_t& f, int index) {
  if (index < 0 || index >= *f.count) return false;
  *f.current = index;
  return true;
}

const mouseEventType* Mouse_FindBinding(int button, unsigned modifiers) {
  if (button & MOUSE_DOUBLECLICK) button = MOUSE_LEFT;
  return Mouse_MatchIn(Mouse_CurrentBindings(planViews), button, modifiers);
}

const mouseEventType* Mouse_MatchIn(const mouseEventType* bindings, int button, unsigned modifiers) {
  for (const mouseEventType* b = bindings; b; b = b->next)
    if (b->button == button && b->modifiers == modifiers) return b;
  return nullptr;
}

bool Mouse_SetCurrent(int index) {
  return Mouse_SetCurrentIn(planViews, index);
}

std::string Mouse_BindingsText(const mouseEventType* bindings) {
  static const char* const buttons[] = {"Left", "Middle", "Right", "X1", "X2"};
  // By modifier bits: Shift 1, Ctrl 2, Alt 4.
  static const char* const modifierTexts[] = {"",    "Shift",     "Ctrl",     "Ctrl+Shift",
                                              "Alt", "Shift+Alt", "Ctrl+Alt", "Ctrl+Alt+Shift"};
  std::string out;
  char line[128];
  int number = 1;
  for (const mouseEventType* b = bindings; b; b = b->next, number++) {
    const char* button = b->button >= 0 && b->button <= MOUSE_X2 ? buttons[b->button] : "";
    if (b->modifiers & 7)
      snprintf(line, sizeof line, "%i\t%s %s Click:\r\n", number, modifierTexts[b->modifiers & 7], button);
    else
      snprintf(line, sizeof line, "%i\t%s Click:\r\n", number, button);
    out += line;
    for (int i = 0; i < b->numActions; i++) {
      snprintf(line, sizeof line, "\t%s\r\n", b->actions[i]);
      out += line;
    }
    out += "\r\n";
  }
  return out;
}

std::string Mouse_HelpText() {
  std::string out;
  if (curEventType < 0 || curEventType >= numEventTypes) return out;
  char line[128];
  snprintf(line, sizeof line, "\r\n%s\r\n", EventTypes[curEventType]);
  out += line;
  out += std::string(62, '-') + "\r\n";
  return out + Mouse_BindingsText(mouse_events[curEventType]);
}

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

static const struct {
  const char* name;
  int code;
} actionNames[] = {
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

int TranslateCommand(const char* name) {
  for (const auto& a : actionNames)
    if (strcasecmp(a.name, name) == 0) return a.code;
  return XYA_NONE;
}

static const char* const buttonNames[] = {"LEFT", "MIDDLE", "RIGHT", "X1", "X2"};

// ==========================================================================
// The set-up file
// ==========================================================================

void Mouse_FreeTable(mouseEventType** lists, char (*names)[MOUSE_NAME_SIZE]) {
  for (int i = 0; i < MOUSE_MAX_SETUPS; i++) {
    for (mouseEventType* b = lists[i]; b;) {
      mouseEventType* next = b->next;
      delete b;
      b = next;
    }
    lists[i] = nullptr;
    names[i][0] = 0;
  }
}

void Mouse_FreeSetups() {
  Mouse_FreeTable(mouse_events, EventTypes);
  numEventTypes = 0;
  curEventType = 0;
  MouseParsed = false;
}

// Splits the actions token: names separated by ";", the list ends at a blank or the token's end.
// The count is that of the whole list, so an overlong list can be reported with it.
static int SplitActions(const char* token, mouseEventType* b) {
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
    if (p[len] != ';') break;
    p += len + 1;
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

enum binding_result_t { BINDING_KEPT, BINDING_DROPPED };

// One binding after its "{": it lies on one line. A line that ends early keeps what was read
// and leaves the tokenizer in its end-of-line state, which ends the reading of the file.
static binding_result_t ReadBinding(Tokenizer& t, mouseEventType* b) {
  if (!t.next(false)) return BINDING_KEPT;
  int count = SplitActions(t.token, b);
  if (count > MOUSE_MAX_ACTIONS) {
    syserror("Parse Mouse:  Too many mouse options [%i]...", count);
    return BINDING_DROPPED;
  }
  if (!t.next(false)) return BINDING_KEPT;
  int button = -1;
  for (int i = 0; i < (int)(sizeof buttonNames / sizeof buttonNames[0]); i++)
    if (strcasecmp(t.token, buttonNames[i]) == 0) button = i;
  if (button < 0) {
    syserror("XY Mouse Parse:  Bad mouse type \"%s\"", t.token);
    return BINDING_DROPPED;
  }
  b->button = button;
  while (t.next(false) && strcmp(t.token, "}") != 0) {
    if (strcasecmp(t.token, "SHIFT") == 0)
      b->modifiers |= MOUSE_SHIFT;
    else if (strcasecmp(t.token, "CTRL") == 0)
      b->modifiers |= MOUSE_CTRL;
    else if (strcasecmp(t.token, "ALT") == 0)
      b->modifiers |= MOUSE_ALT;
  }
  return BINDING_KEPT;
}

// One set-up's bindings up to the token that ends it.
static void ReadBindings(Tokenizer& t, int setup) {
  mouseEventType** tail = &mouse_events[setup];
  while (t.next(true) && strcmp(t.token, "{") == 0) {
    mouseEventType* b = new mouseEventType;
    if (ReadBinding(t, b) == BINDING_DROPPED) {
      delete b;
      SkipSetup(t);
      return;
    }
    *tail = b;
    tail = &b->next;
  }
}

void Mouse_ReadSetups(const char* text) {
  Mouse_FreeSetups();
  MouseParsed = true;
  Tokenizer t(text);
  if (!t.next(true)) {
    syserror("XY mouse: Number of Setups not found");
    return;
  }
  int n = atoi(t.token);
  if (n < 1 || n > MOUSE_MAX_SETUPS) {
    syserror("XY Mouse: Number of Setups [1 min/ 10 max] invalid");
    return;
  }
  numEventTypes = n;
  if (!t.next(true)) {
    syserror("Parsing Mouse: Current Setup not found");
    return;
  }
  int current = atoi(t.token);
  if (current < 1 || current > n) {
    syserror("Parsing Mouse: Current Setup invalid");
    return;
  }
  curEventType = current - 1;
  for (int i = 0; i < n; i++) {
    if (!t.next(true)) {
      syserror("Parsing Mouse: '{' not found");
      return;
    }
    if (!t.next(true)) {
      syserror("Parsing Mouse: Current Setup Name not found");
      return;
    }
    snprintf(EventTypes[i], MOUSE_NAME_SIZE, "%s", t.token);
    ReadBindings(t, i);
  }
}

void ParseMouse() {
  if (MouseParsed) return;
  char* text = file_get_contents(Path("settings/zekmouse.cfg"), nullptr);
  if (!text) {
    Mouse_FreeSetups();
    MouseParsed = true;
    syserror("XY mouse: failed to open settings\\zekmouse.cfg");
    return;
  }
  Mouse_ReadSetups(text);
  delete[] text;
}

// ==========================================================================
// Matching and help
// ==========================================================================

const mouseEventType* Mouse_FindBinding(int button, unsigned modifiers) {
  if (curEventType < 0 || curEventType >= numEventTypes) return nullptr;
  if (button & MOUSE_DOUBLECLICK) button = MOUSE_LEFT;
  return Mouse_MatchIn(mouse_events[curEventType], button, modifiers);
}

const mouseEventType* Mouse_MatchIn(const mouseEventType* bindings, int button, unsigned modifiers) {
  for (const mouseEventType* b = bindings; b; b = b->next)
    if (b->button == button && b->modifiers == modifiers) return b;
  return nullptr;
}

bool Mouse_SetCurrent(int index) {
  if (index < 0 || index >= numEventTypes) return false;
  curEventType = index;
  return true;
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

// mouse3d.cpp -- reading settings\zekmou3d.cfg into the 3D view's mouse set-ups, matching a
// press against them and the text of the mouse help.
#include "mouse3d.h"
#include "core/path.h"
#include "core/report.h"
#include "core/tokenizer.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

bool MouseParsed3D = false;
int numEventTypes3d = 0;
int curEventType3d = 0;
char EventTypes3d[MOUSE_MAX_SETUPS][MOUSE_NAME_SIZE];
mouseEventType* head3d[MOUSE_MAX_SETUPS];

// ==========================================================================
// Action vocabulary
// ==========================================================================

static const struct {
  const char* name;
  int code;
} actionNames[] = {
    {"SHIFT_TEXTURE", EA_SHIFT_TEXTURE},
    {"STRETCH_TEXTURE", EA_STRETCH_TEXTURE},
    {"ROTATE_TEXTURE", EA_ROTATE_TEXTURE},
    {"SELECT", EA_SELECT},
    {"APPLYCURTEXTOBRUSH", EA_APPLYCURTEXTOBRUSH},
    {"APPLYCURTEXTOFACE", EA_APPLYCURTEXTOFACE},
    {"SELECTONE", EA_SELECTONE},
    {"LIFTTEX", EA_LIFTTEX},
    {"LIFT&APPLY", EA_LIFTANDAPPLY},
    {"CLICKFACEDRAG", EA_CLICKFACEDRAG},
    {"CLICKFACESHEAR", EA_CLICKFACESHEAR},
    {"DRAGBRUSHES", EA_DRAGBRUSHES},
    {"DRAGBRUSHESSIDE", EA_DRAGBRUSHESSIDE},
    {"SETCLIPPER", EA_SETCLIPPER},
    {"SETCLIPPERINV", EA_SETCLIPPERINV},
    {"NAVIGATE", EA_NAVIGATE},
    {"EDGEDRAG", EA_EDGEDRAG},
    {"NAVIGATE_STRAFE", EA_NAVIGATE_STRAFE},
    {"MLOOK", EA_MLOOK},
};

int Mouse3d_TranslateCommand(const char* name) {
  for (const auto& a : actionNames)
    if (strcasecmp(a.name, name) == 0) return a.code;
  return EA_NONE;
}

static const char* const buttonNames[] = {"LEFT", "MIDDLE", "RIGHT", "X1", "X2"};

// ==========================================================================
// The set-up file
// ==========================================================================

void Mouse3d_FreeSetups() {
  Mouse_FreeTable(head3d, EventTypes3d);
  numEventTypes3d = 0;
  curEventType3d = 0;
  MouseParsed3D = false;
}

// Every problem names the line it was found on.
static void Report(const Tokenizer& t, const char* message) {
  syserror("%s (Line %d)", message, t.line);
}

// The number of actions in an actions token: one more than its ";" separators.
static int CountActions(const char* token) {
  int count = 1;
  for (const char* p = token; *p; p++) count += *p == ';';
  return count;
}

// Each name of the list runs from its ";" to the next ";", blank or the token's end; a longer
// name keeps its first 31 characters.
static void SplitActions(const char* token, mouseEventType* b, int count) {
  const char* p = token;
  for (int i = 0; i < count; i++) {
    size_t len = strcspn(p, "; \t");
    size_t keep = len < MOUSE_NAME_SIZE - 1 ? len : MOUSE_NAME_SIZE - 1;
    memcpy(b->actions[i], p, keep);
    b->actions[i][keep] = 0;
    const char* separator = strchr(p, ';');
    if (!separator) break;
    p = separator + 1;
  }
  b->numActions = count;
}

// The button word and the modifier words after it, all on the binding's line. A line without
// a button leaves the left button. Reading stops at "}" or the line's end, so the tokenizer never
// takes up the end-of-line error that would end the file.
static void ReadButtonAndModifiers(Tokenizer& t, mouseEventType* b) {
  t.next(false);
  int button = -1;
  for (int i = 0; i < (int)(sizeof buttonNames / sizeof buttonNames[0]); i++)
    if (strcasecmp(t.token, buttonNames[i]) == 0) button = i;
  if (button < 0) {
    char message[Tokenizer::TOKEN_SIZE + 128];
    snprintf(message, sizeof message,
             "Mouse zekmou3d.cfg:  Bad mouse type \"%s\" (should be one of: left, middle, right, x1, x2)",
             t.token);
    Report(t, message);
  } else {
    b->button = button;
  }
  while (t.avail_line() && t.next(false) && strcmp(t.token, "}") != 0) {
    if (strcasecmp(t.token, "SHIFT") == 0)
      b->modifiers |= MOUSE_SHIFT;
    else if (strcasecmp(t.token, "CTRL") == 0)
      b->modifiers |= MOUSE_CTRL;
    else if (strcasecmp(t.token, "ALT") == 0)
      b->modifiers |= MOUSE_ALT;
  }
}

enum setup_end_t { SETUP_ENDED, FILE_DROPPED };

// One set-up's bindings: each a "{" followed on its line by the actions, the button and the
// modifiers. The first other token ends the set-up. A binding line that ends before its button
// keeps the left button, and the next line is read as the set-up's next line, so that its "}"
// is never taken for the opening of the next set-up. Too many actions drop the rest of the file.
static setup_end_t ReadBindings(Tokenizer& t, int setup) {
  mouseEventType** tail = &head3d[setup];
  while (t.next(true) && strcmp(t.token, "{") == 0 && t.avail_line()) {
    t.next(false);
    int count = CountActions(t.token);
    if (count > MOUSE_MAX_ACTIONS) {
      char message[128];
      snprintf(message, sizeof message,
               "Parse zekmou3d.cfg:  Invalid number of mouse options [%i] (must be 1-%i)", count,
               MOUSE_MAX_ACTIONS);
      Report(t, message);
      return FILE_DROPPED;
    }
    mouseEventType* b = new mouseEventType;
    SplitActions(t.token, b, count);
    *tail = b;
    tail = &b->next;
    if (t.avail_line()) ReadButtonAndModifiers(t, b);
  }
  return SETUP_ENDED;
}

// The set-ups read so far stay; the current one falls back to the first when it was not read.
static void KeepSetups(int count) {
  numEventTypes3d = count;
  if (curEventType3d >= count) curEventType3d = 0;
}

void Mouse3d_ReadSetups(const char* text) {
  Mouse3d_FreeSetups();
  MouseParsed3D = true;
  Tokenizer t(text);
  if (!t.next(true)) {
    Report(t, "Parsing zekmou3d.cfg: Number of Setups not found");
    return;
  }
  int n = atoi(t.token);
  if (n < 1 || n > MOUSE_MAX_SETUPS) {
    Report(t, "Parsing zekmou3d.cfg: Number of Setups (1 min - 10 max)invalid");
    return;
  }
  numEventTypes3d = n;
  if (!t.next(true)) {
    Report(t, "Parsing zekmou3d.cfg: Current Setup not found");
    return;
  }
  int current = atoi(t.token);
  if (current < 1 || current > n) {
    Report(t, "Parsing zekmou3d.cfg: Current Setup invalid");
    return;
  }
  curEventType3d = current - 1;
  for (int i = 0; i < n; i++) {
    if (!t.next(true)) {
      Report(t, "Parsing zekmou3d.cfg: '{' not found");
      KeepSetups(i);
      return;
    }
    if (!t.next(true)) {
      Report(t, "Parsing zekmou3d.cfg: Current Setup Name not found");
      KeepSetups(i);
      return;
    }
    snprintf(EventTypes3d[i], MOUSE_NAME_SIZE, "%s", t.token);
    if (ReadBindings(t, i) == FILE_DROPPED) {
      KeepSetups(i + 1);
      return;
    }
  }
}

void Mouse3d_ParseMouse() {
  if (MouseParsed3D) return;
  int length = 0;
  char* text = file_get_contents(Path("settings/zekmou3d.cfg"), &length);
  if (!text || length == 0) {
    delete[] text;
    Mouse3d_FreeSetups();
    MouseParsed3D = true;
    syserror("Error opening settings\\zekmou3d.cfg");
    return;
  }
  Mouse3d_ReadSetups(text);
  delete[] text;
}

// ==========================================================================
// Matching and help
// ==========================================================================

const mouseEventType* Mouse3d_FindBinding(int button, unsigned modifiers) {
  if (curEventType3d < 0 || curEventType3d >= numEventTypes3d) return nullptr;
  return Mouse_MatchIn(head3d[curEventType3d], button, modifiers);
}

bool Mouse3d_SetCurrent(int index) {
  if (index < 0 || index >= numEventTypes3d) return false;
  curEventType3d = index;
  return true;
}

std::string Mouse3d_HelpText() {
  if (curEventType3d < 0 || curEventType3d >= numEventTypes3d) return "";
  char heading[128];
  snprintf(heading, sizeof heading, "Current 3d Window Mouse Settings\r\n%s\r\n", EventTypes3d[curEventType3d]);
  return heading + std::string(62, '-') + "\r\n" + Mouse_BindingsText(head3d[curEventType3d]);
}

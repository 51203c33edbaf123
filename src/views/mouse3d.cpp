// mouse3d.cpp -- reading settings\zekmou3d.cfg into the 3D view's mouse set-ups, matching a
// press against them and the text of the mouse help.
#include "mouse3d.h"
#include <cstdio>

// The globals from here to head3d are shared state: view3d below holds their addresses, so the
// common Mouse_ routines receive this view's flag, counts, names and lists through it.
bool MouseParsed3D = false;
int numEventTypes3d = 0;
int curEventType3d = 0;
char EventTypes3d[MOUSE_MAX_SETUPS][MOUSE_NAME_SIZE];
mouseEventType* head3d[MOUSE_MAX_SETUPS];

// ==========================================================================
// Action vocabulary
// ==========================================================================

static const mouse_action_t editActionNames[] = {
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

// The entries are positional and must keep the order of mouse_family_t's fields. The message with
// [%i] and %i needs two integers and the last message one string, so a reworded text must keep its
// format codes. The action count is computed from the table, so a new action needs only its own
// row.
static const mouse_family_t view3d = {
    "settings/zekmou3d.cfg",
    "Error opening settings\\zekmou3d.cfg",
    "Parsing zekmou3d.cfg: Number of Setups not found",
    "Parsing zekmou3d.cfg: Number of Setups (1 min - 10 max)invalid",
    "Parsing zekmou3d.cfg: Current Setup not found",
    "Parsing zekmou3d.cfg: Current Setup invalid",
    "Parsing zekmou3d.cfg: '{' not found",
    "Parsing zekmou3d.cfg: Current Setup Name not found",
    "Parse zekmou3d.cfg:  Invalid number of mouse options [%i] (must be 1-%i)",
    "Mouse zekmou3d.cfg:  Bad mouse type \"%s\" (should be one of: left, middle, right, x1, x2)",
    MOUSE_EMPTY_IS_MISSING | MOUSE_WITH_LINE | MOUSE_TOO_MANY_ENDS_FILE | MOUSE_KEEPS_ONLY_READ_SETUPS,
    editActionNames,
    (int)(sizeof editActionNames / sizeof editActionNames[0]),
    &MouseParsed3D,
    &numEventTypes3d,
    &curEventType3d,
    EventTypes3d,
    head3d,
};

int Mouse3d_TranslateCommand(const char* name) {
  return Mouse_ActionCode(view3d, name);
}

void Mouse3d_FreeSetups() {
  Mouse_FreeFamily(view3d);
}

void Mouse3d_ReadSetups(const char* text) {
  Mouse_ReadFamily(view3d, text);
}

void Mouse3d_ParseMouse() {
  Mouse_ParseFamily(view3d);
}

// ==========================================================================
// Matching and help
// ==========================================================================

const mouseEventType* Mouse3d_FindBinding(int button, unsigned modifiers) {
  // The current list is looked up at each call and not kept, because Mouse3d_FreeSetups may have
  // freed the bindings in between.
  return Mouse_MatchIn(Mouse_CurrentBindings(view3d), button, modifiers);
}

bool Mouse3d_SetCurrent(int index) {
  return Mouse_SetCurrentIn(view3d, index);
}

std::string Mouse3d_HelpText() {
  // Guards both array accesses below. With no set-ups read the count is 0, so even index 0 is
  // refused and the text is empty.
  if (curEventType3d < 0 || curEventType3d >= numEventTypes3d) return "";
  char heading[128];
  // The fixed text takes 36 characters, so a name of up to 91 fits with its line end; snprintf
  // cuts a longer one instead of overrunning the buffer.
  snprintf(heading, sizeof heading, "Current 3d Window Mouse Settings\r\n%s\r\n", EventTypes3d[curEventType3d]);
  // The std::string operand turns the first + into a concatenation, which a char array and a
  // literal would not allow.
  return heading + std::string(62, '-') + "\r\n" + Mouse_BindingsText(head3d[curEventType3d]);
}

// xymousecfg.h -- the plan views' mouse set-ups: the bindings of settings\zekmouse.cfg, the
// action vocabulary, exact-modifier matching and the mouse help text.
#pragma once
#include <string>

enum { MOUSE_MAX_SETUPS = 10, MOUSE_MAX_ACTIONS = 9, MOUSE_NAME_SIZE = 32 };

// Modifier bits of a binding.
enum { MOUSE_SHIFT = 1, MOUSE_CTRL = 2, MOUSE_ALT = 4 };
// Buttons; a left double click arrives as MOUSE_DOUBLECLICK.
enum { MOUSE_LEFT, MOUSE_MIDDLE, MOUSE_RIGHT, MOUSE_X1, MOUSE_X2 };
const int MOUSE_DOUBLECLICK = 0x10000;

// One binding: a button and an exact set of modifiers to an ordered list of action names.
struct mouseEventType {
  int numActions = 0;
  char actions[MOUSE_MAX_ACTIONS][MOUSE_NAME_SIZE] = {};
  int button = MOUSE_LEFT;
  unsigned char modifiers = 0;
  mouseEventType* next = nullptr;
};

// The file has been read (once per run, until the set-ups are freed).
extern bool MouseParsed;
// Number of set-ups read and the current one (0-based).
extern int numEventTypes;
extern int curEventType;
extern char EventTypes[MOUSE_MAX_SETUPS][MOUSE_NAME_SIZE];
// Each set-up's bindings in file order.
extern mouseEventType* mouse_events[MOUSE_MAX_SETUPS];

// The code of an action name (the XYA_* codes), compared without regard to case; 0 for an
// unknown name.
int TranslateCommand(const char* name);

// Reads settings\zekmouse.cfg the first time it is called; later calls do nothing.
void ParseMouse();
// Replaces the set-ups with those of a file's text; each problem goes to syserror.
void Mouse_ReadSetups(const char* text);
// Frees every binding of every set-up and empties the table, so the next ParseMouse reads again.
void Mouse_FreeSetups();

// The first binding of the current set-up with this button (a double click counts as the left
// button) and exactly these modifier bits; null when none matches.
const mouseEventType* Mouse_FindBinding(int button, unsigned modifiers);
// Makes set-up `index` (0-based) current; false when there are not that many.
bool Mouse_SetCurrent(int index);

// What the help window shows of the current set-up after its heading: its name under a rule,
// then each binding numbered with its modifiers, button and actions.
std::string Mouse_HelpText();
// The first binding of a list with this button and exactly these modifier bits, or null.
const mouseEventType* Mouse_MatchIn(const mouseEventType* bindings, int button, unsigned modifiers);
// Frees every binding of a table of set-ups and empties their names.
void Mouse_FreeTable(mouseEventType** lists, char (*names)[MOUSE_NAME_SIZE]);
// Each binding of a list numbered from 1: its modifiers and button, then its action names.
std::string Mouse_BindingsText(const mouseEventType* bindings);

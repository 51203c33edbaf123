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
// How a family's reader meets a short or bad file: the flags of mouse_family_t::rules.
enum mouse_rule_t : unsigned {
  MOUSE_EMPTY_IS_MISSING = 1u << 0,  // an empty file counts as one that cannot be read
  MOUSE_WITH_LINE = 1u << 1,         // each message appends the line of its problem
  // A binding line that ends early ends the whole file (the line end is read as a failure);
  // otherwise its line is read only as far as it goes.
  MOUSE_LINE_END_ENDS_FILE = 1u << 2,
  // An actions list ends at its first blank; otherwise names run from ';' to ';'.
  MOUSE_LIST_ENDS_AT_BLANK = 1u << 3,
  MOUSE_TOO_MANY_ENDS_FILE = 1u << 4,      // else the binding and the rest of its set-up are dropped
  MOUSE_BAD_BUTTON_DROPS = 1u << 5,        // else the binding keeps the left button
  MOUSE_KEEPS_ONLY_READ_SETUPS = 1u << 6,  // a set-up that is not there shortens the count
};
// What tells one view family's set-up file from another's: where it lies, its messages, how a
// bad binding is dropped, and the table it is read into. The messages are syserror texts.
struct mouse_action_t {
  const char* name;
  int code;
};
struct mouse_family_t {
  const char* path;             // under the program folder
  const char* missing;          // the file cannot be read
  const char* no_count;
  const char* bad_count;
  const char* no_current;
  const char* bad_current;
  const char* no_open;          // a set-up's "{"
  const char* no_name;
  const char* too_many;         // a printf format of the action count and the limit
  const char* bad_button;       // a printf format of the word
  unsigned rules;               // mouse_rule_t flags
  bool has(mouse_rule_t rule) const { return (rules & rule) != 0; }
  const mouse_action_t* actions;
  int num_actions;
  // The family's set-ups.
  bool* parsed;
  int* count;
  int* current;
  char (*names)[MOUSE_NAME_SIZE];
  mouseEventType** lists;
};

// The code of one of the family's action names, compared without regard to case; 0 when unknown.
int Mouse_ActionCode(const mouse_family_t& f, const char* name);
// Replaces the family's set-ups with those of a file's text; each problem goes to syserror.
void Mouse_ReadFamily(const mouse_family_t& f, const char* text);
// Reads the family's file the first time it is called; later calls do nothing.
void Mouse_ParseFamily(const mouse_family_t& f);
// Frees every binding and empties the table, so the next parse reads again.
void Mouse_FreeFamily(const mouse_family_t& f);
// The current set-up's bindings; null when there is none.
const mouseEventType* Mouse_CurrentBindings(const mouse_family_t& f);
// Makes set-up `index` (0-based) current; false when there are not that many.
bool Mouse_SetCurrentIn(const mouse_family_t& f, int index);

// The first binding of a list with this button and exactly these modifier bits, or null.
const mouseEventType* Mouse_MatchIn(const mouseEventType* bindings, int button, unsigned modifiers);
// Each binding of a list numbered from 1: its modifiers and button, then its action names.
std::string Mouse_BindingsText(const mouseEventType* bindings);

// mouse3d.h -- the 3D view's mouse set-ups: the bindings of settings\zekmou3d.cfg, the action
// vocabulary, exact-modifier matching and the mouse help text.
#pragma once
#include "views/xymousecfg.h"
#include <string>

// The action codes of the 3D bindings; EA_CONTROL marks a drag of an orientation control.
enum {
  EA_NONE = 0,
  EA_SHIFT_TEXTURE = 1,
  EA_STRETCH_TEXTURE = 2,
  EA_ROTATE_TEXTURE = 3,
  EA_SELECT = 4,
  EA_APPLYCURTEXTOBRUSH = 7,
  EA_APPLYCURTEXTOFACE = 8,
  EA_SELECTONE = 22,
  EA_LIFTTEX = 24,
  EA_LIFTANDAPPLY = 25,
  EA_CLICKFACEDRAG = 26,
  EA_CLICKFACESHEAR = 27,
  EA_DRAGBRUSHES = 28,
  EA_DRAGBRUSHESSIDE = 29,
  EA_SETCLIPPER = 30,
  EA_SETCLIPPERINV = 31,
  EA_NAVIGATE = 32,
  EA_EDGEDRAG = 33,
  EA_NAVIGATE_STRAFE = 34,
  EA_MLOOK = 40,
  EA_CONTROL = 512,
};

// The file has been read (once per run, until the set-ups are freed).
extern bool MouseParsed3D;
// Number of set-ups read and the current one (0-based).
extern int numEventTypes3d;
extern int curEventType3d;
extern char EventTypes3d[MOUSE_MAX_SETUPS][MOUSE_NAME_SIZE];
// Each set-up's bindings in file order.
extern mouseEventType* head3d[MOUSE_MAX_SETUPS];

// The code of an action name (the EA_* codes), compared without regard to case; 0 for an
// unknown name.
int Mouse3d_TranslateCommand(const char* name);

// Reads settings\zekmou3d.cfg the first time it is called; later calls do nothing.
void Mouse3d_ParseMouse();
// Replaces the set-ups with those of a file's text; each problem goes to syserror with its line.
void Mouse3d_ReadSetups(const char* text);
// Frees every binding and empties the table, so the next Mouse3d_ParseMouse reads again.
void Mouse3d_FreeSetups();

// The first binding of the current set-up with this button and exactly these modifier bits;
// null when none matches.
const mouseEventType* Mouse3d_FindBinding(int button, unsigned modifiers);
// Makes set-up `index` (0-based) current; false when there are not that many.
bool Mouse3d_SetCurrent(int index);

// What the help window shows of the current set-up: the heading with its name, then each
// binding numbered with its modifiers, button and actions.
std::string Mouse3d_HelpText();

// zek.h -- the program entry's values: what the command line sets, and the start-up steps.
#pragma once
#include "textures/texmode.h"
#include "toolkit/wprogram.h"
#include "views/glscene.h"
#include <windows.h>

// Set from the command line (and the OpenGL view's in views/glscene.h).
extern int timeRender;      // "-time": the status bar shows the render time
extern int nosplash;        // "-nosplash"

// Scan the options up to the first argument that is not one; an unknown option, or one
// missing its value, ends the program with the usage text.
void ParseCommandLine(int argc, char** argv);
// The texture-mode widths that follow from the SiN and Half-Life flags.
void SetTextureModeWidths();
// Find game.cfg: the game directory, the game dialog's choice, then "quake2"; fatal otherwise.
// The full path of the game.cfg found.
void FindGameConfig(char* out, int size);

// Ask about every modified map (a failed or cancelled save, or Cancel, keeps the program
// running); then let the tool windows close and end the message loop.
void CmExitFinal();

// Start-up in its fixed order, from the log header to the frame with its menu.
void ZEK_Startup(int argc, char** argv);
// One message of the loop: the find dialog's keys, the key bindings, the MDI keys, then the
// translation and dispatch.
void ZEK_HandleMessage(MSG* msg);
// True while the last key pressed ran a binding with Alt: releasing Alt then opens no menu.
bool ZEK_AltBindingRan();
// The message loop, then shut-down; the program's exit code.
int ZEK_Run();
// The windows, menus and key table of a started program go; nothing when none was started.
void ZEK_Shutdown();

// The commands of this file.
void CmExit();

// toolkitui.h -- what the toolkit asks of the program above it: the windows it owns. The program
// binds each call (app/standing.cpp).
#pragma once

class WindowPlacement;

// The standing tool windows in the order their placement is saved: surface, group, entity,
// texture, 3D view, console, then the plan views. Made by the MDI client, which owns them.
int ToolkitUI_StandingWindows(WindowPlacement** out, int max);

// entityui.h -- what the entity window asks of the program above it: the frame's status line and
// window, and the open documents' classes looked up again. Bound by the program.
#pragma once

// The frame's status message; with redraw, the raised redraw flags are served.
void EntityUI_ShowFrame(const char* text, bool redraw);
// The frame's window handle (owner of the pair dialog opened by a double click); null for none.
void* EntityUI_FrameWindow();
// Every open map and the clipboard map look their entities' classes up again by name.
void EntityUI_LookUpClasses();

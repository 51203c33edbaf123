// frame.h -- the frame window `frame` and the MDI client `client` as the rest of the program sees them.
#pragma once
#include "core/wintypes.h"

class TZEKApp {
public:
  virtual ~TZEKApp() = default;
  // The frame's title around the given text.
  virtual void SetCaption(const char* text);
};

class TZEKWindow;

extern TZEKApp* frame;
extern TZEKWindow* client;

// The frame's title for a map name (empty for none): game and texture mode, `apptitle`,
// the name in brackets, the OpenGL mark; at most 255 characters.
void FormatFrameTitle(char* out, int size, const char* name);

// The frame's window handle; null while there is none.
void* Frame_Window();

// The MDI client's window handle, owner of information boxes; null while there is none.
void* Frame_ClientWindow();

// The own-drawn tool-window captions: height in pixels and font, made with the MDI client.
extern int CaptionHeight;
extern HFONT g_hCaptionFont;
// Set when the program exits; until then the standing tool windows refuse to close.
extern int KillAllWindows;

// Put a message into part 0 of the status bar; with `redraw`, while a map is open, redraw the
// views whose redraw flags are raised and clear the flags.
void Show_Frame(const char* message, bool redraw);

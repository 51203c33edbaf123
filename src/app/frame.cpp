// frame.cpp -- the frame window.
#include "frame.h"
#include "core/settings.h"
#include <cstdio>

TZEKApp* frame = nullptr;
TZEKWindow* client = nullptr;
int CaptionHeight;
HFONT g_hCaptionFont;
int KillAllWindows;

// The frame and its MDI client are built with the frame's own window; until then there is none.
void TZEKApp::SetCaption(const char*) {}

void* Frame_ClientWindow() { return nullptr; }

void* Frame_Window() { return nullptr; }

void FormatFrameTitle(char* out, int size, const char* name) {
  static const char* const by_game[] = {"cZEK ", "cZEK Hexen", "cZEK/II "};
  const char* prefix = set.hl_mode    ? "cZEK HL "
                       : set.sin_mode ? "cZEK SiN"
                       : set.game_type >= 1 && set.game_type <= 2 ? by_game[set.game_type]
                                                                  : by_game[0];
  bool named = name && name[0];
  if (size > 256) size = 256;
  snprintf(out, size, "%s%s%s%s%s%s", prefix, set.apptitle, named ? "- [" : "", named ? name : "",
           named ? "]" : "", set.gl_mode ? "- OpenGL" : "");
}

// The status bar and the views come with the frame's window; until then there is nothing to show.
void Show_Frame(const char*, bool) {}

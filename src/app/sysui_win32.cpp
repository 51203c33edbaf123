// sysui_win32.cpp -- the core's calls into the windowed program, forwarded to their owners.
#include "core/sysui.h"
#include "core/settings.h"
#include "app/frame.h"
#include "app/splash.h"
#include "textures/texture.h"
#include "textures/texwindow.h"
#include "model/map.h"
#include "ui/console.h"
#include "ui/help.h"
#include "views/editwin.h"
#include "views/glutil.h"
#include "views/xyview.h"
#include <windows.h>

// The console takes text once its pane exists; until then the log keeps it, and the console
// starts with the log's text.
static bool ConsoleTakesText() { return wconsole && wconsole->display && wconsole->display->hwnd; }

bool SysUI_ConsoleWriteV(const char* format, va_list args) {
  if (!ConsoleTakesText()) return false;
  wconsole->WriteV(format, args);
  return true;
}

bool SysUI_ConsoleWrite(const char* text) {
  if (!ConsoleTakesText()) return false;
  wconsole->Write(text);
  return true;
}

void SysUI_CloseSplash() {
  if (!splash) return;
  delete splash;
  splash = nullptr;
}

void SysUI_SplashText(const char* text) {
  if (splash) splash->SetText(text);
}

void SysUI_HideSplash(bool hidden) {
  if (splash && splash->hwnd) ShowWindow(splash->hwnd, hidden ? SW_HIDE : SW_SHOWNOACTIVATE);
}

void SysUI_ShowFrame(const char* message, bool redraw) { Show_Frame(message, redraw); }

// A reader reports every few brushes, far more often than anyone can read: the bar is drawn at
// most every PROGRESS_MS, and a text held back is drawn by the frame's next paint.
static const DWORD PROGRESS_MS = 100;

// lifetime: per run: when the bar was last drawn, and whether the held-back stretch since has
// asked for a paint.
// threads: main thread only (the readers report from it).
struct progress_t {
  DWORD drawn = 0;
  bool invalidated = false;
};
static progress_t progress;

static void ProgressText(const char* text) {
  DWORD now = GetTickCount();
  bool draw = now - progress.drawn >= PROGRESS_MS;
  status->SetText(STATUS_MESSAGE, text, draw);
  // One invalidation per held-back stretch: each is a round trip to the window system.
  if (draw) {
    progress.drawn = now;
    progress.invalidated = false;
  } else if (!progress.invalidated) {
    InvalidateRect(status->owner, &status->bar, FALSE);
    progress.invalidated = true;
  }
}

void SysUI_StatusText(const char* text, status_draw_t draw) {
  if (!status) return;
  if (!text) status->Redraw();
  else if (draw == STATUS_DRAW_PROGRESS) ProgressText(text);
  else status->SetText(STATUS_MESSAGE, text, draw == STATUS_DRAW_NOW);
}

bool SysUI_AppActive() { return ZEK_Active; }
void* SysUI_FrameWindow() { return Frame_Window(); }

void* SysUI_BoxOwner() { return Frame_ClientWindow(); }
void* SysUI_ClientWindow() { return Frame_ClientWindow(); }

void SysUI_Help(const char* title, const char* text) { ZEKHelp(title, text); }
void SysUI_HelpAdd(const char* text) { ZEKHelpAdd(text); }

void SysUI_SetCaption(const char* text) {
  if (frame) frame->SetCaption(text);
}

void SysUI_RedrawPlanViews() {
  if (!xyWindow) return;
  for (int i = 0; i < set.xy_count; i++)
    if (xyWindow[i]) xyWindow[i]->RedrawContents();
}

void SysUI_Redraw3D() {
  if (editWindow) editWindow->RedrawContents();
}

void SysUI_RepaintViews() {
  HWND h = (HWND)Frame_ClientWindow();
  if (h) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void SysUI_ReloadTextures() {
  if (set.gl_mode && set.map_open) TexSet_ReloadGL(CurrentMap());
  SysUI_Redraw3D();
}

void SysUI_ReloadGLSettings() { glReloadZEKSettings(); }

void SysUI_SetGLColors(COLORREF background, COLORREF fog) {
  glSetBackgroundColor(background);
  glSetFogColor(fog);
}

void SysUI_ReloadSkybox() { glReloadSkybox(); }
void SysUI_UnloadSkybox() { glUnloadSkybox(); }

int SysUI_TextureModeValue(const char* name) { return GetTextureModeValue(name); }

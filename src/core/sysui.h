// sysui.h -- what the portable core asks of the windowed program: the console, the splash, the
// frame, the views, the texture store and OpenGL. Each call acts only while its window exists.
// The Win32 build forwards to the owners (sysui_win32.cpp); the native build has no windows and
// no OpenGL, so there every call finds none (sysui_native.cpp).
#pragma once
#include "wintypes.h"
#include <cstdarg>

struct ccmd_s;

// Append formatted text to the console; false when there is no console.
bool SysUI_ConsoleWriteV(const char* format, va_list args);
bool SysUI_ConsoleWrite(const char* text);
// Close the splash window if it is up; show a progress text in it while it is.
void SysUI_CloseSplash();
void SysUI_SplashText(const char* text);
// Hide the splash while a question of the start-up is up, and show it again afterwards.
void SysUI_HideSplash(bool hidden);
// The frame's status message; with `redraw`, while a map is open, the views whose redraw flags
// are raised are redrawn and the flags cleared.
void SysUI_ShowFrame(const char* message, bool redraw);
// How a text put into the status bar's first part reaches the screen.
enum status_draw_t {
  STATUS_DRAW_LATER,     // by the bar's next paint
  STATUS_DRAW_NOW,       // at once
  STATUS_DRAW_PROGRESS,  // a long loop's progress: drawn a few times a second, the latest by the next paint
};
// A text in the status bar's first part, while the bar exists; null keeps the text and draws the bar.
void SysUI_StatusText(const char* text, status_draw_t draw);
// The program is the active application (the idle timer runs, animations draw).
bool SysUI_AppActive();
// The frame window, owner of the file choosers; null while there is none.
void* SysUI_FrameWindow();
// The window that owns information boxes (the MDI client), or null.
void* SysUI_BoxOwner();
// The frame's title around the text.
void SysUI_SetCaption(const char* text);
// The MDI client window, parent of the tool windows; null while there is none.
void* SysUI_ClientWindow();
// The help window: a new caption and text, shown; more text appended (an empty text is dropped).
void SysUI_Help(const char* title, const char* text);
void SysUI_HelpAdd(const char* text);
void SysUI_HelpAddF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Redraw each existing plan view, or the 3D view.
void SysUI_RedrawPlanViews();
void SysUI_Redraw3D();
// Repaint the MDI client with every child window.
void SysUI_RepaintViews();
// Drop every texture upload and set the current map's textures up again, then redraw the 3D view.
void SysUI_ReloadTextures();
// OpenGL state: fog and light from the settings; clear and fog colours; the sky box.
void SysUI_ReloadGLSettings();
void SysUI_SetGLColors(COLORREF background, COLORREF fog);
void SysUI_ReloadSkybox();
void SysUI_UnloadSkybox();
// Adds "settings/gfx/toolbar/<name>.bmp" to the tool-bar image list under the command's id: its
// index, or -1 (always, without an image list).
int SysUI_CommandImage(const ccmd_s* c);
// The OpenGL filter value of a filter name; 0 for none.
int SysUI_TextureModeValue(const char* name);

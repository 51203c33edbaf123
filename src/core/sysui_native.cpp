// sysui_native.cpp -- the native (sanitizer and fuzzer) build has no windows and no OpenGL:
// no console to echo to, no views to redraw, no textures uploaded, no filter values.
#include "sysui.h"

bool SysUI_ConsoleWriteV(const char*, va_list) { return false; }
bool SysUI_ConsoleWrite(const char*) { return false; }
void SysUI_CloseSplash() {}
void SysUI_SplashText(const char*) {}
void SysUI_HideSplash(bool) {}
void SysUI_ShowFrame(const char*, bool) {}
void SysUI_StatusText(const char*, status_draw_t) {}
bool SysUI_AppActive() { return false; }
void* SysUI_FrameWindow() { return nullptr; }
void* SysUI_BoxOwner() { return nullptr; }
void SysUI_SetCaption(const char*) {}
void* SysUI_ClientWindow() { return nullptr; }
void SysUI_Help(const char*, const char*) {}
void SysUI_HelpAdd(const char*) {}
void SysUI_RedrawPlanViews() {}
void SysUI_Redraw3D() {}
void SysUI_RepaintViews() {}
void SysUI_ReloadTextures() {}
void SysUI_ReloadGLSettings() {}
void SysUI_SetGLColors(COLORREF, COLORREF) {}
void SysUI_ReloadSkybox() {}
void SysUI_UnloadSkybox() {}
int SysUI_CommandImage(const ccmd_s*) { return -1; }
int SysUI_TextureModeValue(const char*) { return 0; }

// handlers_windows.cpp -- window arrangement, tool windows, texture loading and configuration files.
// Each handler returns at once until its command is built.
#include "handlers.h"
#include "accel.h"
#include "frame.h"
#include "core/keys.h"

void CmTLoadWad() {}
void CmTLoadWal() {}
void CmTLoadDir() {}
void CmTLoadUsed() {}
void CmTUnload() {}
void CmTLoadPak() {}
void CmTLoadPakQ2() {}
void CmSwitchMapView() {}
void CmRestoreTexture() {}
void CmRestoreEntity() {}
void CmRestore3D() {}
void CmToggleConsole() {}
void WUp() {}
void WDown() {}
void W1() {}
void W2() {}
void W3() {}
void W4() {}
void CmSaveWindowArrangement() {}
void CmWindowPosition() {}
void CmTileChildren() {}
void CmCascadeChildren() {}
void CmArrangeIcons() {}
void CmWriteConfig() {}
void CmWriteGameConfig() {}
void CmShowKeyMappings() {
  KBSettings::ShowKeys(acceltable);
  Show_Frame("Keyboard mappings displayed...", true);
}

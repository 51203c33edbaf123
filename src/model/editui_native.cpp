// editui_native.cpp -- the native build has no windows: no group window, entity window or input
// dialog.
#include "model/editui.h"

bool EditUI_HasGroupWindow() { return false; }
int EditUI_ChosenGroup(int) { return 0; }
const char* EditUI_SpawnName() { return ""; }
bool EditUI_InputText(const char*, const char*, char*, int) { return false; }

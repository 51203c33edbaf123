// editui_win32.cpp -- the map model's selection edits reach the group window, the entity window and
// the input dialog; the entity window reaches the open maps.
#include "frame.h"
#include "mapslots.h"
#include "model/editui.h"
#include "model/map.h"
#include "core/settings.h"
#include "toolkit/wdialog.h"
#include "ui/group.h"
#include "ui/entityui.h"
#include "ui/keypair.h"

bool EditUI_HasGroupWindow() {
  return groupWindow != nullptr;
}

int EditUI_ChosenGroup(int count) {
  int g = groupWindow ? groupWindow->CurrentGroup() : 0;
  return g >= 0 && g < count ? g : 0;
}

const char* EditUI_SpawnName() {
  return kpWindow ? kpWindow->spawnName() : "";
}

bool EditUI_InputText(const char* caption, const char* prompt, char* buffer, int size) {
  InputDialog dialog((HWND)Frame_ClientWindow(), caption, prompt, buffer, size);
  return dialog.Execute() == IDOK;
}

void EntityUI_LookUpClasses() {
  for (int i = 0; i < set.map_count && i < MAX_MAPS; i++)
    if (map_i[i]) map_i[i]->lookUpClasses();
  if (copymap) copymap->lookUpClasses();
}

// groupcmds.cpp -- the group window's commands.
// Each returns at once until its command is built.
#include "groupcmds.h"

void CmGroupNewGroup() {}
void CmGroupNewSpacer() {}
void CmGroupColor() {}
void CmGroupDelete() {}
void CmGroupAddSel() {}
void CmGroupSelectAll() {}
void CmGroupGoto() {}
void CmGroupVisible() {}
void CmGroupRename() {}
void CmGroupUp() {}
void CmGroupDown() {}
void CmGroupSingle() {}
void CeGroupNeedSel(int) {}
void CeGroupMoveUp(int) {}
void CeGroupMoveDown(int) {}

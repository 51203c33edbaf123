// groupcmds.h -- the group window's commands.
#pragma once

void CmGroupNewGroup();
void CmGroupNewSpacer();
void CmGroupColor();
void CmGroupDelete();
void CmGroupAddSel();
void CmGroupSelectAll();
void CmGroupGoto();
void CmGroupVisible();
void CmGroupRename();
void CmGroupUp();
void CmGroupDown();
void CmGroupSingle();
void CeGroupNeedSel(int id);
void CeGroupMoveUp(int id);
void CeGroupMoveDown(int id);

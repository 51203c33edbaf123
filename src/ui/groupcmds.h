// groupcmds.h -- the group window's commands, their enablers, and the command that shows it.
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
// Hides the group window while it has the focus, else brings it to the front (shown first when
// hidden).
void CmGroup();

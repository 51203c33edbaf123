// handlers_undo.h -- the undo commands, defined in handlers_undo.cpp.
#pragma once

void CmUndo();
void CmUndoSave();

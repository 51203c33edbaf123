// handlers_editing.h -- the editing and view commands, defined in handlers_editing.cpp.
#pragma once

// Moves the selection by distance along axis (0 x, 1 y, 2 z); the callers show their message.
void XYZMove(int axis, float distance);
void CmShortBrush();
void CmJumpSelXY();
void CmCenter();
void CmLock();
void CmUnLock();
void CmSnap();
void CmSnapPlanes();
void CmSnapBack();
void CmFloorUp();
void CmFloorDown();
void CmSelectAll();
void CmDeselectAll();
void CmToggleHits();
void CmSubtract();
void CmDelete();
void CmToggleGridStyle();
void CmToggleKnobs();
void CmModeWire();
void CmModeFlat();
void CmModeTexture();
void CmToggleOutline();
void CmGridMode();
void CmToggleNames();
void CmToggleCoordinates();
void CmReset();
void CmUndo();
void CmUndoSave();

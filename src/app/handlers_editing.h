// handlers_editing.h -- the editing commands on the selection, defined in handlers_editing.cpp.
#pragma once

void CmEditCopy();
void CmEditPaste();
void CmEditClone();
void CmLiftHeights();
void CmNoRegion();
void CmFlipX();
void CmFlipY();
void CmFlipZ();
void CmRotateX();
void CmRotateY();
void CmRotateZ();
void CmHeightBrush();
void CmXUp();
void CmYUp();
void CmZUp();
void CmXDown();
void CmYDown();
void CmZDown();
void CmSetBrushDepth();
void CmNextFace();
void CmPrevFace();
void CmSelectTotal();
void CmSelectPartial();
void CmMakeEntity();
void CmExtrudeFace();
void CmGroupMode();
void CmRegionMode();
void CmRegion();
void CmRegionPartial();
void CmModePoint();
void CmModeEdge();
void CmModePolygon();
void CmModeGroup();
void CmTallBrush();
void CmMakeRoom();
void CmExtrude();
// The step of the rotation commands, in degrees (the CM_ROT family).
void CmRotStep(int degrees);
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
void CmSubtract();
void CmDelete();

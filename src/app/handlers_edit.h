// handlers_edit.h -- the brush editing commands, defined in handlers_edit.cpp.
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
void CmRevert();
void CmNoop();
void CmReload();
void CmTallBrush();
void CmMakeRoom();
void CmExtrude();
// The step of the rotation commands, in degrees (the CM_ROT family).
void CmRotStep(int degrees);

// handlers_edit.cpp -- brush editing commands.
// Each handler returns at once until its command is built.
#include "handlers.h"

// Gives the editing commands callable entry points with empty bodies. None of them reads or
// changes the map, the settings or the status text, so a call has no effect and needs no open map.
// They share no state and may run in any order.
void CmEditCopy() {}
void CmEditPaste() {}
void CmEditClone() {}
void CmRot1() {}
void CmRot5() {}
void CmRot10() {}
void CmRot15() {}
void CmRot30() {}
void CmRot45() {}
void CmLiftHeights() {}
void CmNoRegion() {}
void CmFlipX() {}
void CmFlipY() {}
void CmFlipZ() {}
void CmRotateX() {}
void CmRotateY() {}
void CmRotateZ() {}
void CmHeightBrush() {}
void CmXUp() {}
void CmYUp() {}
void CmZUp() {}
void CmXDown() {}
void CmYDown() {}
void CmZDown() {}
void CmSetBrushDepth() {}
void CmNextFace() {}
void CmPrevFace() {}
void CmSelectTotal() {}
void CmSelectPartial() {}
void CmMakeEntity() {}
void CmExtrudeFace() {}
void CmGroupMode() {}
void CmRegionMode() {}
void CmRegion() {}
void CmRegionPartial() {}
void CmModePoint() {}
void CmModeEdge() {}
void CmModePolygon() {}
void CmModeGroup() {}
void CmRevert() {}
void CmNoop() {}
void CmReload() {}

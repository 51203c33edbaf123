// handlers_editview.cpp -- editing, clipper and view commands.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmJumpSelXY() {}
void CmCenter() {}
void CmLock() {}
void CmUnLock() {}
void CmSnap() {}
void CmSnapPlanes() {}
void CmSnapBack() {}
void CmFloorUp() {}
void CmFloorDown() {}
void CmSelectAll() {}
void CmDeselectAll() {}
void CmToggleHits() {}
void CmSubtract() {}
void CmDelete() {}
void CmToggleGridStyle() {}
void CmToggleKnobs() {}
void CmModeWire() {}
void CmModeFlat() {}
void CmModeTexture() {}
void CmToggleOutline() {}
void CmGridMode() {}
void CmToggleNames() {}
void CmToggleCoordinates() {}
void CmReset() {}
void CmUndo() {}
void CmUndoSave() {}
void CmClipCurFace() {}
void CmCarve() {}
void CmSplit() {}
void CmFlipClipper() {}
void CmClipAutoFlip() {}
void CmClipMode0() {}
void CmClipMode1() {}
void CmClippersStay() {}
void CmClipMoveUp() {}
void CmClipMoveDown() {}

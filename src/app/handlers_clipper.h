// handlers_clipper.h -- the clipper commands, defined in handlers_clipper.cpp.
#pragma once

void CmClipCurFace();
void CmCarve();
void CmSplit();
void CmFlipClipper();
void CmClipAutoFlip();
void CmClipMode0();
void CmClipMode1();
void CmClippersStay();
void CmClipMoveUp();
void CmClipMoveDown();
// Make clip point n (1 .. 3) the current one (the CM_CLIP1..3 family).
void SelectClipPointFunc(int n);

// handlers_camera.cpp -- camera, navigation and the walk-through.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmMoveUp() {}
void CmMoveDown() {}
void CmForward() {}
void CmBack() {}
void CmRight() {}
void CmLeft() {}
void CmMoveLeft() {}
void CmMoveRight() {}
void Cm180() {}
void CmResetAngles() {}
void CmPitchDown() {}
void CmPitchUp() {}
void CmNextCamera() {}
void CmPrevCamera() {}
void CmRunMode() {}
void CmMinus() {}
void CmPlus() {}
void CmToggleFlymode() {}
void CmJump() {}
void CmJumpXY() {}
void CmJump3D() {}
void CmLookAtSel() {}
void CmKP2() {}
void CmKP4() {}
void CmKP6() {}
void CmKP8() {}
void CmToggleMode() {}
void CmClipIn() {}
void CmClipOut() {}
void CmMagDown() {}
void CmMagUp() {}
void CmPPDDown() {}
void CmPPDUp() {}
void CmStepDown() {}
void CmStepUp() {}

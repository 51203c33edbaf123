// handlers_navigation.h -- camera, navigation and the walk-through, defined in handlers_navigation.cpp.
#pragma once

// Add one impulse of run_accel per component to the walk-through velocity, within run_limit.
void CmImpulse(int forward, int side, int vertical);
// One walk-through tick of the frame's idle timer: move the camera by the velocity, then decay it.
void Navigation_IdleTick();
// The current camera to the point typed as three numbers; false (nothing changed) otherwise.
bool Navigation_JumpTo(const char* text);
void CmMoveUp();
void CmMoveDown();
void CmForward();
void CmBack();
void CmRight();
void CmLeft();
void CmMoveLeft();
void CmMoveRight();
void Cm180();
void CmResetAngles();
void CmPitchDown();
void CmPitchUp();
void CmNextCamera();
void CmPrevCamera();
void CmRunMode();
void CmMinus();
void CmPlus();
void CmToggleFlymode();
void CmJump();
void CmJumpXY();
void CmJump3D();
void CmLookAtSel();
void CmKP2();
void CmKP4();
void CmKP6();
void CmKP8();
void CmToggleMode();
void CmClipIn();
void CmClipOut();
void CmMagDown();
void CmMagUp();
void CmPPDDown();
void CmPPDUp();
void CmStepDown();
void CmStepUp();

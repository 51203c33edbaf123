// handlers_construct.h -- the construction and typed-transform commands and the make button.
#pragma once

void CmEditMakeStairs();
void CmMakeArch();
void CmMakeWedge();
void CmMakeSphere();
void CmMakeCylinder();
void CmMakeNSided();
void CmMakePyramid();
void CmMakeLights();
void CmMakeBrush();
void CmEditScale();
void CmCopyMove();
void CmRotateBrush();
void CmSelectValue();
void CmSetHeights();
void CmMakeClicked();

// The command the make button runs for a text of its combo (letter case ignored); null for a
// text it does not know.
const char* MakeCommandName(const char* text);
// Runs that command, or says the text is unknown.
void RunMakeCommand(const char* text);

// The most copies one copy-and-move makes.
const int MAX_COPIES = 256;

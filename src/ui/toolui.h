// toolui.h -- what the tool windows ask of the program above them: the accelerators, the tool-bar
// images and the selection's face attributes.
// The program binds each call (app/toolui_win32.cpp); every call acts only while its owner exists.
#pragma once

class WImageList;

// While suspended, the message loop translates no accelerator, so keys reach a focused field.
void ToolUI_SuspendAccels(bool suspended);
// The height of the tool windows' own captions.
int ToolUI_CaptionHeight();
// Every command's tool-bar image, by command id.
const WImageList* ToolUI_ImageList();
// Quake 2 surface flags or contents of every face of the selected brushes: mode -1 clears the
// bits, 0 sets the field to them, 1 adds them.
void ToolUI_SelectionFlags(int bits, int mode);
void ToolUI_SelectionContents(int bits, int mode);

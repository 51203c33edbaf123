// toolui_win32.cpp -- the tool windows' calls up into the program: the accelerators, the tool-bar
// images and the selection's face attributes.
#include "ui/toolui.h"
#include "core/keys.h"
#include "frame.h"
#include "handlers_faceattr.h"
#include "imagelist.h"
#include "toolkit/wstatus.h"

void ToolUI_SuspendAccels(bool suspended) { KillAccels = suspended; }

int ToolUI_CaptionHeight() { return CaptionHeight; }

const WImageList* ToolUI_ImageList() { return &imagelist; }

void ToolUI_SelectionFlags(int bits, int mode) { CmBrushFlags(bits, mode); }

void ToolUI_SelectionContents(int bits, int mode) { CmBrushContents(bits, mode); }

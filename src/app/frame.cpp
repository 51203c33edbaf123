// frame.cpp -- the frame window.
#include "frame.h"

TZEKApp* frame = nullptr;
TZEKWindow* client = nullptr;

// The frame and its MDI client are built with the frame's own window; until then there is none.
void TZEKApp::SetCaption(const char*) {}

void* Frame_ClientWindow() { return nullptr; }

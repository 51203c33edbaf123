// texwindow.cpp -- the texture browser's side of the store: preview, name lists, scroll and redraw.
// The browser window is built on the window toolkit; until it exists the store has no window
// to show its textures in, and these steps have nothing to draw.
#include "texture.h"

void TTextureWindow::PreviewTexture(texInfo_t*) {}
void TTextureWindow::ClearNameList() {}
void TTextureWindow::InsertName(int, const char*) {}
void TTextureWindow::SetNameText(const char*) {}
void TTextureWindow::RefillToolbarList(texWad*) {}
void TTextureWindow::UpdateScrollbar(bool, bool) {}
void TTextureWindow::ResetDefaults() {}
void TTextureWindow::RedrawContents() {}
void TTextureWindow::CalcFrequents() {}
void TTextureWindow::ChangeToMap(map*) {}
void TTextureWindow::SetWindowCaption(const char*) {}

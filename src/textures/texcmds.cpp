// texcmds.cpp -- the browser's commands that belong to the texture loaders, the wad writer, the
// image and clipboard commands and the tool-bar texture list. Those are not built yet: each
// command does nothing, and the tool-bar list does not exist.
#include "texwindow.h"

void TTextureWindow::ScanNewWad() {}
void TTextureWindow::UnloadWad() {}
void TTextureWindow::ScanNewWalFromPak(bool) {}
void TTextureWindow::WadToWal() {}
void TTextureWindow::ScanNewWalDirectory() {}
void TTextureWindow::ScanNewTexture() {}
void TTextureWindow::SaveSelected() {}
void TTextureWindow::CopyImageClipboard() {}
void TTextureWindow::PasteFromClipboard() {}
void TTextureWindow::CopyToClipboard() {}
void TTextureWindow::FakeSave() {}
void TTextureWindow::ClickglZekSettings() {}

void TTextureWindow::RefillToolbarList(texWad*) {}
void TTextureWindow::ToolbarSelect(int) {}
void TTextureWindow::ClearToolbarList() {}

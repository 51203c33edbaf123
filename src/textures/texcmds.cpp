// texcmds.cpp -- the browser's commands that belong to the texture loaders, the wad writer, the
// image and clipboard commands. Those are not built yet: each command does nothing.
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

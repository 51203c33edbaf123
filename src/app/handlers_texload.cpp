// handlers_texload.cpp -- the frame's texture loading commands.
#include "handlers_texload.h"
#include "textures/texwindow.h"

// Each command forwards to one method of the texture window, or does nothing while there is none.
// Run takes only methods without parameters, so the two pak commands repeat its null check.
template <void (TTextureWindow::*F)()>
static void Run() {
  if (texWindow) (texWindow->*F)();
}

void CmTLoadWad() { Run<&TTextureWindow::ScanNewWad>(); }
void CmTLoadWal() { Run<&TTextureWindow::ScanNewTexture>(); }
void CmTLoadDir() { Run<&TTextureWindow::ScanNewWalDirectory>(); }
void CmTLoadUsed() { Run<&TTextureWindow::ScanInUseCommand>(); }
void CmTUnload() { Run<&TTextureWindow::UnloadWad>(); }
void CmTLoadPak() {
  if (texWindow) texWindow->ScanNewWalFromPak(true);
}
void CmTLoadPakQ2() {
  if (texWindow) texWindow->ScanNewWalFromPak(false);
}

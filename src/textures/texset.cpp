// texset.cpp -- the per-map texture set.
#include "textures/texture.h"
#include <cstdio>

// Until the wad loaders are there a new source stays empty under its path.
void TTextureWindow::AddWad(texWad* source, const char*, const char* path, int) {
  snprintf(source->path, sizeof(source->path), "%s", path);
  InitSourceList(source);
  source->next = sources;
  sources = current = source;
}

void TTextureWindow::SetUpMap(map*) {}

// pakdirs.h -- the texture folders a pak's directory holds.
#pragma once
#include "texture.h"
#include <string>
#include <vector>

enum { PAK_MAX_TEXTURE_DIRS = 64, PAK_MAX_DIR_NAME = 31 };
// The names of the folders under "textures/" (or "textures\\", any case) that hold entries, each
// once ignoring case, in ascending order ignoring case: at most 64 of at most 31 characters.
// Entries lying in "textures/" itself name no folder; further names beyond 64 are dropped.
std::vector<std::string> Pak_TextureDirectories(const pakentry_s* entries, int count);

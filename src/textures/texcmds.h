// texcmds.h -- what the texture store's loading and writing commands share.
#pragma once
#include <string>
#include <vector>

// The .wad files of the wad folder, and the texture folders (not beginning with ".") of the
// texture path, in the order found.
std::vector<std::string> TexCmd_WadFiles();
std::vector<std::string> TexCmd_TextureFolders();
// The .wad files of the wad folder and of its sub-folders, named from it as maps' "wad" keys
// name them ("sub/name.wad").
std::vector<std::string> TexCmd_WadFilesBelow();
